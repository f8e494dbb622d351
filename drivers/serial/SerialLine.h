#pragma once
// The serial line as every driver library opens it (libR750.so, libKavo.so,
// libR350.so each have this unit compiled in; the program does not): which
// device a port number names, the exclusive open, and the raw line settings.
// Plain C++ and POSIX.

#include <cstdint>
#include <string>

#include <termios.h>

namespace serial {

// Port n is the device named by the environment variable VUMO_COMn when it is set
// and not empty, else /dev/ttyS(n-1). Ports below 1 name no device (empty text).
std::string portDeviceName(int32_t port);

enum class Opened {
    Ok,
    InUse,  // another program (or another open of ours) holds the port
    Failed  // missing device or no permission
};

// Opens `device` for reading and writing, without blocking (no open waits for a
// modem line; every transfer waits in poll() with a deadline of its own), and
// takes it for this process alone: an advisory lock that stops every
// cooperating program, root included, and the terminal's exclusive mode that
// stops any further open by an ordinary user. `fd` is set on Ok only.
Opened openExclusive(const std::string& device, int& fd);

// Raw 8-bit transfers at `speed`: 8 data bits, no parity, one stop bit, no flow
// control, no echo, no line editing, no character mapped or dropped. VMIN 1 and
// VTIME 0: on a non-blocking line an empty read reports EAGAIN, so a read of 0
// bytes can only mean the other end hung up. False when the speed is refused.
bool makeRaw(termios& settings, speed_t speed);

// DTR and RTS up, which powers the interface of a real cable. A
// pseudo-terminal has no modem lines and refuses the request: that is no
// failure, and only a line that has them and refuses gives false.
bool raiseModemLines(int fd);

// Leaves the exclusive mode, so the next open of the device is not refused,
// and closes (which also drops the advisory lock).
void closeExclusive(int fd);

}  // namespace serial
