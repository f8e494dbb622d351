/*
 * Feeds PO2 values and depths to the oxygen clock and checks its exposure limits, its running CNS
 * percentage and the rounded forms of it. start() takes the oxygen percentage and the starting CNS
 * and comes before the depth updates; each update then counts as one 20-second sample.
 */
#include "OxygenClock.h"

#include <gtest/gtest.h>

namespace {

struct BandCase {
    float po2;
    float limit;
};

TEST(OxygenClockTest, LimitOfEachBandAndTheEdgesHeldInsideTheTable) {
    const BandCase cases[] = {
        {0.0f, 720},
        {0.21f, 720},
        {0.5f, 720},
        {0.59f, 720},
        {0.6f, 570},
        {0.75f, 450},
        {0.84f, 360},
        {0.95f, 300},
        {1.0f, 240},
        {1.1f, 210},
        {1.2f, 180},
        {1.35f, 150},
        {1.45f, 135},
        {1.5f, 120},
        {1.6f, 75},
        {1.7f, 75},
        {2.5f, 75},
        // The band comes from the PO2 as a 32-bit float: 0.7f is 0.69999999 and
        // stays in the band below, as 1.3f and 1.4f do.
        {0.7f, 570},
        {1.3f, 180},
        {1.4f, 150},
    };
    for (const BandCase& c : cases) EXPECT_EQ(OxygenClock::oxygenLimitMinutes(c.po2), c.limit) << c.po2;
}

// A rounded value already on a multiple of five moves on to the next: 5 shows 10, and 9.9 rounds
// to 10 and shows 15. Small values show 0 up to 2.5, and 130 is held at 120.
TEST(OxygenClockTest, ShownValueIsTheNextMultipleOfFiveOfTheRoundedValue) {
    const std::pair<float, float> cases[] = {
        {-3.0f, 0}, {0.0f, 0},   {2.5f, 0},   {2.6f, 5},     {4.5f, 5},     {5.0f, 10},
        {9.9f, 15}, {12.5f, 15}, {40.0f, 45}, {119.0f, 120}, {130.0f, 120},
    };
    for (const auto& [running, shown] : cases) EXPECT_EQ(OxygenClock::shownCNS(running), shown) << running;
}

TEST(OxygenClockTest, ReportedValueIsCappedAt99) {
    EXPECT_EQ(OxygenClock::reportedCNS(95.0f), 95);
    EXPECT_EQ(OxygenClock::reportedCNS(100.0f), 99);
    EXPECT_EQ(OxygenClock::reportedCNS(120.0f), 99);
    EXPECT_EQ(OxygenClock::reportedCNS(0.0f), 0);
}

// Ambient pressure at 30 m is 4 bar, so PO2 = 4 x 0.21 = 0.84 with a limit of 360 minutes; a third
// of a minute adds 33.33 / 360 = 0.093 %.
TEST(OxygenClockTest, AirAt30MetresAddsItsBandShare) {
    OxygenClock clock;
    clock.start(21, 0);
    clock.updateOxygenExposure(30.0f);
    EXPECT_FLOAT_EQ(clock.po2(), 0.84f);
    EXPECT_FLOAT_EQ(clock.runningCNS(), static_cast<float>(33.33 / 360.0));
}

TEST(OxygenClockTest, NitroxAtExactly1Point7UsesBand11AndAboveItTheFastRate) {
    OxygenClock clock;
    clock.start(34, 0);
    clock.updateOxygenExposure(40.0f);
    EXPECT_FLOAT_EQ(clock.po2(), 1.7f);
    EXPECT_FLOAT_EQ(clock.runningCNS(), static_cast<float>(33.33 / 75.0));

    // Starting again drops the share added above, so the check sees one sample only: 22 % a minute
    // is 7.33 % in 20 seconds.
    clock.start(34, 0);
    clock.updateOxygenExposure(40.1f);
    EXPECT_GT(clock.po2(), 1.7f);
    EXPECT_FLOAT_EQ(clock.runningCNS(), static_cast<float>(22.0 / 3.0));

    clock.start(50, 0);
    clock.updateOxygenExposure(24.0f);
    EXPECT_FLOAT_EQ(clock.po2(), 1.7f);
    EXPECT_FLOAT_EQ(clock.runningCNS(), static_cast<float>(33.33 / 75.0));
}

TEST(OxygenClockTest, SurfaceDecaysBelowStartAndBelowZero) {
    OxygenClock clock;
    clock.start(21, 40);
    // Start CNS 40 below PO2 0.5 shows 45 at the first sample.
    EXPECT_EQ(clock.updateOxygenExposure(0.0f), 45.0f);
    EXPECT_FLOAT_EQ(clock.runningCNS(), 39.92f);

    clock.start(21, 0.1f);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(clock.updateOxygenExposure(0.0f), 0.0f);
    // Each surface sample takes off 0.08, so ten bring 0.1 to -0.7; the running value goes
    // negative while the shown one stays 0.
    EXPECT_NEAR(clock.runningCNS(), 0.1 - 0.8, 1e-5);
}

}  // namespace
