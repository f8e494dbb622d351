/*
 * Closes and reads back the two per-sample tank tables, which start() and the header's step() fill
 * while the samples run in order.
 */
#include "RgbmTank.h"

#include "platform/Convert.h"

RgbmTank::RgbmTank() : m_pressureTable(rgbm::TABLE_SIZE, 0.0f), m_consumptionTable(rgbm::TABLE_SIZE, 0.0f) {}

void RgbmTank::start(float startPressure) {
    m_startPressure = startPressure;
    m_pressure = startPressure;
    m_pressureTable[0] = startPressure;
    m_consumption = 0;
}

// After step(n) the last pressure entry written is n - 1 and the last consumption entry n - 2, so
// each fill begins right behind it. n must be 1 to 15000, or n - 1 or n + 1 falls outside the
// tables.
void RgbmTank::end(int32_t n, float stopPressure) {
    m_pressureTable[static_cast<size_t>(n)] = m_pressure;
    m_pressureTable[static_cast<size_t>(n + 1)] = stopPressure;
    for (int32_t j = n - 1; j <= n + 1; ++j) m_consumptionTable[static_cast<size_t>(j)] = m_consumption;
}

namespace {
// An index outside the table reads as an entry never written.
float entry(const std::vector<float>& table, int16_t iStep) {
    return (iStep >= 0 && static_cast<size_t>(iStep) < table.size()) ? table[static_cast<size_t>(iStep)] : 0.0f;
}
}  // namespace

int16_t RgbmTank::getProgressiveTankPressure(int16_t iStep) const {
    return convert::toInt16(entry(m_pressureTable, iStep));
}

int16_t RgbmTank::getTankConsuption(int16_t iStep) const { return convert::toInt16(entry(m_consumptionTable, iStep)); }
