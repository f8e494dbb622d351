/*
 * Drives TarselScreen in its plain and Brevan variants with made-up dives and reads back the
 * captions, visibility and pictures of named elements. A test sets up the environment before the
 * screen, attaches a profile where one is needed, then moves to a step or presses a button. Step
 * values come from the fake profile, while free dives also read the dive's own samples. The table
 * checks single steps on fresh screens; the tests after it cover what carries over between steps,
 * dives, button presses and locales.
 */
#include "FakeProfile.h"
#include "display/TarselScreen.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
const ElementState& el(const DisplayScreen& s, const char* name) { return s.state().at(QLatin1String(name)); }
QString cap(const DisplayScreen& s, const char* name) { return el(s, name).caption; }
bool vis(const DisplayScreen& s, const char* name) { return el(s, name).visible; }

constexpr int32_t kFreeDive = 2, kGauge = 3;

// One edge case: the dive, the profile's values at the step, and what the screen shows.
struct Case {
    const char* what;
    // Filled by position: the first value is the mode, the second marks a stop dive, the fourth is
    // the altitude class, the fifth the temperature in Celsius and the seventh the number of
    // samples.
    DiveSpec dive;
    int16_t unit;
    StepValues values;
    int16_t step;
    std::vector<std::pair<const char*, const char*>> captions;
    std::vector<std::pair<const char*, bool>> visible;
    // The initializer matters: a row that leaves this out gets -1, where plain aggregate
    // initialization would give 0.
    int16_t deepStop1 = -1;
    // The first number is the sample's index: {2, 3, 0, 0} puts vRis 3 at step 2, which the free
    // dive row expects as "n°3".
    std::vector<std::tuple<int16_t, int16_t, int16_t, int16_t>> samples = {};  // vRis, decoStop, deco at step
};

class TarselCases : public ::testing::TestWithParam<Case> {};

// Each row runs on both variants with the same expectations, so a row may name only what they
// share. Environment, dive and screen are new in each pass, and elements a row does not name go
// unchecked.
TEST_P(TarselCases, ShowsTheSample) {
    const Case& c = GetParam();
    for (const bool brevan : {false, true}) {
        ScreenEnvironment env(brevan ? dcTarselBrevan : dcTARSEL, c.unit);
        DivePtr dive = makeDive(c.dive);
        for (const auto& [i, vRis, decoStop, deco] : c.samples) dive->setSample(i, 0, vRis, decoStop, deco);
        TarselScreen screen(brevan);
        screen.addProfile(makeProfile(dive, {{c.step, c.values}}, c.deepStop1));
        screen.updateDisplay(c.step);
        for (const auto& [name, text] : c.captions)
            EXPECT_EQ(cap(screen, name), QString::fromUtf8(text)) << c.what << " " << name;
        for (const auto& [name, shown] : c.visible) EXPECT_EQ(vis(screen, name), shown) << c.what << " " << name;
        EXPECT_TRUE(screen.state().unknownNames().isEmpty()) << screen.state().unknownNames().join(',').toStdString();
    }
}

StepValues at(float depth, int16_t noDec = 0) {
    StepValues v;
    v.depth = depth;
    v.noDecTime = noDec;
    return v;
}
// Uses the stop index as the flag too, so a nonzero tappa puts the step in decompression. Index 2
// stands for the stop shown as "06" in metres and "20" in feet.
StepValues deco(int16_t tappa, float depth, int16_t decoTime = 3, int16_t ascent = 7) {
    StepValues v;
    v.decoFlag = tappa;
    v.tappa = tappa;
    v.depth = depth;
    v.decoTime = decoTime;
    v.ascentTime = ascent;
    return v;
}
// Only the rate code is set. The rows expect 12 for codes 5 and 4, 8 for 3, 5 for 2 and 3 for 1;
// codes outside 1 to 5 (6, -1, 255) must blank both the icon and the number.
StepValues withRate(int16_t code) {
    StepValues v;
    v.velocity = code;
    return v;
}
StepValues withSafety(int16_t minutes) {
    StepValues v;
    v.depth = 5;
    v.safetyTime = minutes;
    return v;
}
// A decompression step with verticalDeep at 0. The row must also pass deepStop1, as the depth
// shown is taken from there: 15 gives "15" in metres and "50" in feet, not the "06" of stop index
// 2.
StepValues withDeep(int16_t tappa) {
    StepValues v = deco(tappa, 15);
    v.verticalDeep = 0;
    return v;
}

