/*
 * Guards access to the record cells: values are computed or compared in a wider type, then
 * narrowed through fit16, which throws instead of wrapping. The source passed along names the
 * failing step in the error.
 */
#include "TarselCells.h"

#include "model/ModelCodes.h"
#include "platform/AppError.h"

#include <limits>

namespace tarselCells {
namespace {
int16_t fit16(int64_t v, const char* source) {
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        throw AppError::overflow(QString::fromLatin1(source));
    return static_cast<int16_t>(v);
}
}  // namespace

bool isFreeDiveSession(int32_t typeCell, int32_t modelCode) {
    if (modelCode == dcTarselBrevan) return true;
    // Only the low four bits count: 0x12 is a free-dive session, since 0x12 & 0x0F is 2.
    return (typeCell & 0x0F) == FREE_DIVE_TYPE;
}

int16_t add16(int32_t base, int32_t offset, const char* source) {
    return fit16(static_cast<int64_t>(base) + offset, source);
}

int32_t cell(const std::vector<int32_t>& cells, int32_t index, const char* source) {
    // Checked first, so index 40000 is an overflow even if the array is that long.
    fit16(index, source);
    if (index < 0 || static_cast<size_t>(index) >= cells.size()) throw AppError::subscript(QString::fromLatin1(source));
    return cells[static_cast<size_t>(index)];
}

int16_t cell16(const std::vector<int32_t>& cells, int32_t index, const char* source) {
    return fit16(cell(cells, index, source), source);
}

int16_t recordLength(bool freeDive, int32_t n, const char* source) {
    // Each product and sum is 16-bit, as the positions are.
    const int16_t perSample = fit16(static_cast<int64_t>(freeDive ? FREE_SAMPLE : SCUBA_SAMPLE) * n, source);
    // Three scuba samples give 39 + 12 = 51, which is also the offset of the fourth sample.
    return add16(freeDive ? FREE_HEADER : SCUBA_HEADER, perSample, source);
}

}  // namespace tarselCells
