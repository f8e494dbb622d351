#pragma once
#include <string>

namespace serial {

// Port n is the device named by the environment variable VUMO_COMn when it is set
// and not empty, else /dev/ttyS(n-1). Ports below 1 name no device (empty text).
std::string portDeviceName(int port);

}  // namespace serial