const int16_t M = Internationalization::STANDARD, I = Internationalization::IMPERIAL;

// A step lasts 20 seconds: step 4 is 80 s, shown as 1 minute, and gauge step 7 is 140 s, shown as
// "02" and "20". Times above two digits stop at 99, as 120 does. Around the 6 m stop both
// triangles show from 5.5 to 6.5, edges included; 5.4 leaves only the down one and 6.6 only the up
// one. Depth 123.4 loses its tenths and becomes "123.0". The temperature -40 is equal on both
// scales, so its row pins the sign and the unit mark.
INSTANTIATE_TEST_SUITE_P(Tarsel, TarselCases, ::testing::Values(
    Case{"surface before the dive", {}, M, {}, 0,
         {{"lblDigitDiveTime", "0"}, {"lblDigitDepth", "00.0"}, {"lblDigitAscTime(0)", "00"}}, {{"lblDigitDepth", true}}},
    Case{"no-decompression time 5", {}, M, at(12.34f, 5), 4,
         {{"lblDigitAscTime(0)", "05"}, {"lblDigitDepth", "12.3"}, {"lblDigitDiveTime", "1"}, {"lblDigitAscTime(1)", "24°C"}},
         {{"lblNODEC(0)", true}, {"lblMin", true}, {"lblDigitDeco", false}, {"lblDigitDeepStop", false}, {"lblASCTIME", false}}},
    Case{"decompression time 120", {}, M, deco(2, 6, 120), 5,
         {{"lblDigitAscTime(0)", "99"}, {"lblDigitDeco", "06"}, {"lblDigitAscTime(1)", "07"}},
         {{"lblSelMeter(0)", true}, {"lblDECO(0)", true}, {"lblASCTIME", true}, {"lblNODEC(0)", false}}},
    Case{"stop index 2 imperial", {}, I, deco(2, 6), 5, {{"lblDigitDeco", "20"}},
         {{"lblSelFeet(0)", true}, {"lblSelMeter(0)", false}, {"lblSelFeet(1)", true}}},
    Case{"shallower than the stop", {}, M, deco(2, 5.4f), 5, {}, {{"imageTriangleDown", true}, {"imageTriangleUp", false}}},
    Case{"at the stop's upper edge", {}, M, deco(2, 5.5f), 5, {}, {{"imageTriangleDown", true}, {"imageTriangleUp", true}}},
    Case{"at the stop's lower edge", {}, M, deco(2, 6.5f), 5, {}, {{"imageTriangleDown", true}, {"imageTriangleUp", true}}},
    Case{"deeper than the stop", {}, M, deco(2, 6.6f), 5, {}, {{"imageTriangleDown", false}, {"imageTriangleUp", true}}},
    Case{"gauge dive at step 7", {kGauge}, M, {}, 7, {{"lblDigitDeco", "02"}, {"lblDigitAscTime(0)", "20"}},
         {{"lblDigitDeco", true}, {"lbl_DiveTime", false}, {"lblDigitDiveTime", false}}},
    Case{"gauge dive starts with bt", {kGauge}, M, {}, -1, {{"lblDigitAscTime(0)", "bt"}, {"lblDigitAscTime(1)", "bt"}}, {}},
    Case{"depth 123.4", {}, M, at(123.4f), 3, {{"lblDigitDepth", "123.0"}}, {}},
    Case{"rate code 5", {}, M, withRate(5), 3, {{"lblVelMaxIcon", "_"}, {"lblVelMaxDepth", "12"}}, {}},
    Case{"rate code 4", {}, M, withRate(4), 3, {{"lblVelMaxIcon", "_"}, {"lblVelMaxDepth", "12"}}, {}},
    Case{"rate code 3", {}, M, withRate(3), 3, {{"lblVelMaxIcon", "-"}, {"lblVelMaxDepth", "8"}}, {}},
    Case{"rate code 2", {}, M, withRate(2), 3, {{"lblVelMaxIcon", ";"}, {"lblVelMaxDepth", "5"}}, {}},
    Case{"rate code 1", {}, M, withRate(1), 3, {{"lblVelMaxIcon", ""}, {"lblVelMaxDepth", "3"}}, {}},
    Case{"rate code 6", {}, M, withRate(6), 3, {{"lblVelMaxIcon", ""}, {"lblVelMaxDepth", ""}}, {}},
    Case{"rate code -1", {}, M, withRate(-1), 3, {{"lblVelMaxIcon", ""}, {"lblVelMaxDepth", ""}}, {}},
    Case{"rate code 255", {}, M, withRate(255), 3, {{"lblVelMaxIcon", ""}, {"lblVelMaxDepth", ""}}, {}},
    Case{"stop dive", {0, 1}, M, at(10, 30), 6, {{"lblDigitDeco", "st"}, {"lblDigitCNSLimit", "op"}},
         {{"lblDigitDeco", true}, {"lblDigitDiveTime", false}, {"lblDigitAscTime(0)", false}, {"lblDigitAscTime(1)", false},
          {"lblNODEC(0)", false}}},
    Case{"free dive at the surface", {kFreeDive}, M, at(0), 2, {{"lblDigitAscTime(1)", "n°3"}, {"lblVelMaxIcon", ""}},
         {{"lblDigitDeco", true}, {"lblDigitAscTime(1)", true}, {"lblASCTIME", false}}, -1, {{2, 3, 0, 0}}},
    Case{"safety stop", {}, M, withSafety(3), 8, {{"lblDigitAscTime(0)", "3"}, {"lblDigitDeepStop", "SAFESTOP"}},
         {{"lblDigitDeepStop", true}, {"lblDigitAscTime(1)", false}, {"lbl_DiveTime", false}, {"lblNODEC(0)", false}}},
    Case{"deep stop in decompression", {}, M, withDeep(2), 8,
         {{"lblDigitDeepStop", "DEEPSTOP"}, {"lblDigitDeco", "15"}, {"lblDigitAscTime(0)", "1"}},
         {{"lblDigitDeepStop", true}, {"lblASCTIME", false}, {"lblDigitDeco", true}}, 15},
    Case{"deep stop depth in feet", {}, I, withDeep(2), 8, {{"lblDigitDeco", "50"}}, {{"lblSelFeet(0)", true}}, 15},
    Case{"temperature -40 in Fahrenheit", {0, 0, 0, 0, -40}, I, at(3), 3, {{"lblDigitTemp", "-40°F"}}, {}},
    Case{"nitrox without decompression", {1}, M, [] { StepValues v = at(10, 20); v.cns = 15; return v; }(), 3,
         {{"lblDigitAscTime(1)", "32"}, {"lblDigitDiveTime", "15  "}},
         {{"lblO2", true}, {"lblCNSO2", true}, {"lbl_DiveTime", false}, {"lblNitrox(0)", true}}}));

