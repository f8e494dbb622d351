/*
 * Owns the descriptor of one serial line and moves bytes over it within deadlines. Opening stores
 * the descriptor only after the line is configured, so a port that counts as open is ready for
 * use. Writing and reading share one scheme: try the call at once, wait in poll only after EAGAIN,
 * and try again until the count is met or the time is up. Discarding input is built on the same
 * read.
 */
#include "SerialPort.h"

#include "SerialLine.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace serial {
namespace {

speed_t speedOf(int baud) {
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B9600;
    }
}

// Clamped to 0..60000: a deadline already past gives 0, which the callers take as a time-out,
// while a negative value would make poll wait without limit. A deadline 90 s away gives 60000, and
// the loops then poll again.
int msUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

}  // namespace

SerialPort::~SerialPort() { close(); }

OpenResult SerialPort::open(const std::string& device, int baud) {
    // Lets go of a line still held, or reopening the same device would be refused by our own lock.
    close();
    int fd = -1;
    switch (openExclusive(device, fd)) {
    case Opened::Ok: break;
    case Opened::InUse: return OpenResult::InUse;
    case Opened::Failed: return OpenResult::Failed;
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0 || !makeRaw(tio, speedOf(baud)) || ::tcsetattr(fd, TCSANOW, &tio) != 0) {
        // fd_ is not set yet, so the destructor would not release this descriptor.
        closeExclusive(fd);
        return OpenResult::NotConfigured;
    }
    // A line without modem lines (a pseudo-terminal) or one that refuses them
    // still carries the bytes.
    raiseModemLines(fd);
    ::tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    return OpenResult::Ok;
}

void SerialPort::close() {
    if (fd_ >= 0) {
        closeExclusive(fd_);
        fd_ = -1;
    }
}

IoResult SerialPort::writeAll(const uint8_t* bytes, std::size_t n, Clock::time_point deadline) {
    if (fd_ < 0) return IoResult::Failed;
    std::size_t sent = 0;
    while (sent < n) {
        const ssize_t w = ::write(fd_, bytes + sent, n - sent);
        if (w > 0) {
            sent += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno == EIO) return IoResult::HungUp;
        if (w < 0 && errno != EAGAIN) return IoResult::Failed;
        pollfd p{fd_, POLLOUT, 0};
        const int wait = msUntil(deadline);
        // Tested after the write was tried, so bytes that the line can take at once go out even
        // when the deadline has passed.
        if (wait == 0) return IoResult::TimedOut;
        const int r = ::poll(&p, 1, wait);
        if (r < 0 && errno != EINTR) return IoResult::Failed;
        if (r > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLOUT)) return IoResult::HungUp;
    }
    return IoResult::Ok;
}

IoResult SerialPort::readExact(uint8_t* buffer, std::size_t n, std::size_t& got, Clock::time_point deadline) {
    got = 0;
    if (fd_ < 0) return IoResult::Failed;
    while (got < n) {
        const ssize_t r = ::read(fd_, buffer + got, n - got);
        if (r > 0) {
            got += static_cast<std::size_t>(r);
            continue;
        }
        if (r == 0) return IoResult::HungUp;  // end of file: the other end has gone
        if (errno == EINTR) continue;
        if (errno == EIO) return IoResult::HungUp;
        if (errno != EAGAIN) return IoResult::Failed;
        pollfd p{fd_, POLLIN, 0};
        const int wait = msUntil(deadline);
        if (wait == 0) return IoResult::TimedOut;
        const int pr = ::poll(&p, 1, wait);
        if (pr < 0 && errno != EINTR) return IoResult::Failed;
        // A hang-up that comes together with POLLIN goes round again, so bytes that arrived before
        // it are still read.
        if (pr > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN)) return IoResult::HungUp;
    }
    return IoResult::Ok;
}

IoResult SerialPort::discardInput(int quietMs, int maxMs) {
    if (fd_ < 0) return IoResult::Failed;
    const auto end = Clock::now() + std::chrono::milliseconds(maxMs);
    uint8_t scrap[256];
    while (Clock::now() < end) {
        std::size_t got = 0;
        // Each read gets a new quiet period, cut at the overall limit: with quietMs 50 and maxMs
        // 200, a read begun at 180 ms ends at 200 ms.
        const auto quiet = std::min(end, Clock::now() + std::chrono::milliseconds(quietMs));
        const IoResult r = readExact(scrap, sizeof scrap, got, quiet);
        if (r == IoResult::HungUp || r == IoResult::Failed) return r;
        // Nothing read in a whole period is the silence waited for; after a few bytes the loop
        // listens again.
        if (got == 0) break;
    }
    ::tcflush(fd_, TCIFLUSH);
    return IoResult::Ok;
}

}  // namespace serial
