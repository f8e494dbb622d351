/*
 * Builds the big-endian read command and its byte sum: address 0x1400 with count 64 gives 52 14 00
 * 40, sum A6.
 */
#include "Frames.h"

namespace ti {

uint8_t TI_CheckSum(const uint8_t* bytes, std::size_t n) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += bytes[i];
    return static_cast<uint8_t>(sum & 0xFFu);
}

std::array<uint8_t, LUNG_COMANDO - 1> comandoLettura(uint16_t address, uint8_t count) {
    return {CMD_LEGGI, static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address & 0xFF), count};
}

}  // namespace ti