// Under water the label that holds the dive number at the surface shows the temperature instead,
// so its alignment is checked with its text. The dive time caption must be empty, since minutes
// and seconds move to two other labels.
TEST(TarselScreen, FreeDiveUnderWaterShowsTheTemperatureRightAligned) {
    ScreenEnvironment env(dcTARSEL);
    DivePtr dive = makeDive({kFreeDive});
    // On this variant 130 is whole seconds, shown as 02 and 10, and 123 is the greatest depth in
    // tenths of a metre, shown as 12.3.
    dive->setSample(4, 0, 1, 130, 123);
    TarselScreen screen;
    screen.addProfile(makeProfile(dive, {{4, at(8)}}));
    screen.updateDisplay(4);
    EXPECT_EQ(cap(screen, "lblDigitAscTime(1)"), QStringLiteral("24°C"));
    EXPECT_EQ(el(screen, "lblDigitAscTime(1)").alignment, Alignment::Right);
    EXPECT_EQ(cap(screen, "lblDigitDeco"), QStringLiteral("02"));
    EXPECT_EQ(cap(screen, "lblDigitAscTime(0)"), QStringLiteral("10"));
    EXPECT_EQ(cap(screen, "lblDigitMaxDepth"), QStringLiteral("12.3"));
    EXPECT_EQ(cap(screen, "lblDigitDiveTime"), QString());
}

