#include "DiveProfiles.h"
#include "Profile.h"
#include "TissueBars.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(TissueBars, LoadsAreGreenUpToTheLimitRedAboveAndCutAt120) {
    // The profile window's size: 3165 x 1950, base line 400 above the bottom.
    const TissueBarsDrawing d =
        layoutTissueLoads(3165, 1950, 400, 50, 10, {100, 101, 150, 0, 120, 121, 60, 99, -5, 30});
    ASSERT_EQ(d.outcome, TissueBarsOutcome::Bars);
    EXPECT_EQ(d.base, 1550);
    EXPECT_EQ(d.scale, 12);      // (1950 - 400) \ 120
    EXPECT_EQ(d.barWidth, 237);  // (3165 - 11 x 50) \ 11
    EXPECT_EQ(d.limitLineY, 1550 - 1200);
    ASSERT_EQ(d.bars.size(), 10u);
    const struct {
        int height;
        bool red;
    } expected[] = {{1200, false}, {1212, true}, {1440, true},  {0, false}, {1440, true},
                    {1440, true},  {720, false}, {1188, false}, {0, false}, {360, false}};
    for (size_t j = 0; j < 10; ++j) {
        EXPECT_EQ(d.bars[j].rect.height(), expected[j].height) << j;
        EXPECT_EQ(d.bars[j].overLimit, expected[j].red) << j;
        EXPECT_EQ(d.bars[j].rect.left(), 200 + static_cast<int>(j) * (237 + 50)) << j;
        EXPECT_EQ(d.bars[j].rect.top() + d.bars[j].rect.height(), 1550) << "bars stand on the base line";
        EXPECT_EQ(d.bars[j].rect.width(), 237);
    }
    // With the default base line a 120 % bar reaches the top, up to the scale's rounding.
    EXPECT_LE(d.bars[2].rect.top(), 120);
    EXPECT_GE(d.bars[2].rect.top(), 0);
}

TEST(TissueBars, HostSizes) {
    const struct {
        int w, h;
        int16_t lineBase;
        int base, scale, barWidth;
    } hosts[] = {
        {3870, 1185, 200, 985, 6, 272},    // main window: base 200 above the bottom, scale still leaves 400
        {3165, 1950, 400, 1550, 12, 213},  // profile window and the floating window
        {3825, 2070, 400, 1670, 13, 268},  // planner
    };
    for (const auto& h : hosts) {
        const TissueBarsDrawing d = layoutTissueLoads(h.w, h.h, h.lineBase, 50, 11, std::vector<int16_t>(11, 50));
        EXPECT_EQ(d.base, h.base) << h.w;
        EXPECT_EQ(d.scale, h.scale) << h.w;
        EXPECT_EQ(d.barWidth, h.barWidth) << h.w;
    }
}

TEST(TissueBars, SmallOrNarrowControls) {
    // 300 twips high: a scale of 0 would draw downwards; only the background.
    EXPECT_EQ(layoutTissueLoads(3000, 300, 400, 50, 10, std::vector<int16_t>(10, 80)).outcome,
              TissueBarsOutcome::BackgroundOnly);
    EXPECT_EQ(layoutTissueLoads(3000, 519, 400, 50, 10, std::vector<int16_t>(10, 80)).outcome,
              TissueBarsOutcome::BackgroundOnly);
    EXPECT_EQ(layoutTissueLoads(3000, 520, 400, 50, 10, std::vector<int16_t>(10, 80)).outcome, TissueBarsOutcome::Bars);
    // Too narrow for bars: the 100 % line alone.
    const TissueBarsDrawing narrow = layoutTissueLoads(500, 1950, 400, 50, 10, std::vector<int16_t>(10, 80));
    EXPECT_EQ(narrow.outcome, TissueBarsOutcome::Bars);
    EXPECT_TRUE(narrow.bars.empty());
    // Fewer loads than compartments: only those drawn.
    EXPECT_EQ(layoutTissueLoads(3165, 1950, 400, 50, 10, {50, 60}).bars.size(), 2u);
}

namespace {
std::shared_ptr<Profile> computed(DivePtr dive) {
    auto profile = std::make_shared<Profile>();
    profile->setCurrentDive(std::move(dive));
    profile->compute();
    return profile;
}

// The bars of a step of the profile, at the profile window's size.
TissueBarsDrawing barsAt(const Profile& profile, int16_t step) {
    TissueBarsRequest r;
    r.width = 3165;
    r.height = 1950;
    r.profile = &profile;
    r.tissueCount = profile.getTissueNumber();
    r.step = step;
    return layoutTissueBars(r);
}
}  // namespace

TEST(TissueBars, DivesShownEmptyAndNoProfile) {
    TestEnvironment env;
    Settings::instance().setCurrentDiveComputer(128);
    const auto barsOf = [](DivePtr dive) { return barsAt(*computed(std::move(dive)), 5); };
    DivePtr scuba = diveprofiles::square(20, 10);
    const TissueBarsDrawing drawn = barsOf(scuba);
    EXPECT_EQ(drawn.outcome, TissueBarsOutcome::Bars);
    EXPECT_EQ(drawn.bars.size(), 10u);
    EXPECT_TRUE(drawn.remembersStep());

    DivePtr stop = diveprofiles::square(20, 10);
    stop->setStop(1);
    DivePtr freeDive = diveprofiles::square(20, 10);
    freeDive->setDiveMode(2);
    DivePtr gauge = diveprofiles::square(20, 10);
    gauge->setDiveMode(Settings::instance().getBottomTimeCode());
    for (const DivePtr& d : {stop, freeDive, gauge}) {
        const TissueBarsDrawing empty = barsOf(d);
        EXPECT_EQ(empty.outcome, TissueBarsOutcome::BackgroundOnly);
        EXPECT_FALSE(empty.remembersStep());
    }
    EXPECT_EQ(layoutTissueBars(TissueBarsRequest{}).outcome, TissueBarsOutcome::Nothing);

    // Step 0 of an RGBM profile: bars of height 0, only the 100 % line shows.
    for (const TissueBar& b : barsAt(*computed(scuba), 0).bars) EXPECT_EQ(b.rect.height(), 0);
}

TEST(TissueBars, TheEndOfTheDiveShowsTheLastSamplesLoads) {
    // LAST puts the chart's marker on the closing point, one past the last
    // sample; the bars stayed empty there, where the loads are highest.
    for (const int32_t code : {1, 128}) {
        TestEnvironment env;
        Settings::instance().setCurrentDiveComputer(code);
        DivePtr dive = diveprofiles::square(30, 25);
        const auto profile = computed(dive);
        const auto samples = static_cast<int16_t>(dive->getSamplesCount());
        const TissueBarsDrawing last = barsAt(*profile, samples);
        const TissueBarsDrawing end = barsAt(*profile, static_cast<int16_t>(samples + 1));
        ASSERT_EQ(end.outcome, TissueBarsOutcome::Bars) << code;
        ASSERT_EQ(end.bars.size(), last.bars.size()) << code;
        int highest = 0;
        for (size_t j = 0; j < end.bars.size(); ++j) {
            EXPECT_EQ(end.bars[j].rect, last.bars[j].rect) << code << " " << j;
            highest = std::max(highest, end.bars[j].rect.height());
        }
        EXPECT_GT(highest, 0) << code;
    }
}
