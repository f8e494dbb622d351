/*
 * Checks how deep stops are derived for a planned dive and taken over for a logged one, and which
 * samples count as being at a stop. diveStart receives the two recorded stops, reset prepares the
 * run, and sampleStep then takes a depth, a ceiling index and the planner flag. In planner mode
 * the stops come from halving the mean depth again and again; in logged mode the recorded ones are
 * used. sampleStep returns 0 for a sample at a stop and 1 for one away from it.
 */
#include "RgbmDeepStops.h"

#include <gtest/gtest.h>

namespace {

struct PlannerCase {
    float mean;
    int16_t count, first, second;
};

TEST(RgbmDeepStopsTest, PlannerWorksOutStopsFromTheMeanDepth) {
    const PlannerCase cases[] = {
        {26, 1, 13, -1}, {25, 0, -1, -1},                    // 12.5 rounds to 12, not deeper than 12 m
        {60, 2, 30, 15}, {104, 3, 52, 26}, {10, 0, -1, -1},  // no sample deeper than 12 m: mean 0, no list
    };
    for (const PlannerCase& c : cases) {
        RgbmDeepStops stops;
        stops.diveStart(0, 0);
        stops.reset();
        // A single sample deeper than 12 m is its own mean. For 104 the halves are 52, 26 and 13,
        // and the next, 6.5, is too shallow, so the count is 3.
        stops.sampleStep(c.mean, 0, true);
        EXPECT_EQ(stops.plannerCount(), c.count) << c.mean;
        EXPECT_EQ(stops.getDeepStop1(true), c.first) << c.mean;
        EXPECT_EQ(stops.getDeepStop2(true), c.second) << c.mean;
    }
}

TEST(RgbmDeepStopsTest, PlannerFlagsTheSamplesNearItsStopsOnly) {
    RgbmDeepStops stops;
    stops.diveStart(18, 9);  // the record's stops play no part in planner mode
    stops.reset();
    EXPECT_EQ(stops.sampleStep(60, 0, true), 1);  // stops 30 and 15
    // The mean falls from here on, so the list stays as it is.
    EXPECT_EQ(stops.sampleStep(29.5f, 0, true), 0);
    // 15.5 is half a metre from the stop at 15 and gives 0. 17.5 is 2.5 m away, and 31.0 is
    // exactly 1 m from 30, which is already outside, so both give 1.
    EXPECT_EQ(stops.sampleStep(15.5f, 0, true), 0);
    EXPECT_EQ(stops.sampleStep(17.5f, 0, true), 1);
    EXPECT_EQ(stops.sampleStep(31.0f, 0, true), 1);
    EXPECT_EQ(stops.getDeepStop1(true), 30);
    EXPECT_EQ(stops.getDeepStop2(true), 15);
}

TEST(RgbmDeepStopsTest, TheCeilingIndexShiftsThePlannerStops) {
    RgbmDeepStops stops;
    stops.diveStart(0, 0);
    stops.reset();
    stops.sampleStep(60, 0, true);
    EXPECT_EQ(stops.getDeepStop1(true), 30);
    // Ceiling index 2 left by the previous sample: (60 - 6) / 2 = 27, then (27 - 6) / 2 = 10.5 -> 10.
    stops.sampleStep(12, 2, true);
    // The sample at 12 m does not enter the mean, which stays 60. The second stop of 10 is not
    // deeper than 12 m and drops out, leaving one.
    EXPECT_EQ(stops.plannerCount(), 1);
    EXPECT_EQ(stops.getDeepStop1(true), 27);
}

TEST(RgbmDeepStopsTest, LoggedStopsFlagWithinOneMetre) {
    RgbmDeepStops stops;
    stops.diveStart(18, 9);
    stops.reset();
    EXPECT_EQ(stops.recordedCount(), 2);
    EXPECT_EQ(stops.sampleStep(17.5f, 0, false), 0);
    EXPECT_EQ(stops.sampleStep(9.5f, 0, false), 0);
    // The distance must be less than 1 m: 17.0 and 19.0 are exactly 1 m from 18 and no longer
    // count as at the stop.
    EXPECT_EQ(stops.sampleStep(17.0f, 0, false), 1);
    EXPECT_EQ(stops.sampleStep(19.0f, 0, false), 1);
    EXPECT_EQ(stops.getDeepStop1(false), 18);
    EXPECT_EQ(stops.getDeepStop2(false), 9);
    EXPECT_EQ(stops.getDeepStop1(true), -1);
}

// A second stop above 0 makes the count 2 even when the first is -1. Otherwise the count depends
// on the first stop alone.
TEST(RgbmDeepStopsTest, RecordedCountFollowsTheSecondStopWhateverTheFirst) {
    RgbmDeepStops stops;
    stops.diveStart(-1, 15);
    EXPECT_EQ(stops.recordedCount(), 2);
    stops.diveStart(12.5f, -1);
    EXPECT_EQ(stops.recordedCount(), 1);
    EXPECT_EQ(stops.getDeepStop1(false), 12);
    EXPECT_EQ(stops.getDeepStop2(false), -1);
    stops.diveStart(0, 0);
    EXPECT_EQ(stops.getDeepStop1(false), -1);
}

TEST(RgbmDeepStopsTest, RecordedCountTakesTheWholeMetresHeld) {
    struct Case {
        float stop1, stop2;
        int16_t count, deep1, deep2;
    };
    // 0.5 rounds to 0 (halves to even), 1.5 to 2.
    const Case cases[] = {
        {0.4f, 0, 0, -1, -1}, {0.5f, 0, 0, -1, -1}, {0.6f, 0, 1, 1, -1},
        {0, 0.4f, 0, -1, -1}, {9, 0.5f, 1, 9, -1},  {0.3f, 1.5f, 2, 0, 2},
    };
    for (const Case& c : cases) {
        RgbmDeepStops stops;
        stops.diveStart(c.stop1, c.stop2);
        stops.reset();
        // The getters go by this count. With 0.3 and 1.5 the count is 2, so the first stop reads
        // as its held 0; with 0.4 and 0 the count is 0 and it reads -1.
        EXPECT_EQ(stops.recordedCount(), c.count) << c.stop1 << " " << c.stop2;
        EXPECT_EQ(stops.getDeepStop1(false), c.deep1) << c.stop1 << " " << c.stop2;
        EXPECT_EQ(stops.getDeepStop2(false), c.deep2) << c.stop1 << " " << c.stop2;
        // A stop held as 0 m flags no sample near the surface.
        if (c.count == 0) {
            EXPECT_EQ(stops.sampleStep(0.3f, 0, false), 1);
        }
    }
}

// The sixth value, 16, is still deeper than 12 m, so the depth rule would not end the list here;
// the limit of five entries does.
TEST(RgbmDeepStopsTest, AbsurdMeanDepthFillsTheListButNeverPastIt) {
    RgbmDeepStops stops;
    stops.diveStart(0, 0);
    stops.reset();
    stops.sampleStep(999.9f, 0, true);  // 500, 250, 125, 62, 31, 16 ...
    EXPECT_EQ(stops.plannerCount(), 5);
    EXPECT_EQ(stops.getDeepStop1(true), 500);
    EXPECT_EQ(stops.getDeepStop2(true), 250);
}

}  // namespace