TEST(TarselScreen, FreeDiveTimeIsTheSameInBothUnitSystems) {
    for (const int16_t unit : {Internationalization::STANDARD, Internationalization::IMPERIAL}) {
        ScreenEnvironment env(dcTARSEL, unit);
        DivePtr dive = makeDive({kFreeDive});
        dive->setSample(4, 0, 1, 130, 0);
        TarselScreen screen;
        screen.addProfile(makeProfile(dive, {{4, at(8)}}));
        screen.updateDisplay(4);
        EXPECT_EQ(cap(screen, "lblDigitDeco"), QStringLiteral("02"));
        EXPECT_EQ(cap(screen, "lblDigitAscTime(0)"), QStringLiteral("10"));
    }
}

// Here the same sample field counts quarter seconds: 236 / 4 is 59 s, 240 / 4 rolls over to 01:00,
// and 24000 / 4 is 6000 s, so minutes may take three digits. The remainder is dropped, which makes
// 7 show as 1 s.
TEST(TarselBrevanScreen, FreeDiveCounterIsInQuarterSeconds) {
    const std::vector<std::tuple<int16_t, const char*, const char*>> cases{
        {4, "00", "01"}, {236, "00", "59"}, {240, "01", "00"}, {24000, "100", "00"}, {7, "00", "01"}};
    for (const int16_t unit : {Internationalization::STANDARD, Internationalization::IMPERIAL}) {
        ScreenEnvironment env(dcTarselBrevan, unit);
        for (const auto& [counter, minutes, seconds] : cases) {
            DivePtr dive = makeDive({kFreeDive});
            dive->setSample(3, 0, 0, counter, 0);
            TarselScreen screen(true);
            screen.addProfile(makeProfile(dive, {{3, at(5)}}));
            screen.updateDisplay(3);
            EXPECT_EQ(cap(screen, "lblDigitDeco"), QLatin1String(minutes)) << counter;
            EXPECT_EQ(cap(screen, "lblDigitAscTime(0)"), QLatin1String(seconds)) << counter;
            // Going back to step 0 must clear the time, not keep the last sample's counter.
            screen.updateDisplay(0);
            EXPECT_EQ(cap(screen, "lblDigitDeco"), QStringLiteral("00"));
            EXPECT_EQ(cap(screen, "lblDigitAscTime(0)"), QStringLiteral("00"));
        }
    }
}

