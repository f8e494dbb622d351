/*
 * Blends three factors into one, f, and uses it to pull the fast compartments' M-values toward the
 * surface nitrogen pressure. diveStart() fixes what depends only on the dive's record, so it must
 * run first; sampleStep() then reworks the profile factor, f and the effective values as the mean
 * depth moves.
 */
#include "RgbmReductionFactors.h"

#include <cmath>

void RgbmReductionFactors::diveStart(float diveDays, float tsr, float previousMeanDepth) {
    m_g.fill(1.0f);
    m_f = 1.0f;
    m_tsr = tsr;
    m_previousMean = previousMeanDepth;
    m_daysFactor = diveDays > 0 ? static_cast<float>(0.8 + 0.2 * std::exp(-static_cast<double>(diveDays) / 7.0)) : 1.0f;
    if (tsr > 0) {
        const double t = tsr;
        // Lowest at a TSR of 30, where the factor is 0.7; it climbs back toward 1 on either side.
        m_tsrFactor = static_cast<float>(1.0 - 0.3 * std::exp(-(t - 30.0) * (t - 30.0) / 1200.0));
        m_profileWeight = static_cast<float>(0.4 * std::exp(-(t - 60.0) * (t - 60.0) / 4000.0));
    } else {
        m_tsrFactor = 1.0f;
    }
}

void RgbmReductionFactors::sampleStep(float meanDepth, float surfacePressure,
                                      const std::array<float, rgbm::TISSUES>& baseM0,
                                      std::array<float, rgbm::TISSUES>& effectiveM0,
                                      std::array<float, rgbm::TISSUES>& effectiveSlope) {
    // A mean no deeper than the previous dive's leaves the factor from earlier samples in force.
    if (m_tsr > 0 && m_previousMean > 0) {
        const auto diff = static_cast<float>(static_cast<double>(meanDepth) - m_previousMean);
        // A dive deeper on average than the previous one gets a smaller factor.
        if (diff > 0)
            m_profileFactor = static_cast<float>(
                1.0 - (1.0 - std::exp(-static_cast<double>(diff) / (static_cast<double>(meanDepth) + 10.0))) *
                          m_profileWeight);
    }
    m_f = static_cast<float>(0.45 * m_tsrFactor + 0.35 * m_profileFactor + 0.2 * m_daysFactor);
    for (size_t c = 0; c < rgbm::REDUCED_TISSUES; ++c) {
        // g grows with the half-time: f = 0.8 gives 0.80625 at 2.5 minutes and 0.95 at 60.
        const double g = static_cast<double>(m_f) + (1.0 - m_f) * static_cast<double>(rgbm::HALF_TIME[c]) / 80.0;
        m_g[c] = static_cast<float>(g);
        const double gc = m_g[c];
        effectiveM0[c] =
            static_cast<float>((1.0 - gc) * surfacePressure * rgbm::N2_AIR + static_cast<double>(baseM0[c]) * gc);
        effectiveSlope[c] = static_cast<float>(static_cast<double>(rgbm::SLOPE[c]) * gc + (1.0 - gc) * rgbm::N2_AIR);
    }
}
