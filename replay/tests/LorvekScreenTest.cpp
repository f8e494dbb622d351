/*
 * Drives LorvekScreen with single canned samples under two computer codes and compares its
 * captions, marks and pictures with fixed expectations. Table rows pass through ShowsTheSample,
 * which stores a row's values under its step, adds the profile and then updates the display. The
 * separate tests need more than one action on a screen: setting icons around a reset, replacing
 * one dive with another, and stepping through a gauge dive.
 */
#include "FakeProfile.h"
#include "display/LorvekScreen.h"

#include <gtest/gtest.h>

namespace {
const ElementState& el(const DisplayScreen& s, const char* name) { return s.state().at(QLatin1String(name)); }
QString cap(const DisplayScreen& s, const char* name) { return el(s, name).caption; }
bool vis(const DisplayScreen& s, const char* name) { return el(s, name).visible; }

constexpr int32_t kGauge = 2;
const int16_t M = Internationalization::STANDARD, I = Internationalization::IMPERIAL;

// Rows fill this by position. A picture left at -1 is not compared, while 0 is a real expectation.
struct Case {
    const char* what;
    int32_t code;
    DiveSpec dive;
    int16_t unit;
    StepValues values;
    int16_t step;
    std::vector<std::pair<const char*, const char*>> captions;
    std::vector<std::pair<const char*, bool>> visible;
    int picture = -1;
};

class LorvekCases : public ::testing::TestWithParam<Case> {};

TEST_P(LorvekCases, ShowsTheSample) {
    const Case& c = GetParam();
    ScreenEnvironment env(c.code, c.unit);
    LorvekScreen screen;
    // Values are stored under the very step shown below; under another key the screen would read
    // defaults.
    screen.addProfile(makeProfile(makeDive(c.dive), {{c.step, c.values}}));
    screen.updateDisplay(c.step);
    for (const auto& [name, text] : c.captions)
        EXPECT_EQ(cap(screen, name), QString::fromUtf8(text)) << c.what << " " << name;
    for (const auto& [name, shown] : c.visible) EXPECT_EQ(vis(screen, name), shown) << c.what << " " << name;
    if (c.picture >= 0) {
        EXPECT_EQ(el(screen, "imageSlow").picture, c.picture) << c.what;
    }
    EXPECT_TRUE(screen.state().unknownNames().isEmpty()) << screen.state().unknownNames().join(',').toStdString();
}

// The maximum is cut to a tenth, not rounded: 9.87 gives "9.8" and 10.25 gives "10.2". Below 1 the
// leading zero is dropped, so 0.5 gives ".5", and 100.5 loses its decimal.
StepValues maxAt(float v) {
    StepValues s;
    s.maxDepth = v;
    return s;
}
// Pictures run from 12 for rate 5 up to 16 for rate 1, which is 17 minus the code. Codes 0, 6 and
// 7 expect picture 0.
StepValues rate(int16_t code) {
    StepValues s;
    s.velocity = code;
    return s;
}
// Places the diver exactly at the stop, 3 metres for each index: index 3 is 9 metres, shown as
// "09" or as "30" in feet. A time of 150 minutes is held at "99".
StepValues deco(int16_t tappa, int16_t decoTime) {
    StepValues s;
    s.decoFlag = s.tappa = tappa;
    s.depth = 3.0f * tappa;
    s.decoTime = decoTime;
    s.ascentTime = 12;
    return s;
}
// A deep sample replaces the stop depth with "st" and the time with 1, with or without
// decompression, and hides the depth unit. In decompression the ascent time of 12 stays visible.
StepValues deep(StepValues s) {
    s.verticalDeep = 0;
    return s;
}
// Pressure is given in bar. The imperial row converts it, 200 * 14.5 = 2900, but expects the
// consumption of 18 unchanged.
StepValues tank(int16_t pressure, int16_t consumption) {
    StepValues s;
    s.tankPressure = pressure;
    s.consumption = consumption;
    return s;
}

// For a safety stop this screen puts "st" in lblDigitDeco and the minutes in lblDigitAscTime(0),
// the reverse of Kavo. The gauge row's step 7 is 140 seconds at 20 a step, hence 2 and "20". Tank
// volume depends on the stored measure, not the display unit: 125 with measure 0 shows as 12
// litres, 80 with measure 1 stays 80 cubic feet. The stop dive carries a CNS of 30 to prove that
// its digits stay blank.
INSTANTIATE_TEST_SUITE_P(Lorvek, LorvekCases, ::testing::Values(
    Case{"rate 5", dcLORVEK, {}, M, rate(5), 3, {}, {}, 12},
    Case{"rate 1", dcLORVEK, {}, M, rate(1), 3, {}, {}, 16},
    Case{"rate 0", dcLORVEK, {}, M, rate(0), 3, {}, {}, 0},
    Case{"rate 7", dcLORVEK, {}, M, rate(7), 3, {}, {}, 0},
    Case{"rate 6", dcLORVEK, {}, M, rate(6), 3, {}, {}, 0},
    Case{"max depth 9.87", dcLORVEK, {}, M, maxAt(9.87f), 3, {{"lblDigitMaxDepth", "9.8"}}, {}},
    Case{"max depth 10.25", dcLORVEK, {}, M, maxAt(10.25f), 3, {{"lblDigitMaxDepth", "10.2"}}, {}},
    Case{"max depth 100.5", dcLORVEK, {}, M, maxAt(100.5f), 3, {{"lblDigitMaxDepth", "100"}}, {}},
    Case{"max depth 12", dcLORVEK, {}, M, maxAt(12), 3, {{"lblDigitMaxDepth", "12"}}, {}},
    Case{"max depth 0.5", dcLORVEK, {}, M, maxAt(0.5f), 3, {{"lblDigitMaxDepth", ".5"}}, {}},
    Case{"safety stop 3", dcLORVEK, {}, M, [] { StepValues s; s.safetyTime = 3; return s; }(), 3,
         {{"lblDigitDeco", "st"}, {"lblDigitAscTime(0)", "3"}},
         {{"lblSelMeter(0)", false}, {"lblDigitAscTime(1)", false}, {"lblNODEC(0)", false}, {"lblDigitDeco", true}}},
    Case{"deep stop without decompression", dcSelkorAir, {}, M, deep([] { StepValues s; s.noDecTime = 20; return s; }()), 3,
         {{"lblDigitDeco", "st"}, {"lblDigitAscTime(0)", "1"}}, {{"lblNODEC(0)", false}}},
    Case{"deep stop in decompression", dcLORVEK, {}, M, deep(deco(3, 20)), 3,
         {{"lblDigitDeco", "st"}, {"lblDigitAscTime(0)", "1"}, {"lblDigitAscTime(1)", "12"}},
         {{"lblDigitAscTime(1)", true}, {"lblASCTIME", true}, {"lblSelMeter(0)", false}}},
    Case{"decompression 150 metric", dcLORVEK, {}, M, deco(3, 150), 3, {{"lblDigitDeco", "09"}, {"lblDigitAscTime(0)", "99"}},
         {{"lblSelMeter(0)", true}, {"lblDECO(0)", true}}},
    Case{"decompression 150 imperial", dcLORVEK, {}, I, deco(3, 150), 3, {{"lblDigitDeco", "30"}, {"lblDigitAscTime(0)", "99"}},
         {{"lblSelFeet(0)", true}}},
    Case{"tank 200 bar", dcLORVEK, {}, M, tank(200, 18), 3, {{"lblDigitTankPressure", "200"}, {"lblDigitConsuption", "18"}},
         {{"lblBAR", true}, {"lblPSI", false}}},
    Case{"tank 200 bar in psi", dcLORVEK, {}, I, tank(200, 18), 3, {{"lblDigitTankPressure", "2900"}, {"lblDigitConsuption", "18"}},
         {{"lblBAR", false}, {"lblPSI", true}}},
    Case{"tank volume in litres", dcLORVEK, {0, 0, 0, 0, 24, 32, 10, 125, 0}, M, {}, 3, {{"lblDigitTankVolume", "12"}},
         {{"lblLITERS", true}, {"lblCUFT", false}}},
    Case{"tank volume in cubic feet as stored", dcLORVEK, {0, 0, 0, 0, 24, 32, 10, 80, 1}, M, {}, 3,
         {{"lblDigitTankVolume", "80"}}, {{"lblLITERS", false}, {"lblCUFT", true}}},
    Case{"gauge dive", dcLORVEK, {kGauge}, M, {}, 7,
         {{"lblDigitAscTime(0)", "bt"}, {"lblDigitAscTime(1)", "bt"}, {"lblDigitCNSLimit", "20"}, {"lblDigitDiveTime", "2"}},
         {{"lblDigitCNSLimit", true}, {"lbl_CNS", false}, {"imageAltitude", false}}},
    Case{"stop dive", dcLORVEK, {0, 1}, M, [] { StepValues s; s.cns = 30; s.noDecTime = 40; return s; }(), 3,
         {{"lblDigitDeco", "st"}, {"lblDigitAscTime(0)", "op"}, {"lblDigitCNSLimit", ""}},
         {{"Label1", false}, {"imageAltitude", false}, {"lblDigitAscTime(0)", true}, {"lblDigitCNSLimit", true}}},
    Case{"nitrox", dcLORVEK, {1, 0, 0, 0, 24, 40}, M, [] { StepValues s; s.cns = 25; return s; }(), 3,
         {{"lblDigitCNSLimit", "25"}, {"lblDigitNitroxMixture", "40"}},
         {{"lblNitrox(0)", true}, {"lbl_CNS", true}, {"lblMin", true}}}));

TEST(LorvekScreen, SetIconMarksAndFrame) {
    ScreenEnvironment env(dcLORVEK);
    LorvekScreen screen;
    screen.setIcon(0, -1);
    EXPECT_FALSE(vis(screen, "imageAscent"));
    EXPECT_TRUE(vis(screen, "imageDecoStop"));
    // The frame comes with the decompression mark alone, and goes once both arguments are zero.
    EXPECT_TRUE(vis(screen, "shapeUBA"));
    screen.addProfile(makeProfile(makeDive({})));
    EXPECT_TRUE(vis(screen, "shapeUBA"));  // resetDisplay leaves the marks as setIcon made them
    screen.setIcon(0, 0);
    EXPECT_FALSE(vis(screen, "imageDecoStop"));
    EXPECT_FALSE(vis(screen, "shapeUBA"));
}

TEST(LorvekScreen, ResetBlanksTheTankDigitsAndBringsBackTheLegend) {
    ScreenEnvironment env(dcLORVEK);
    LorvekScreen screen;
    StepValues s = tank(180, 20);
    // Mode 1 together with stop 1, a tank volume and tank values leaves as much as possible on the
    // screen for the next dive to clear.
    screen.addProfile(makeProfile(makeDive({1, 1, 0, 0, 24, 32, 10, 150}), {{3, s}}));
    screen.updateDisplay(3);
    // The legend must really be hidden first, or its return below would prove nothing.
    ASSERT_FALSE(vis(screen, "Label1"));
    // No updateDisplay follows, so the blank digits and returned pictures can come only from
    // adding the dive.
    screen.addProfile(makeProfile(makeDive({0, 0, 0, 2})));
    for (const char* n : {"lblDigitTankPressure", "lblDigitConsuption", "lblDigitTankVolume", "lblDigitNitroxMixture"})
        EXPECT_EQ(cap(screen, n), QString()) << n;
    EXPECT_TRUE(vis(screen, "Label1"));
    EXPECT_TRUE(vis(screen, "imageAltitude"));
    EXPECT_EQ(el(screen, "imageAltitude").picture, 7);
}

TEST(LorvekScreen, GaugeDiveKeepsBtForTheWholeReplay) {
    ScreenEnvironment env(dcSelkorAir);
    LorvekScreen screen;
    screen.addProfile(makeProfile(makeDive({kGauge})));
    // Steps 0 to 11 cover four full minutes, so the letters are checked as the seconds pass
    // through 00, 20 and 40 and the minute changes. No step has values, so the model reports zero
    // times that must not replace "bt".
    for (int16_t step = 0; step <= 11; ++step) {
        screen.updateDisplay(step);
        EXPECT_EQ(cap(screen, "lblDigitAscTime(0)"), QStringLiteral("bt"));
        EXPECT_EQ(cap(screen, "lblDigitAscTime(1)"), QStringLiteral("bt"));
    }
}
}  // namespace