TEST(TarselBrevanScreen, ShowsItsModelCaptionInWhite) {
    ScreenEnvironment env(dcTarselBrevan);
    TarselScreen screen(true);
    const ElementLayout* caption = screen.state().layout().find(QStringLiteral("lbl_Dive"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->caption, QStringLiteral("Brevan"));
    EXPECT_EQ(caption->foreColor, 0xFFFFFF);
    EXPECT_TRUE(vis(screen, "lbl_Dive"));
    EXPECT_LT(caption->left + caption->width, 3975);
}

TEST(TarselScreen, TopButtonTwiceReturnsToTheDepth) {
    ScreenEnvironment env(dcTARSEL);
    TarselScreen screen;
    // The greatest depth differs from the current 12, so the caption proves which of the two
    // values the button brings up.
    StepValues v = at(12);
    v.maxDepth = 20;
    screen.addProfile(makeProfile(makeDive({}), {{3, v}}));
    screen.updateDisplay(3);
    screen.imgTopRedButton_Click();
    EXPECT_TRUE(vis(screen, "lblDigitMaxDepth"));
    EXPECT_FALSE(vis(screen, "lblDigitDepth"));
    EXPECT_EQ(cap(screen, "lblDigitMaxDepth"), QStringLiteral("20.0"));
    EXPECT_EQ(el(screen, "imgTopRedButton").picture, TarselScreen::kTopPressed);
    screen.imgTopRedButton_Click();
    EXPECT_FALSE(vis(screen, "lblDigitMaxDepth"));
    EXPECT_TRUE(vis(screen, "lblDigitDepth"));
    EXPECT_EQ(el(screen, "imgTopRedButton").picture, designPicture::None);
}

// The button is down when the second dive arrives. If its state survived, the next click would
// release it and hide the greatest depth, so the last check needs the reset in addProfile.
TEST(TarselScreen, AttachingAnotherDiveReleasesTheTopButton) {
    ScreenEnvironment env(dcTARSEL);
    TarselScreen screen;
    screen.addProfile(makeProfile(makeDive({})));
    screen.imgTopRedButton_Click();
    screen.addProfile(makeProfile(makeDive({})));
    EXPECT_FALSE(screen.topButtonOn());
    EXPECT_TRUE(vis(screen, "lblDigitDepth"));
    screen.imgTopRedButton_Click();
    EXPECT_TRUE(vis(screen, "lblDigitMaxDepth"));
}

TEST(TarselScreen, BottomButtonDoesNothingOnNitroxFreeOrGaugeDives) {
    ScreenEnvironment env(dcTARSEL);
    for (const int32_t mode : {1, kFreeDive, kGauge}) {
        TarselScreen screen;
        screen.addProfile(makeProfile(makeDive({mode})));
        screen.updateDisplay(1);
        // A copy, taken after the step is drawn, so that any later difference can come only from
        // the click.
        const ScreenState before = screen.state();
        screen.imgBottomRedButton_Click();
        EXPECT_FALSE(screen.bottomButtonOn()) << mode;
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before.at(i), screen.state().at(i)) << mode;
    }
}

TEST(TarselScreen, BottomButtonWithoutProfileChangesNothing) {
    ScreenEnvironment env(dcTARSEL);
    TarselScreen screen;
    screen.imgBottomRedButton_Click();
    // Whether the button is down is told by this flag, not by the picture, which looks pressed
    // here although the button is off.
    EXPECT_FALSE(screen.bottomButtonOn());
    EXPECT_EQ(el(screen, "imgBottomRedButton").picture, TarselScreen::kBottomPressed);  // the layout's look
}

TEST(TarselScreen, BottomButtonIsRefusedAtADeepStopAndWorksAfterReset) {
    ScreenEnvironment env(dcTARSEL);
    TarselScreen screen;
    screen.addProfile(makeProfile(makeDive({}), {{5, withDeep(2)}}, 15));
    screen.updateDisplay(5);
    screen.imgBottomRedButton_Click();
    EXPECT_FALSE(screen.bottomButtonOn());
    // Resetting goes back to step 0, which has no deep stop, so the same click is now accepted and
    // puts the temperature in place of the dive time.
    screen.resetDisplay();
    EXPECT_EQ(screen.lastStep(), 0);
    screen.imgBottomRedButton_Click();
    EXPECT_TRUE(screen.bottomButtonOn());
    EXPECT_TRUE(vis(screen, "lblDigitTemp"));
    EXPECT_FALSE(vis(screen, "lblDigitDiveTime"));
    EXPECT_EQ(el(screen, "imgBottomRedButton").picture, TarselScreen::kBottomPressed);
}

