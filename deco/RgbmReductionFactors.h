#pragma once
// The RGBM model lowers the M-values of its seven fastest compartments for
// repeated dives (the TSR value and the growth of the mean depth over the
// previous dive) and for several dive days in a row. All factors are 32-bit
// floats; with no repetitive-dive data every factor is 1 and the M-values stay
// the base ones.

#include "RgbmTables.h"

#include <array>
#include <cstddef>

class RgbmReductionFactors {
public:
    // Start of a dive: the days factor, the TSR factor and the profile weight
    // from the dive's record; every g back to 1.
    void diveStart(float diveDays, float tsr, float previousMeanDepth);
    // Start of the sample loop: the profile factor back to 1.
    void reset() { m_profileFactor = 1.0f; }
    // One sample, given the running mean depth: the profile factor, the combined
    // factor f, g of compartments 0..6 and their effective M0 and slope. The
    // compartments 7..9 are left as they are.
    void sampleStep(float meanDepth, float surfacePressure, const std::array<float, rgbm::TISSUES>& baseM0,
                    std::array<float, rgbm::TISSUES>& effectiveM0, std::array<float, rgbm::TISSUES>& effectiveSlope);

    float daysFactor() const { return m_daysFactor; }
    float tsrFactor() const { return m_tsrFactor; }
    float profileWeight() const { return m_profileWeight; }
    float profileFactor() const { return m_profileFactor; }
    float combinedFactor() const { return m_f; }
    float g(int compartment) const { return m_g[static_cast<std::size_t>(compartment)]; }

private:
    float m_tsr = 0;
    float m_previousMean = 0;
    float m_daysFactor = 1;
    float m_tsrFactor = 1;
    float m_profileWeight = 0;
    float m_profileFactor = 1;
    float m_f = 1;
    std::array<float, rgbm::TISSUES> m_g{};
};
