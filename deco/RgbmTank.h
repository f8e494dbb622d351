#pragma once
// Tank pressure and consumption per sample for the RGBM model. Air-family
// dives carry a fifth value per sample; within each minute of three 20-s
// samples one sample's value is the tank pressure drop and another's the
// consumption. Dives without fifth values read them as 0, so their tank
// pressure stays at the start pressure.

#include "RgbmTables.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class RgbmTank {
public:
    RgbmTank();

    // Before the sample pass of a dive with samples: the start pressure.
    void start(float startPressure);
    // Sample i (1-based) of the sample pass; `misc(j)` gives the fifth value of
    // sample j as a 16-bit integer. Not run for a free dive.
    template <typename MiscReader>
    void step(int32_t i, MiscReader&& misc) {
        if (i % 3 == 2) m_consumption = misc(i - 1);
        if (i > 1) m_consumptionTable[static_cast<std::size_t>(i - 2)] = m_consumption;
        if (i < 3)
            m_pressure = static_cast<float>(static_cast<double>(m_startPressure) - misc(1));
        else if (i % 3 == 1)
            m_pressure = static_cast<float>(static_cast<double>(m_pressure) - misc(i - 1));
        m_pressureTable[static_cast<std::size_t>(i - 1)] = m_pressure;
    }
    // After the sample pass of n samples (a free dive too): the last entries.
    void end(int32_t n, float stopPressure);

    // Rounded half to even; 0..15001.
    int16_t getProgressiveTankPressure(int16_t iStep) const;
    int16_t getTankConsuption(int16_t iStep) const;

private:
    std::vector<float> m_pressureTable;
    std::vector<float> m_consumptionTable;
    float m_startPressure = 0;
    float m_pressure = 0;
    float m_consumption = 0;
};
