/*
 * Turns a port number into a device path, with an environment variable before the default: port 1
 * gives /dev/ttyS0.
 */
#include "PortName.h"

#include <cstdlib>

namespace serial {

std::string portDeviceName(int port) {
    if (port < 1) return {};
    const std::string var = "VUMO_COM" + std::to_string(port);
    if (const char* dev = std::getenv(var.c_str()); dev && *dev) return dev;
    return "/dev/ttyS" + std::to_string(port - 1);
}

}  // namespace serial
