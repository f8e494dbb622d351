/*
 * Runs a serial port on a non-blocking descriptor and keeps the read and write time limits itself,
 * with poll() and deadlines on a steady clock. TrsInit must succeed first: it opens the port, sets
 * the line and stores the time-outs in the TrsPort, where the transfer functions read them at each
 * call. Sending goes byte by byte, while reading collects what arrives until the buffer is full or
 * a limit passes. The handle is INVALID_HANDLE whenever the port is closed, and the close
 * functions restore that value.
 */
#include "transport.h"

#include "SerialLine.h"
#include "log.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace r750 {

namespace {

using Clock = std::chrono::steady_clock;

// Asks the system whether the descriptor is open, without touching the line; a closed number fails
// here even when it is not negative.
bool handleValid(int fd) { return fd >= 0 && ::fcntl(fd, F_GETFD) != -1; }

// Milliseconds left until `deadline`, rounded up so a poll never ends a hair early.
int msUntil(Clock::time_point deadline) {
    // Counts in microseconds so the rounding can go up: 1500 left gives (1500 + 999) / 1000 = 2
    // ms.
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
    // A passed deadline must give 0, since poll() takes a negative time as no limit.
    if (left <= 0) return 0;
    return static_cast<int>((left + 999) / 1000);
}

void closeHandle(int fd) { serial::closeExclusive(fd); }

// 9600 baud, raw 8N1, DTR and RTS on; reads are timed by poll().
bool applyLineSettings(TrsPort& r) {
    // The order matters: makeRaw edits the settings tcgetattr has stored in lineSettings,
    // tcsetattr applies them at once, and the modem lines are raised last. The first failure skips
    // the rest.
    return serial::makeRaw(r.lineSettings, B9600) && ::tcsetattr(r.handle, TCSANOW, &r.lineSettings) == 0 &&
           serial::raiseModemLines(r.handle);
}

}  // namespace

// One counter for the whole process, handed out by reference so callers can change it as well as
// read it. The increment is not synchronised between threads.
int32_t& contoEventi() {
    static int32_t count = 0;
    return count;
}

// Returns 1 with the port ready, or 0 with the handle invalid. Each failure after the open closes
// the descriptor first. r must not hold an open port on entry, because its handle is overwritten
// without being closed.
int TrsInit(TrsPort& r, int32_t port) {
    r.handle = INVALID_HANDLE;
    const std::string dev = serial::portDeviceName(port);
    LogDebug("[TrsInit] opening %s\n", dev.c_str());
    // The time-outs are kept by poll() deadlines: neither the open nor any transfer waits on the line.
    int fd = INVALID_HANDLE;
    const serial::Opened opened = serial::openExclusive(dev, fd);
    if (opened != serial::Opened::Ok) {
        if (opened == serial::Opened::InUse)
            LogDebug("[TrsInit] ERROR ACCESS DENIED SERIAL PORT %d\n", port);
        else
            LogInfo("[TrsInit] FAILED TO OPEN SERIAL PORT %d\n", port);
        return 0;
    }
    // Stored before the set-up is complete because applyLineSettings and the time-out functions
    // work on r.handle.
    r.handle = fd;
    if (::tcgetattr(fd, &r.lineSettings) != 0) {
        closeHandle(fd);
        r.handle = INVALID_HANDLE;
        LogInfo("[TrsInit] ERROR GetCommState\n");
        return 0;
    }
    if (!applyLineSettings(r)) {
        closeHandle(fd);
        r.handle = INVALID_HANDLE;
        LogInfo("[TrsInit] ERROR SetCommState\n");
        return 0;
    }
    CommTimeouts t;
    // Fetched before being changed, so the multipliers, which are not set below, keep their
    // values.
    if (!getCommTimeouts(r, t)) {
        closeHandle(fd);
        r.handle = INVALID_HANDLE;
        LogInfo("[TrsInit] ERROR GetCommTimeouts\n");
        return 0;
    }
    // All in milliseconds. The read constant applies to a whole read call, the write constant to
    // each single byte.
    t.readInterval = 1000;
    t.readTotalConstant = 1000;
    t.writeTotalConstant = 2000;
    if (!setCommTimeouts(r, t)) {
        closeHandle(fd);
        r.handle = INVALID_HANDLE;
        LogInfo("[TrsInit] ERROR SetCommTimeouts\n");
        return 0;
    }
    LogInfo("[TrsInit] COM PORT %d OPENED\n", port);
    return 1;
}

// A second call only logs, since the first has already invalidated the handle.
void TrsClose(TrsPort& r) {
    LogInfo("[TrsClose] closing com port\n");
    if (r.handle != INVALID_HANDLE) {
        closeHandle(r.handle);
        r.handle = INVALID_HANDLE;
    }
}

void closePortQuietly(TrsPort& r) {
    if (r.handle != INVALID_HANDLE) {
        closeHandle(r.handle);
        r.handle = INVALID_HANDLE;
    }
}

// On failure out is left untouched.
bool getCommTimeouts(const TrsPort& r, CommTimeouts& out) {
    if (!handleValid(r.handle)) return false;
    out = r.timeouts;
    return true;
}

bool setCommTimeouts(TrsPort& r, const CommTimeouts& t) {
    if (!handleValid(r.handle)) return false;
    r.timeouts = t;
    return true;
}

