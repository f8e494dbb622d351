#pragma once
// The read command and its answer, shared by the drivers and the simulated
// devices (drivers/README.md, "Read command").

#include <array>
#include <cstddef>
#include <cstdint>

namespace ti {

constexpr uint8_t CMD_LEGGI = 0x52;  // 'R': read memory
constexpr uint8_t ACK = 0x06;        // data follow
constexpr uint8_t NACK = 0x15;       // the device refuses the command; nothing follows
constexpr int LUNG_COMANDO = 5;      // code, address high, address low, count, checksum
constexpr int BAUD = 9600;           // 8 data bits, no parity, one stop bit, no flow control

// 8-bit sum of the bytes, modulo 256.
uint8_t TI_CheckSum(const uint8_t* bytes, std::size_t n);

// The four command bytes of a read, without the checksum.
std::array<uint8_t, LUNG_COMANDO - 1> comandoLettura(uint16_t address, uint8_t count);

}  // namespace ti
