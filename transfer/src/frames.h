// Command frames: "<", the command's characters, a two-digit hexadecimal 8-bit sum, ">".
#pragma once

#include "transport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace r750 {

uint8_t HexPairToByte(const char* two);
bool CheckReplyFrame(const char* frame, size_t length);
// The frame asking for `count` bytes from `address`.
std::string readCommandFrame(uint16_t address, uint8_t count);

size_t SendReadCommand(TrsPort& port, uint16_t address, uint8_t count, char* reply, size_t replyLength);
int BurstRead(TrsPort& port, uint8_t* buffer, uint32_t length);
int callBootstrapLoader(TrsPort& port);

}  // namespace r750
