/*
 * Checks the factors that lower the M-values after earlier dives. diveStart takes the days, the
 * tsr and the previous dive's mean depth and works out the first factors; after reset, sampleStep
 * adds the profile factor, combines the three and writes the effective M-values and slopes into
 * the caller's arrays. With no repetitive data the factors are 1 and the values stay unchanged.
 */
#include "RgbmReductionFactors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Values = std::array<float, rgbm::TISSUES>;

Values baseM0() {
    Values v{};
    for (size_t c = 0; c < v.size(); ++c) v[c] = rgbm::M0[c];
    return v;
}

TEST(RgbmFactorsTest, NoRepetitiveDataKeepsEveryMValue) {
    RgbmReductionFactors f;
    f.diveStart(0, 0, 0);
    f.reset();
    const Values base = baseM0();
    Values m0 = base;
    Values slope{};
    for (size_t c = 0; c < slope.size(); ++c) slope[c] = rgbm::SLOPE[c];
    Values effM0 = m0, effSlope = slope;
    f.sampleStep(30.0f, 1.0f, base, effM0, effSlope);
    // Compared exactly, since a factor even slightly off 1 would shift the M-values of a dive
    // without repetitive data.
    EXPECT_EQ(f.combinedFactor(), 1.0f);
    for (size_t c = 0; c < base.size(); ++c) {
        EXPECT_EQ(f.g(static_cast<int>(c)), 1.0f);
        EXPECT_EQ(effM0[c], base[c]);
        EXPECT_EQ(effSlope[c], slope[c]);
    }
}

struct FactorCase {
    float days, tsr;
    float daysFactor, tsrFactor, profileWeight;
};

TEST(RgbmFactorsTest, DaysAndTsrFactors) {
    const FactorCase cases[] = {
        {1, 0, 0.97338f, 1.0f, 0.0f},
        {2, 0, 0.950295f, 1.0f, 0.0f},
        {0, 30, 1.0f, 0.7f, 0.31940f},
        {0, 60, 1.0f, 0.85829f, 0.4f},
    };
    for (const FactorCase& c : cases) {
        RgbmReductionFactors f;
        // These factors are ready after diveStart alone, without reset or sampleStep.
        f.diveStart(c.days, c.tsr, 0);
        EXPECT_NEAR(f.daysFactor(), c.daysFactor, 1e-5) << c.days << " " << c.tsr;
        EXPECT_NEAR(f.tsrFactor(), c.tsrFactor, 1e-5) << c.days << " " << c.tsr;
        // For a tsr of 0 the weight is not compared; the 0 in those rows only fills the column.
        if (c.tsr > 0) {
            EXPECT_NEAR(f.profileWeight(), c.profileWeight, 1e-5) << c.tsr;
        }
    }
}

TEST(RgbmFactorsTest, DeeperMeanThanThePreviousDiveLowersTheSevenFastCompartments) {
    RgbmReductionFactors f;
    f.diveStart(1, 60, 20);
    f.reset();
    const Values base = baseM0();
    Values effM0 = base, effSlope{};
    for (size_t c = 0; c < effSlope.size(); ++c) effSlope[c] = rgbm::SLOPE[c];
    f.sampleStep(30.0f, 1.0f, base, effM0, effSlope);

    // The mean is 10 m deeper than the previous 20 m, and 0.4 is the profile weight for a tsr of
    // 60, which gives about 0.912.
    const double pf = 1.0 - (1.0 - std::exp(-10.0 / 40.0)) * 0.4;
    EXPECT_NEAR(f.profileFactor(), pf, 1e-6);
    const double combined = 0.45 * f.tsrFactor() + 0.35 * pf + 0.2 * f.daysFactor();
    EXPECT_NEAR(f.combinedFactor(), combined, 1e-6);
    const double g0 = combined + (1.0 - combined) * 2.5 / 80.0;
    EXPECT_NEAR(f.g(0), g0, 1e-6);
    // With g0 near 0.903, M0 falls from 3.3 to about 3.06, while the slope rises from 0.751 to
    // about 0.755.
    EXPECT_NEAR(effM0[0], (1.0 - g0) * 0.79 + 3.3 * g0, 1e-5);
    EXPECT_NEAR(effSlope[0], 0.751 * g0 + (1.0 - g0) * 0.79, 1e-5);
    for (size_t c = 7; c < base.size(); ++c) EXPECT_EQ(effM0[c], base[c]);

    // A shallower mean keeps the factor it had.
    f.sampleStep(15.0f, 1.0f, base, effM0, effSlope);
    EXPECT_NEAR(f.profileFactor(), pf, 1e-6);
}

}  // namespace
