#pragma once
// A Kavo-family or Lorvek-family dive computer on the far end of a
// pseudo-terminal: it answers read commands from its memory image, with the
// faults a test asks for.

#include "PseudoTerminal.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devicesim {

// Faults, counted in commands received (the first command is number 0).
struct Faults {
    int faultsFrom = 0;     // first command the checksum and refusal faults apply to
    int badChecksum = 0;    // this many answers carry a wrong data checksum
    int refusals = 0;       // this many commands are refused (NACK)
    int silentAfter = -1;   // from this command on the device answers nothing
    int hangUpAfter = -1;   // at this command the device hangs up the line
    int answerDelayMs = 0;  // pause before every answer
};

class SimulatedDevice {
public:
    explicit SimulatedDevice(std::vector<uint8_t> memory, Faults faults = {});
    ~SimulatedDevice();
    SimulatedDevice(const SimulatedDevice&) = delete;
    SimulatedDevice& operator=(const SimulatedDevice&) = delete;

    // Opens the pseudo-terminal and starts answering. False when no terminal can be had.
    bool start();
    void stop();
    // The device name the driver opens (VUMO_COMn).
    const std::string& slavePath() const { return pty_.devicePath(); }
    int commandsReceived() const { return commands_.load(); }
    // Waits until the device has received `n` commands (a driver that has sent
    // one has the port open and its acquisition running), at most `limit`.
    bool waitForCommands(int n, std::chrono::milliseconds limit);
    // The answer to command `k` waits until releaseAnswer() (or stop): a test
    // meets the driver at a known point, inside the read of that answer.
    void holdAnswer(int k);
    void releaseAnswer();
    bool hungUp() const { return hungUp_.load(); }

private:
    void serve();
    void answer(const uint8_t* frame);
    bool writeAll(const uint8_t* bytes, std::size_t n);
    void hangUp();

    std::vector<uint8_t> memory_;
    Faults faults_;
    PseudoTerminal pty_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> hungUp_{false};
    std::atomic<int> commands_{0};
    std::mutex commandsMutex_;
    std::condition_variable commandArrived_;
    int holdAt_ = -1;        // guarded by commandsMutex_
    bool released_ = false;  // guarded by commandsMutex_
    int badChecksumsSent_ = 0;
    int refusalsSent_ = 0;
};

}  // namespace devicesim
