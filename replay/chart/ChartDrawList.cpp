/*
 * Unpacks red from the lowest byte, so 0x0000FFFF gives 255, 255, 0.
 */
#include "chart/ChartDrawList.h"

Rgb rgbFromColorValue(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    return Rgb{static_cast<uint8_t>(v & 0xFFu), static_cast<uint8_t>((v >> 8) & 0xFFu),
               static_cast<uint8_t>((v >> 16) & 0xFFu)};
}
