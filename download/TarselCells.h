#pragma once
// Reading the cells of the Tarsel-family arrays with the limits the records
// impose: positions and cell indices are 16-bit (an index beyond 32767 is an
// overflow), an index outside the array is a subscript error, a cell taken into
// a 16-bit member must fit it.

#include <QString>
#include <cstdint>
#include <vector>

namespace tarselCells {

// Record framing. R750 hands over the whole type byte in cell 0 and frames a
// record by its low four bits; the Brevan (code 128) layout holds free-dive
// sessions only, whatever the type byte says. Framing a record as R750 framed
// it is what keeps every record after it readable.
inline constexpr int32_t FREE_DIVE_TYPE = 2;
inline constexpr int32_t SCUBA_HEADER = 39;
inline constexpr int32_t SCUBA_SAMPLE = 4;
inline constexpr int32_t FREE_HEADER = 23;
inline constexpr int32_t FREE_SAMPLE = 5;
bool isFreeDiveSession(int32_t typeCell, int32_t modelCode);

// base + offset in 16-bit signed arithmetic; overflow error (6) beyond.
int16_t add16(int32_t base, int32_t offset, const char* source);
// The cell at `index`, a 16-bit position; subscript error (9) outside the array.
int32_t cell(const std::vector<int32_t>& cells, int32_t index, const char* source);
// The same, narrowed to 16 bits; overflow error (6) when it does not fit.
int16_t cell16(const std::vector<int32_t>& cells, int32_t index, const char* source);
// Cells a record starting at `pos` spans, as a 16-bit count: 39 + 4n or 23 + 5n.
int16_t recordLength(bool freeDive, int32_t n, const char* source);

}  // namespace tarselCells
