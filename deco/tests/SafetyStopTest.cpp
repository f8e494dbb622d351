/*
 * Checks the countdown of a safety stop. arm starts a count of nine samples when the depth exceeds
 * 10 m, and countDown uses one up for a sample between 3.5 and 5 m and returns the minutes to
 * show.
 */
#include "SafetyStop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the counter over samples without obligation; returns the minutes shown.
std::vector<int> run(SafetyStop& stop, const std::vector<float>& depths) {
    std::vector<int> shown;
    for (float d : depths) {
        stop.arm(d);
        shown.push_back(stop.countDown(d));
    }
    return shown;
}

TEST(SafetyStopTest, NineSamplesInTheBandAfterADeepSample) {
    SafetyStop stop;
    stop.reset();
    const auto shown = run(stop, {12, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    // Three samples make a minute: 9 to 7 left show 3, 6 to 4 show 2, 3 to 1 show 1.
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0}));
    EXPECT_FALSE(stop.isArmed());
}

TEST(SafetyStopTest, BandBoundsAreExcludedAndSamplesOutsideLeaveTheCount) {
    SafetyStop stop;
    stop.reset();
    const auto shown = run(stop, {12, 3.5f, 5.0f, 8, 4.9f, 0, 3.6f});
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 3, 0, 3}));
    EXPECT_EQ(stop.count(), 7);
}

TEST(SafetyStopTest, NoStopOwedWithoutADiveDeeperThan10Metres) {
    SafetyStop stop;
    stop.reset();
    EXPECT_EQ(run(stop, {10, 4, 4}), (std::vector<int>{0, 0, 0}));
}

TEST(SafetyStopTest, GoingDeeperThan10MetresRestartsTheCount) {
    SafetyStop stop;
    stop.reset();
    // Four samples in the band leave 5, which would show 2; the sample at 11 m sets the count back
    // to 9, so 3 is shown.
    const auto shown = run(stop, {12, 4, 4, 4, 4, 11, 4});
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 3, 3, 2, 0, 3}));
}

TEST(SafetyStopTest, AnObligationCancelsTheStopUntilTheNextDeepSample) {
    SafetyStop stop;
    stop.reset();
    stop.arm(12);
    stop.disarm();
    EXPECT_EQ(stop.countDown(4), 0);
    stop.arm(12);
    EXPECT_EQ(stop.countDown(4), 3);
}

}  // namespace
