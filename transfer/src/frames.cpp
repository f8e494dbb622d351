/*
 * Builds and checks the text frames exchanged with the dive computer, and uses them to read memory
 * and to send the start command. BurstRead walks the address range in 32-byte steps through
 * SendReadCommand, which sends the frame made by readCommandFrame and collects the reply.
 * callBootstrapLoader sends a fixed frame instead and judges the answer with CheckReplyFrame. Sums
 * run over the characters of a frame, not over the bytes those characters encode.
 */
#include "frames.h"

#include "log.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace r750 {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendHex(std::string& s, uint8_t v) {
    s += kHex[v >> 4];
    s += kHex[v & 15];
}

// Replies to a 32-byte read: "<", 64 digits, two sum digits, ">".
constexpr size_t READ_REPLY_LENGTH = 68;

}  // namespace

// Expects upper-case digits, as appendHex writes them: 'A' is 65 and 65 - 55 gives 10, so "6B"
// becomes 6 * 16 + 11 = 107.
uint8_t HexPairToByte(const char* two) {
    auto digit = [](char c) { return c < 'A' ? c - '0' : c - 55; };
    return static_cast<uint8_t>(digit(two[0]) * 16 + digit(two[1]));
}

// In "<+2B>" the loop adds only '+', which is 0x2B, and the two digits before the closing bracket
// match it. The minimum of 4 leaves room for both brackets and the sum.
bool CheckReplyFrame(const char* frame, size_t length) {
    if (length < 4 || frame[0] != '<' || frame[length - 1] != '>') return false;
    uint8_t sum = 0;
    for (size_t i = 1; i < length - 3; ++i) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(frame[i]));
    return HexPairToByte(frame + length - 3) == sum;
}

// The address goes low byte first. Address 0x0020 with count 32 gives the body "51200020", whose
// characters add up to 0x18A, so the frame is "<512000208A>".
std::string readCommandFrame(uint16_t address, uint8_t count) {
    std::string body = "51";
    appendHex(body, static_cast<uint8_t>(address & 0xFF));
    appendHex(body, static_cast<uint8_t>(address >> 8));
    appendHex(body, count);
    uint8_t sum = 0;
    for (char c : body) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    std::string frame = "<" + body;
    appendHex(frame, sum);
    return frame + ">";
}

size_t SendReadCommand(TrsPort& port, uint16_t address, uint8_t count, char* reply, size_t replyLength) {
    const std::string frame = readCommandFrame(address, count);
    TrsTxBuffer(port, reinterpret_cast<const uint8_t*>(frame.data()), frame.size());
    return TrsRxBuffer(port, reinterpret_cast<uint8_t*>(reply), replyLength);
}

// Gives 1 only when the sum of each block matches. Bytes are stored before their block is checked,
// so after a 0 the buffer may hold wrong data.
int BurstRead(TrsPort& port, uint8_t* buffer, uint32_t length) {
    for (uint32_t address = 0; address < length; address += 32) {
        // Zeroed, so a short reply is judged on what it filled and fails its sum.
        char reply[READ_REPLY_LENGTH] = {};
        if (SendReadCommand(port, static_cast<uint16_t>(address), 32, reply, sizeof reply) == 0) {
            std::fputs("Burst read failed\n", stdout);
            std::fflush(stdout);
            return 0;
        }
        uint8_t sum = 0;
        for (uint32_t i = 0; i < 32; ++i) {
            // Never past the caller's buffer, whatever its length.
            if (address + i < length) buffer[address + i] = HexPairToByte(reply + 1 + 2 * i);
            sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(reply[1 + 2 * i]) +
                                       static_cast<uint8_t>(reply[2 + 2 * i]));
        }
        // The 64 digits take indexes 1 to 64, so the sum digits start at 65.
        if (sum != HexPairToByte(reply + 65)) {
            LogDebug("[BurstRead] wrong sum at address %u\n", address);
            return 0;
        }
    }
    return 1;
}

// Silence counts as success: once the timeouts are set, only a received answer that is not a valid
// '+' frame turns the result to 0.
int callBootstrapLoader(TrsPort& port) {
    CommTimeouts t;
    if (!getCommTimeouts(port, t)) {
        LogError("[callBootstrapLoader] Can't set timeouts!\n");
        return 0;
    }
    // Reads return at once with whatever has arrived.
    t.readInterval = MAXDWORD;
    t.readTotalMultiplier = 0;
    t.readTotalConstant = 0;
    if (!setCommTimeouts(port, t)) {
        LogError("[callBootstrapLoader] Can't set timeouts!\n");
        return 0;
    }
    static const char kStart[] = "<566B>";
    // The sum is '5' + '6' = 0x35 + 0x36 = 0x6B; the length 6 leaves out the terminating zero.
    TrsTxBuffer(port, reinterpret_cast<const uint8_t*>(kStart), 6);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    char reply[6] = {};
    const RxResult rx = rxRaw(port, reinterpret_cast<uint8_t*>(reply), sizeof reply);
    int result = 1;
    if (rx.failed) {
        LogError("[callBootstrapLoader] API Error : %d, let the flasher decide\n", rx.error);
    } else if (rx.count > 0) {
        result = CheckReplyFrame(reply, 5) && reply[1] == '+' ? 1 : 0;
        LogError("[callBootstrapLoader] Got a message from the DC, iRetVal = %d\n", result);
    }
    // Fixed values, not those read at the start. Failing to set them is logged but does not change
    // the result.
    t.readInterval = 500;
    t.readTotalConstant = 500;
    t.readTotalMultiplier = 1;
    t.writeTotalConstant = 1000;
    if (!setCommTimeouts(port, t)) LogError("[callBootstrapLoader] Can't restore timeouts!\n");
    return result;
}

}  // namespace r750