TEST(TarselScreen, BottomButtonIsRefusedWhileTheBannerShows) {
    ScreenEnvironment env(dcTARSEL);
    TarselScreen screen;
    screen.addProfile(makeProfile(makeDive({}), {{8, withSafety(2)}}));
    screen.updateDisplay(8);
    // Without the banner on screen the refusal below would prove nothing, hence the ASSERT.
    ASSERT_TRUE(vis(screen, "lblDigitDeepStop"));
    screen.imgBottomRedButton_Click();
    EXPECT_FALSE(screen.bottomButtonOn());
    EXPECT_FALSE(vis(screen, "lblDigitTemp"));
}

// The button goes down at step 7, stays down while the step 8 banner hides the temperature, and
// still counts at step 9. Leaving the banner must therefore restore the temperature view and not
// the dive time that an unpressed button would give.
TEST(TarselScreen, LeavingTheBannerWithTheBottomButtonDownBringsBackTheTemperature) {
    ScreenEnvironment env(dcTARSEL);
    TarselScreen screen;
    screen.addProfile(makeProfile(makeDive({}), {{7, at(6, 40)}, {8, withSafety(2)}, {9, at(4, 50)}}));
    screen.updateDisplay(7);
    screen.imgBottomRedButton_Click();
    ASSERT_TRUE(screen.bottomButtonOn());
    screen.updateDisplay(8);
    EXPECT_FALSE(vis(screen, "lblDigitTemp"));
    screen.updateDisplay(9);
    EXPECT_TRUE(vis(screen, "lblDigitTemp"));
    EXPECT_FALSE(vis(screen, "lblDigitDiveTime"));
    EXPECT_FALSE(vis(screen, "lbl_DiveTime"));
    EXPECT_EQ(cap(screen, "lblDigitTemp"), QStringLiteral("24°C"));
}

// One screen takes three dives in turn. The marks must change in addProfile itself, as the stop
// dive is checked without a display update. The air dive then has to bring back what the stop dive
// hid, such as lblMin and the dive time.
TEST(TarselScreen, NitroxThenStopThenAirLeavesNoStaleMarks) {
    ScreenEnvironment env(dcTARSEL);
    TarselScreen screen;
    screen.addProfile(makeProfile(makeDive({1}), {{3, at(10, 20)}}));
    screen.updateDisplay(3);
    ASSERT_TRUE(vis(screen, "lblO2"));
    screen.addProfile(makeProfile(makeDive({0, 1})));
    EXPECT_FALSE(vis(screen, "lblO2"));
    EXPECT_FALSE(vis(screen, "lblNitrox(0)"));
    EXPECT_FALSE(vis(screen, "lblMin"));
    screen.addProfile(makeProfile(makeDive({0, 0, 0, 2}), {{3, at(10, 20)}}));
    screen.updateDisplay(3);
    EXPECT_FALSE(vis(screen, "lblO2"));
    EXPECT_FALSE(vis(screen, "lblCNSO2"));
    EXPECT_TRUE(vis(screen, "lblMin"));
    EXPECT_TRUE(vis(screen, "lblDigitAscTime(0)"));
    EXPECT_TRUE(vis(screen, "lblDigitDiveTime"));
    EXPECT_TRUE(vis(screen, "imageAltitude"));
    EXPECT_EQ(el(screen, "imageAltitude").picture, 7);
    // The stop dive writes "st" in this label, so an empty caption shows that nothing of it is
    // left.
    EXPECT_EQ(cap(screen, "lblDigitDeco"), QString());
}

