// Serial transport on termios: open and configure a port, send and receive bytes
// under the read and write time-outs the protocol was designed around.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <termios.h>

namespace r750 {

// Time-outs in milliseconds, with the meaning of the classic serial API: a read
// ends when no byte came for `readInterval` after the previous one, or when
// `readTotalMultiplier` x n + `readTotalConstant` has passed; a write likewise.
struct CommTimeouts {
    uint32_t readInterval = 0;
    uint32_t readTotalMultiplier = 0;
    uint32_t readTotalConstant = 0;
    uint32_t writeTotalMultiplier = 0;
    uint32_t writeTotalConstant = 0;
};

// Interval at its maximum with both totals 0: a read returns at once with what has arrived.
inline constexpr uint32_t MAXDWORD = 0xFFFFFFFFu;

inline constexpr int INVALID_HANDLE = -1;

struct TrsPort {
    termios lineSettings{};
    int handle = INVALID_HANDLE;
    CommTimeouts timeouts{};
};

// Count of reads that returned data; only written to the debug log.
int32_t& contoEventi();

int TrsInit(TrsPort& record, int32_t port);
void TrsClose(TrsPort& record);
// Closes without a log entry (library unload).
void closePortQuietly(TrsPort& record);
int TrsTxBuffer(TrsPort& record, const uint8_t* bytes, size_t n);
// Number of bytes received; 0 when nothing came or the read failed.
size_t TrsRxBuffer(TrsPort& record, uint8_t* buffer, size_t n);

// What the command exchanges need beyond the four operations above.
bool getCommTimeouts(const TrsPort& record, CommTimeouts& out);
bool setCommTimeouts(TrsPort& record, const CommTimeouts& timeouts);

struct RxResult {
    size_t count = 0;
    bool failed = false;  // the read call itself failed (device gone, I/O error)
    int error = 0;        // errno of that failure
};
RxResult rxRaw(TrsPort& record, uint8_t* buffer, size_t n);

}  // namespace r750
