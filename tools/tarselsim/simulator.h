// A simulated Tarsel-family dive computer on a pseudo-terminal. It streams the first
// 16384 bytes of its memory image as the real device does (lead-in, marker runs,
// every 32-byte block twice with its 8-bit sum), at full speed or paced at 9600 baud,
// and answers the read-memory and bootstrap command frames. Options inject faults.
#pragma once

#include "PseudoTerminal.h"
#include "image_builder.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarselsim {

enum class BslReply { Accept, Refuse, Silent };

struct SimOptions {
    Image image{};
    uint32_t leadIn = 16;       // bytes before the first 0x11 run
    uint32_t markerRun = 3;     // length of each marker run (0x11 and 0xEE)
    uint32_t gap = 4;           // bytes between the two runs
    bool skipFirstRun = false;  // start the preamble with the 0xEE run
    bool paced = false;         // 9600 baud 8N1: 960 bytes a second
    // Serve every download by itself: the memory waits on the line from the
    // start, and afresh each time the host closes the port after reading from
    // it (what it left unread is dropped). False: only startStream() sends.
    bool stream = true;
    std::vector<uint32_t> badFirstCopy;   // blocks whose first copy carries a wrong sum
    std::vector<uint32_t> badBothCopies;  // blocks whose two copies both carry a wrong sum
    bool silent = false;                  // never send anything
    int64_t hangupAfterBlocks = -1;       // fall silent after this many blocks, then close the line:
    bool hangUpOnCue = false;             // when cueHangUp() is called, else once the host has read them
    int64_t stallAfterBlocks = -1;        // fall silent after this many blocks
    BslReply bsl = BslReply::Accept;
};

// Line time of n bytes at 9600 baud, 10 bits a byte.
inline constexpr double LINE_BYTES_PER_SECOND = 960.0;

// The bytes one stream consists of, faults included (before any hang-up or stall cut).
std::vector<uint8_t> buildStream(const SimOptions& options);
// Where the stream is cut after `blocks` blocks.
size_t streamCut(const SimOptions& options, uint64_t blocks);

class Simulator {
public:
    explicit Simulator(SimOptions options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Creates the pseudo-terminal; false (with errno set) when that fails.
    bool open();
    // Path of the device end, for VUMO_COMn.
    const std::string& devicePath() const { return pty_.devicePath(); }

    // Serves on a thread of its own until stop() or a hang-up.
    void start();
    // Serves on the calling thread until stop() or a hang-up.
    void run();
    void stop();
    // Queues one more pass of the memory stream (the device's send button).
    void startStream();
    // With hangUpOnCue: the host has read the blocks sent; hang up once they are all sent.
    void cueHangUp();

    uint64_t bytesStreamed() const { return streamed_.load(); }
    // Passes of the memory stream begun so far.
    int passesBegun() const { return passes_.load(); }
    bool streamDone() const { return streamDone_.load(); }
    bool hungUp() const { return hungUp_.load(); }
    // Every byte the host sent so far.
    std::string received() const;

private:
    struct Pass {
        bool running = false;
        size_t offset = 0;  // bytes of the stream sent
        std::chrono::steady_clock::time_point pacedStart{};
        size_t pacedSent = 0;
    };

    void serve();
    // Ends the serving thread's wait, to look at its requests.
    void wake();
    void begin(Pass& pass);
    // True when the host closed the port after reading from it since the last call.
    bool downloadEnded();
    void handleInput(const uint8_t* data, size_t n);
    void answer(const std::string& body);
    void hangUp();

    SimOptions opt_;
    std::vector<uint8_t> stream_;
    size_t streamEnd_ = 0;  // bytes of stream_ to send (a stall or hang-up cuts it)
    PseudoTerminal pty_;
    int wake_[2] = {-1, -1};
    int hostWatch_ = -1;     // the host's reads and closes of the device end (inotify)
    bool hostRead_ = false;  // the host has read from the line since the last download ended
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> pendingStreams_{0};
    std::atomic<int> passes_{0};
    std::atomic<bool> hangUpCued_{false};
    std::atomic<uint64_t> streamed_{0};
    std::atomic<bool> streamDone_{false};
    std::atomic<bool> hungUp_{false};
    mutable std::mutex rxMutex_;
    std::string received_;
    std::string frame_;
    bool inFrame_ = false;
    std::string replies_;
};

}  // namespace tarselsim