TEST(TarselScreen, DiveOfNoKnownModeGetsTheAirMarks) {
    ScreenEnvironment env(dcTARSEL);
    TarselScreen screen;
    // A nitrox dive goes first so that its marks are there to be cleared; on a fresh screen mode 7
    // could pass by doing nothing.
    screen.addProfile(makeProfile(makeDive({1})));
    screen.addProfile(makeProfile(makeDive({7})));
    EXPECT_FALSE(vis(screen, "lblNitrox(0)"));
    EXPECT_TRUE(vis(screen, "lblMin"));
    EXPECT_TRUE(vis(screen, "lblDigitDiveTime"));
}

TEST(TarselScreen, AltitudeClassOutOfRangeKeepsThePicture) {
    ScreenEnvironment env(dcTARSEL);
    TarselScreen screen;
    screen.addProfile(makeProfile(makeDive({0, 0, 0, 7})));
    EXPECT_EQ(el(screen, "imageAltitude").picture, designPicture::None);
}

// Steps are accepted up to one past the last sample: with 10 samples step 11 still draws, while
// 12, 900 and -1 leave each element and lastStep alone. Before a profile is attached, drawing and
// resetting must change nothing either.
TEST(TarselScreen, CallsWithoutProfileOrBeyondTheDiveChangeNothing) {
    ScreenEnvironment env(dcTARSEL);
    TarselScreen screen;
    const ScreenState fresh = screen.state();
    screen.updateDisplay(3);
    screen.resetDisplay();
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(fresh.at(i), screen.state().at(i));

    screen.addProfile(makeProfile(makeDive({0, 0, 0, 0, 24, 32, 10}), {{11, at(0)}}));
    screen.updateDisplay(11);  // n + 1: the surface after the dive
    const ScreenState after = screen.state();
    for (const int16_t step : {int16_t(12), int16_t(900), int16_t(-1)}) {
        screen.updateDisplay(step);
        for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after.at(i), screen.state().at(i)) << step;
    }
    EXPECT_EQ(screen.lastStep(), 11);
}

TEST(TarselScreen, ToolTipsAreTextsNotNumbers) {
    ScreenEnvironment env(dcTARSEL);
    TarselScreen screen;
    EXPECT_EQ(el(screen, "lblDigitDepth").toolTip, QStringLiteral("Depth"));
    EXPECT_EQ(el(screen, "lblDigitDeepStop").toolTip, getString(2107));
    EXPECT_FALSE(el(screen, "lblDigitDeepStop").toolTip.isEmpty());
    for (size_t i = 0; i < screen.state().size(); ++i) {
        bool number = false;
        // toInt sets the flag only when the whole text is a number, so elements with an empty tool
        // tip pass.
        screen.state().at(i).toolTip.toInt(&number);
        EXPECT_FALSE(number) << screen.state().layout().elements[i].name.toStdString();
    }
}

TEST(TarselScreen, DepthFollowsTheUsersLocale) {
    ScreenEnvironment env(dcTARSEL);
    // A default-constructed QLocale holds the current default. That default is shared by the whole
    // process, so it must be put back at the end or later tests would format numbers differently.
    // The checks are EXPECTs, which let the test reach that line even when one fails.
    const QLocale saved;
    TarselScreen screen;
    screen.addProfile(makeProfile(makeDive({}), {{2, at(12.34f)}}));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The screen was built before the locale changed, so the comma shows that the locale is looked
    // up at each update and not kept from construction.
    screen.updateDisplay(2);
    EXPECT_EQ(cap(screen, "lblDigitDepth"), QStringLiteral("12,3"));
    screen.updateDepth(12.34f);
    EXPECT_EQ(cap(screen, "lblDigitDepth"), QStringLiteral("12,3"));
    QLocale::setDefault(QLocale::c());
    screen.updateDisplay(2);
    EXPECT_EQ(cap(screen, "lblDigitDepth"), QStringLiteral("12.3"));
    // Zero passed straight to updateDepth has its own form, "0" without a decimal, unlike the
    // "00.0" of the surface step.
    screen.updateDepth(0);
    EXPECT_EQ(cap(screen, "lblDigitDepth"), QStringLiteral("0"));
    QLocale::setDefault(saved);
}
}  // namespace