// Returns 1 only when all n bytes were written. On 0 some may already have gone out, and the
// number is not reported.
int TrsTxBuffer(TrsPort& r, const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (r.handle == INVALID_HANDLE) {
            LogInfo("[TrsTxBuffer] Error Transmission 2\n");
            return 0;
        }
        // One write call per byte, each bounded by the write total time-out.
        const auto& t = r.timeouts;
        // Widened before the addition so that two large 32-bit values cannot wrap to a short
        // limit.
        const uint64_t total = static_cast<uint64_t>(t.writeTotalMultiplier) + t.writeTotalConstant;
        const bool bounded = t.writeTotalMultiplier != 0 || t.writeTotalConstant != 0;
        // Set anew for each byte: with a 2000 ms limit, three bytes may take up to about 6
        // seconds. Retries after a signal or a poll keep the same deadline.
        const auto deadline = Clock::now() + std::chrono::milliseconds(total);
        ssize_t written = 0;
        bool failed = false;
        for (;;) {
            written = ::write(r.handle, bytes + i, 1);
            if (written == 1) break;
            if (written < 0 && errno == EINTR) continue;
            if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                failed = true;
                break;
            }
            pollfd p{r.handle, POLLOUT, 0};
            int wait = bounded ? msUntil(deadline) : -1;
            // Time is up: written = 0 without failed leads to the "Transmission 1" message, while
            // system errors and a hang-up lead to "Transmission 2".
            if (bounded && wait == 0) {
                written = 0;
                break;
            }
            int pr = ::poll(&p, 1, wait);
            if (pr < 0 && errno == EINTR) continue;
            if (pr < 0 || (p.revents & (POLLERR | POLLNVAL))) {
                failed = true;
                break;
            }
            if (p.revents & POLLHUP) {
                failed = true;
                break;
            }
        }
        if (failed) {
            LogInfo("[TrsTxBuffer] Error Transmission 2\n");
            return 0;
        }
        if (written != 1) {
            LogInfo("[TrsTxBuffer] Error Transmission 1\n");
            return 0;
        }
    }
    LogInfo("[TrsTxBuffer] End Transmission \n");
    return 1;
}

// Reads up to n bytes under the port's time-outs. Running out of time is not a failure: count then
// tells how many bytes came, possibly 0. After a failure count is 0, though buffer may already
// have been written to.
RxResult rxRaw(TrsPort& r, uint8_t* buffer, size_t n) {
    RxResult res;
    if (!handleValid(r.handle)) {
        res.failed = true;
        res.error = EBADF;
        return res;
    }
    if (n == 0) return res;
    const CommTimeouts& t = r.timeouts;
    // The MAXDWORD interval with both total values zero means no waiting: the call takes what is
    // already there and returns.
    const bool immediate = t.readInterval == MAXDWORD && t.readTotalMultiplier == 0 && t.readTotalConstant == 0;
    const bool totalBounded = t.readTotalMultiplier != 0 || t.readTotalConstant != 0;
    const bool intervalBounded = t.readInterval != 0 && t.readInterval != MAXDWORD;
    const auto start = Clock::now();
    // The total limit grows with the requested size and is fixed at the start, so arriving bytes
    // do not extend it.
    const auto totalDeadline =
        start + std::chrono::milliseconds(static_cast<uint64_t>(t.readTotalMultiplier) * n + t.readTotalConstant);
    auto lastByte = start;
    for (;;) {
        ssize_t got = ::read(r.handle, buffer + res.count, n - res.count);
        if (got > 0) {
            res.count += static_cast<size_t>(got);
            lastByte = Clock::now();
            if (res.count == n) break;
            continue;
        }
        if (got == 0) {
            // End of file on a terminal: the other end hung up.
            res.failed = true;
            res.error = EIO;
            break;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            res.failed = true;
            res.error = errno;
            break;
        }
        if (immediate) break;
        // Nothing waiting: sleep until data, or until the earlier of the two deadlines.
        int wait = -1;
        if (totalBounded) wait = msUntil(totalDeadline);
        // The gap limit starts only after the first byte. With both limits at 1000 ms and a byte
        // at 400 ms, the gap would end at 1400 but the total ends at 1000, so the total decides.
        if (intervalBounded && res.count > 0) {
            int w = msUntil(lastByte + std::chrono::milliseconds(t.readInterval));
            wait = wait < 0 ? w : std::min(wait, w);
        }
        // Only 0 means a limit has passed; -1 stays when no limit applies, and poll() then waits
        // until something happens.
        if (wait == 0) break;
        pollfd p{r.handle, POLLIN, 0};
        int pr = ::poll(&p, 1, wait);
        if (pr < 0 && errno == EINTR) continue;
        if (pr < 0) {
            res.failed = true;
            res.error = errno;
            break;
        }
        if (pr == 0) break;  // time-out
        // A hang-up counts as an error only when no data is waiting; otherwise the loop reads the
        // remaining bytes first.
        if ((p.revents & POLLIN) == 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            res.failed = true;
            res.error = EIO;
            break;
        }
    }
    if (res.failed) res.count = 0;  // a failed read call delivers nothing
    return res;
}

// Returns 0 both for a failed read and for one that timed out empty; only the log tells them
// apart.
size_t TrsRxBuffer(TrsPort& r, uint8_t* buffer, size_t n) {
    RxResult res = rxRaw(r, buffer, n);
    if (res.failed) {
        LogDebug("[TrsRxBuffer] read failed, error %d\n", res.error);
        return 0;
    }
    // Counts calls that delivered something, not bytes: a 33-byte read adds one.
    if (res.count > 0) ++contoEventi();
    LogDebug("[TrsRxBuffer] %zu of %zu bytes, conto_eventi %d\n", res.count, n, contoEventi());
    return res.count;
}

}  // namespace r750
