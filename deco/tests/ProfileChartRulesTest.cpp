// The rules the screen's chart and the page's graph share, and the two colour
// rules side by side where screen and page differ.
#include "ProfileChartRules.h"
#include "model/Internationalization.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace profileChart;

TEST(ProfileChartRules, GridIntervalsOfScreenAndPage) {
    struct Case {
        int32_t minutes;
        bool freeDive;
        int32_t count;  // the screen's samples, the page's points
        int32_t screen;
        int32_t page;
    } cases[] = {
        {0, false, 10, 3, 3},
        {29, false, 88, 3, 3},
        {30, false, 91, 6, 6},
        {59, false, 178, 6, 6},
        {60, false, 181, 9, 9},
        {89, false, 268, 9, 9},
        {90, false, 271, 12, 12},
        {119, false, 358, 12, 12},
        {120, false, 361, 15, 15},
        {900, false, 2701, 15, 15},
        // Free dives: the screen takes a quarter of the samples, the page a
        // tenth of the points from 100 on (a fifteenth above 10000).
        {0, true, 351, 88, 35},
        {0, true, 106, 26, 11},
        {0, true, 100, 25, 10},
        {20, true, 99, 25, 3},
        {0, true, 10000, 2500, 1000},
        {0, true, 10001, 2500, 667},
        {0, true, 15000, 3750, 1000},
        {0, true, 2, 1, 3},
        {0, true, 360, 90, 36},
    };
    for (const Case& c : cases) {
        const int32_t screen = c.freeDive ? screenFreeDiveGridInterval(c.count) : gridInterval(c.minutes);
        EXPECT_EQ(screen, c.screen) << c.minutes << " " << c.count;
        EXPECT_EQ(pageGridInterval(c.minutes, c.freeDive, c.count), c.page) << c.minutes << " " << c.count;
    }
}

// A plan has no dive time until it is saved: its samples give its minutes,
// the minutes it is saved with, so its grid is the saved dive's.
TEST(ProfileChartRules, TheMinutesOfADiveWithOrWithoutADiveTime) {
    const struct {
        int32_t diveTime, samples, minutes;
    } cases[] = {{47, 300, 47}, {5000, 1, 5000}, {0, 0, 0},     {0, 1, 1},
                 {0, 3, 1},     {0, 4, 2},       {0, 363, 121}, {0, 900, 300}};
    for (const auto& c : cases)
        EXPECT_EQ(diveMinutes(c.diveTime, c.samples), c.minutes) << c.diveTime << " " << c.samples;
}

TEST(ProfileChartRules, TimeLabelsUnderEveryFifthLineOrEveryLineOfAFreeDive) {
    EXPECT_TRUE(hasTimeLabel(30, 6, false));
    EXPECT_FALSE(hasTimeLabel(24, 6, false));
    EXPECT_FALSE(hasTimeLabel(31, 6, false));
    EXPECT_TRUE(hasTimeLabel(24, 6, true));
    EXPECT_FALSE(hasTimeLabel(25, 6, true));
    EXPECT_EQ(timeLabel(30, false, false), QStringLiteral("10"));
    EXPECT_EQ(timeLabel(90, true, true), QStringLiteral("01:30"));
    EXPECT_EQ(timeLabel(90, true, false), QStringLiteral("06:00"));
    EXPECT_EQ(timeLabel(6000, true, true), QStringLiteral("100:00"));
}

TEST(ProfileChartRules, ColourOfASegmentOnScreenAndOnThePage) {
    constexpr auto none = std::nullopt;
    struct Case {
        const char* dive;
        bool scuba;  // the screen: neither free, gauge nor stop
        bool plain;  // the page: neither stop nor gauge
        bool freeDive;
        int32_t sample;
        int16_t deco;
        int16_t ascent;
        ColourSlot screen;
        std::optional<ColourSlot> page;
    } cases[] = {
        {"scuba", true, true, false, 10, 0, 0, Normal, Normal},
        {"scuba", true, true, false, 10, 2, 4, Decompression, Decompression},
        {"scuba", true, true, false, 10, 0, 5, AscentViolation, AscentViolation},
        {"scuba", true, true, false, 10, 2, 5, DecompressionWithAscentViolation, DecompressionWithAscentViolation},
        // The first minute never shows a violation.
        {"scuba", true, true, false, 3, 0, 5, Normal, Normal},
        {"scuba", true, true, false, 3, 2, 5, Decompression, Decompression},
        // A stop or gauge dive: normal on the screen; on the page the colour
        // stays until the first violation, which then takes the violation colour.
        {"stop", false, false, false, 10, 2, 0, Normal, none},
        {"stop", false, false, false, 10, 2, 5, Normal, AscentViolation},
        // A free dive: normal on the screen; by decompression on the page, where
        // only a violation in decompression counts.
        {"free", false, true, true, 10, 0, 5, Normal, Normal},
        {"free", false, true, true, 10, 1, 5, Normal, DecompressionWithAscentViolation},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenColourSlot(c.scuba, c.sample, c.deco, c.ascent), c.screen) << c.dive << " " << c.sample;
        EXPECT_EQ(pageColourSlot(c.plain, c.freeDive, c.sample, c.deco, c.ascent), c.page) << c.dive << " " << c.sample;
    }
}

TEST(ProfileChartRules, ADepthLabelIsTheRowsDepthRoundedHalvesToEven) {
    TestEnvironment env;
    // A row stands for its share of the maximum depth, whatever twip it is drawn at.
    EXPECT_FLOAT_EQ(rowDepth(35, 1, ScreenDepthRows), 8.75f);
    EXPECT_FLOAT_EQ(rowDepth(35, 3, ScreenDepthRows), 26.25f);
    EXPECT_FLOAT_EQ(rowDepth(3.5f, 3, PageDepthSteps), 0.75f);
    EXPECT_EQ(rowDepth(35, 2, 0), 0.0f);
    const struct {
        float metres;
        double metric;
        double imperial;
    } cases[] = {{8.75f, 8.8, 29}, {26.25f, 26.2, 87}, {0.75f, 0.8, 2}, {0, 0, 0}, {-0.01f, 0, 0}};
    for (const auto& c : cases) {
        Internationalization::instance().setMeasureUnit(Internationalization::STANDARD);
        EXPECT_DOUBLE_EQ(depthLabelValue(c.metres), c.metric) << c.metres;
        Internationalization::instance().setMeasureUnit(Internationalization::IMPERIAL);
        EXPECT_DOUBLE_EQ(depthLabelValue(c.metres), c.imperial) << c.metres;
    }
    // No "-0" from a depth just above the surface.
    Internationalization::instance().setMeasureUnit(Internationalization::STANDARD);
    EXPECT_FALSE(std::signbit(depthLabelValue(-0.01f)));
}

TEST(ProfileChartRules, ALabelThatWouldRunPastTheBorderEndsAtItOrIsLeftOut) {
    EXPECT_EQ(labelLeft(100, 40, 200, 0), 100.0);
    EXPECT_EQ(labelLeft(160, 40, 200, 0), 160.0);
    EXPECT_EQ(labelLeft(190, 40, 200, 150), 160.0);
    EXPECT_EQ(labelLeft(190, 40, 200, 160), 160.0);
    // Moved back it would cover the label before: left out.
    EXPECT_EQ(labelLeft(190, 40, 200, 170), std::nullopt);
    // One that fits stays where it belongs, whatever came before.
    EXPECT_EQ(labelLeft(100, 40, 200, 120), 100.0);
}
