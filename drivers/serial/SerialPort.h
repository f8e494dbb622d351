#pragma once
// A serial port opened exclusively and set to raw 8-bit transfers, with reads and
// writes bounded by deadlines. Plain POSIX (termios and poll), no exceptions.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace serial {

enum class OpenResult {
    Ok,
    InUse,         // another program (or another open of ours) holds the port
    Failed,        // missing device or no permission
    NotConfigured  // opened, but it is no serial line or refused the settings
};

enum class IoResult {
    Ok,
    TimedOut,  // the deadline passed first
    HungUp,    // the line is gone (device unplugged, peer closed)
    Failed     // any other error of the system call
};

using Clock = std::chrono::steady_clock;

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // 8 data bits, no parity, one stop bit, no flow control, at the given baud rate.
    OpenResult open(const std::string& device, int baud);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    IoResult writeAll(const uint8_t* bytes, std::size_t n, Clock::time_point deadline);
    // Reads exactly n bytes unless the deadline passes or the line fails; got tells
    // how many arrived.
    IoResult readExact(uint8_t* buffer, std::size_t n, std::size_t& got, Clock::time_point deadline);
    // Throws away whatever the device still sends, until it has been quiet for
    // quietMs (at most maxMs in all), so that a late answer does not spoil the next.
    IoResult discardInput(int quietMs, int maxMs);

private:
    int fd_ = -1;
};

}  // namespace serial
