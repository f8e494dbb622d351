/*
 * Plays a device at the master end of a pseudo terminal and answers read commands from a memory
 * image, with faults on request. start() opens the terminal and runs serve() on a thread of its
 * own, which cuts the incoming bytes into commands and passes each to answer(). A test steers that
 * thread through waitForCommands, holdAnswer and releaseAnswer, which share one mutex and one
 * condition variable with it. stop() ends a held answer, joins the thread and only then closes the
 * line.
 */
#include "SimulatedDevice.h"

#include <pthread.h>

#include "Frames.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace devicesim {

SimulatedDevice::SimulatedDevice(std::vector<uint8_t> memory, Faults faults)
    : memory_(std::move(memory)), faults_(faults) {}

SimulatedDevice::~SimulatedDevice() { stop(); }

bool SimulatedDevice::start() {
    if (!pty_.open()) return false;
    thread_ = std::thread([this] { serve(); });
    // Named, so that a test counting the threads a download leaves can tell the device's apart.
    ::pthread_setname_np(thread_.native_handle(), "devicesim");
    return true;
}

// Can be called again, as the destructor does: a thread already joined is no longer joinable.
void SimulatedDevice::stop() {
    {
        // The flag is set under the mutex so that a held answer cannot check it, miss the
        // notification and then sleep on, which would block the join.
        std::lock_guard lock(commandsMutex_);
        stop_.store(true);
    }
    commandArrived_.notify_all();
    if (thread_.joinable()) thread_.join();
    hangUp();
}

void SimulatedDevice::hangUp() { pty_.hangUp(); }

void SimulatedDevice::serve() {
    std::vector<uint8_t> pending;
    while (!stop_.load() && pty_.isOpen()) {
        pollfd p{pty_.master(), POLLIN, 0};
        // The wait is short so that stop_ is noticed even when nothing arrives.
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
        uint8_t buf[256];
        const ssize_t r = ::read(pty_.master(), buf, sizeof buf);
        if (r <= 0) continue;  // no slave open at the moment (EIO): wait for the next download
        pending.insert(pending.end(), buf, buf + r);
        // One read may bring part of a command or several; what is incomplete stays in pending for
        // the next read.
        while (pending.size() >= static_cast<std::size_t>(ti::LUNG_COMANDO) && pty_.isOpen()) {
            if (pending[0] != ti::CMD_LEGGI) {
                pending.erase(pending.begin());  // out of step: look for the next command
                continue;
            }
            uint8_t frame[ti::LUNG_COMANDO];
            std::copy(pending.begin(), pending.begin() + ti::LUNG_COMANDO, frame);
            pending.erase(pending.begin(), pending.begin() + ti::LUNG_COMANDO);
            answer(frame);
        }
    }
}

// The count runs from the start of the device and is not reset, so n is a total. Returns false
// when the limit passes first.
bool SimulatedDevice::waitForCommands(int n, std::chrono::milliseconds limit) {
    std::unique_lock lock(commandsMutex_);
    return commandArrived_.wait_for(lock, limit, [this, n] { return commands_.load() >= n; });
}

// k counts from 0, so 0 holds the first command. Even the echo is held back.
void SimulatedDevice::holdAnswer(int k) {
    std::lock_guard lock(commandsMutex_);
    holdAt_ = k;
    released_ = false;
}

void SimulatedDevice::releaseAnswer() {
    {
        std::lock_guard lock(commandsMutex_);
        released_ = true;
    }
    commandArrived_.notify_all();
}

void SimulatedDevice::answer(const uint8_t* frame) {
    int k = 0;
    {
        std::unique_lock lock(commandsMutex_);
        k = commands_.fetch_add(1);
        // Announced before the hold, so a test can wait for the very command whose answer it is
        // holding.
        commandArrived_.notify_all();
        if (k == holdAt_) commandArrived_.wait(lock, [this] { return released_ || stop_.load(); });
    }
    if (faults_.hangUpAfter >= 0 && k >= faults_.hangUpAfter) {
        hungUp_.store(true);
        hangUp();
        return;
    }
    if (faults_.silentAfter >= 0 && k >= faults_.silentAfter) return;
    if (faults_.answerDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(faults_.answerDelayMs));

    std::vector<uint8_t> out(frame, frame + ti::LUNG_COMANDO);  // the echo
    // The address comes high byte first: 0x01 and 0x40 give 0x0140, which is 320.
    const int address = (frame[1] << 8) | frame[2];
    const int count = frame[3];
    const bool frameOk = ti::TI_CheckSum(frame, ti::LUNG_COMANDO - 1) == frame[ti::LUNG_COMANDO - 1];
    // A count of 0 or a block that runs past the end of the memory is refused, for example 20
    // bytes from 990 in a memory of 1000.
    const bool inMemory = count > 0 && address + count <= static_cast<int>(memory_.size());
    const bool refuse = k >= faults_.faultsFrom && refusalsSent_ < faults_.refusals;
    if (!frameOk || !inMemory || refuse) {
        if (refuse) ++refusalsSent_;
        out.push_back(ti::NACK);
    } else {
        out.push_back(ti::ACK);
        out.insert(out.end(), memory_.begin() + address, memory_.begin() + address + count);
        uint8_t cks = ti::TI_CheckSum(memory_.data() + address, static_cast<std::size_t>(count));
        if (k >= faults_.faultsFrom && badChecksumsSent_ < faults_.badChecksum) {
            ++badChecksumsSent_;
            // An exclusive or with a value other than 0 changes the byte every time, so this
            // checksum is sure to be wrong.
            cks = static_cast<uint8_t>(cks ^ 0x5A);
        }
        out.push_back(cks);
    }
    // Echo first and the rest apart, as a real line delivers them in parts.
    writeAll(out.data(), ti::LUNG_COMANDO);
    writeAll(out.data() + ti::LUNG_COMANDO, out.size() - ti::LUNG_COMANDO);
}

// The terminal may take only part of the bytes, so writing goes on from where it stopped. False
// means that the line failed or closed, or the device was stopped, before the end.
bool SimulatedDevice::writeAll(const uint8_t* bytes, std::size_t n) {
    std::size_t sent = 0;
    while (sent < n && pty_.isOpen() && !stop_.load()) {
        const ssize_t w = ::write(pty_.master(), bytes + sent, n - sent);
        if (w > 0) {
            sent += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EINTR) return false;
        pollfd p{pty_.master(), POLLOUT, 0};
        ::poll(&p, 1, 20);
    }
    return sent == n;
}

}  // namespace devicesim
