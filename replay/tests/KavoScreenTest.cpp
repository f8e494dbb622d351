/*
 * Feeds one chosen sample at a time to the Kavo and Selkor screens and compares the resulting
 * captions, visibility and pictures. Most checks are rows of a table: small builders make the
 * StepValues, and ShowsTheSample puts them under the row's step, adds the profile and updates the
 * display to that step. The separate tests cover what one row can't, mainly marks left over when a
 * second dive is added to the same screen. Others cover icons, tool tips and the locale.
 */
#include "FakeProfile.h"
#include "display/KavoScreen.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
const ElementState& el(const DisplayScreen& s, const char* name) { return s.state().at(QLatin1String(name)); }
QString cap(const DisplayScreen& s, const char* name) { return el(s, name).caption; }
bool vis(const DisplayScreen& s, const char* name) { return el(s, name).visible; }

constexpr int32_t kGauge = 2;
const int16_t M = Internationalization::STANDARD, I = Internationalization::IMPERIAL;

// Rows fill this by position and may leave out the picture. The step serves twice, as the key
// under which the values are stored and as the argument of updateDisplay, so the two can't drift
// apart.
struct Case {
    const char* what;
    int32_t code;
    DiveSpec dive;
    int16_t unit;
    StepValues values;
    int16_t step;
    std::vector<std::pair<const char*, const char*>> captions;
    std::vector<std::pair<const char*, bool>> visible;
    int picture = -1;  // imageSlow's picture, -1 unchecked
};

// SelkorScreen is handed out as a KavoScreen, so one table drives both. Their letters differ: for
// a stop dive Kavo shows "st" in lblDigitDeco and "op" in lblDigitCNSLimit, while Selkor shows
// them the other way round.
std::unique_ptr<KavoScreen> screenFor(int32_t code) {
    if (code == dcSELKOR || code == dcTesmo) return std::make_unique<SelkorScreen>();
    return std::make_unique<KavoScreen>();
}

class KavoCases : public ::testing::TestWithParam<Case> {};

TEST_P(KavoCases, ShowsTheSample) {
    const Case& c = GetParam();
    // Declared before the screen, so the code and unit are in place when it is constructed and the
    // environment outlives it.
    ScreenEnvironment env(c.code, c.unit);
    auto screen = screenFor(c.code);
    screen->addProfile(makeProfile(makeDive(c.dive), {{c.step, c.values}}));
    screen->updateDisplay(c.step);
    for (const auto& [name, text] : c.captions)
        EXPECT_EQ(cap(*screen, name), QString::fromUtf8(text)) << c.what << " " << name;
    for (const auto& [name, shown] : c.visible) EXPECT_EQ(vis(*screen, name), shown) << c.what << " " << name;
    // 0 is a real expectation, used for rates without a picture, so only a negative value skips
    // the check.
    if (c.picture >= 0) {
        EXPECT_EQ(el(*screen, "imageSlow").picture, c.picture) << c.what;
    }
    // Checked for each row, even one that lists few expectations.
    EXPECT_TRUE(screen->state().unknownNames().isEmpty()) << screen->state().unknownNames().join(',').toStdString();
}

StepValues at(float depth, int16_t noDec = 0) {
    StepValues v;
    v.depth = depth;
    v.noDecTime = noDec;
    return v;
}
// Maximum depth is cut where current depth is rounded: 9.87 gives "9.8", not "9.9". A whole number
// has no decimal, so 8 gives "8".
StepValues maxAt(float maxDepth) {
    StepValues v;
    v.maxDepth = maxDepth;
    return v;
}
// The flag and tappa get the same stop index, worth 3 metres each: index 2 is the 6 metre stop and
// index 8 the 24 metre one. Depth is separate so that rows can probe the band around the stop. At
// 5.4 only the down triangle shows, from 5.5 to 6.5 both do, and at 6.6 only the up triangle.
StepValues deco(int16_t tappa, float depth, int16_t decoTime = 3, int16_t ascent = 7) {
    StepValues v;
    v.decoFlag = v.tappa = tappa;
    v.depth = depth;
    v.decoTime = decoTime;
    v.ascentTime = ascent;
    return v;
}
// Takes its argument by value so it can wrap another builder, as in deep(deco(2, 15)). Code 4 then
// shows "st" and 1 in place of the stop depth and time, whereas codes 1 and 64 keep the normal
// figures.
StepValues deep(StepValues v) {
    v.verticalDeep = 0;
    return v;
}
// The picture runs against the code: rate 5 expects picture 1 and rate 1 expects 5. Codes outside
// that range, such as 0, 7 and 255, expect picture 0.
StepValues rate(int16_t code) {
    StepValues v;
    v.velocity = code;
    return v;
}
// The decompression flag stays 0, since a safety stop is shown on a dive without decompression.
StepValues safety(int16_t minutes) {
    StepValues v;
    v.safetyTime = minutes;
    return v;
}

// A step lasts 20 seconds, which gives the gauge rows their figures: step 4 is 80 seconds, shown
// as 1 and "20", step 5 is 1 and "40", and step 6 turns over to 2 and "00". Time digits have two
// places, so 7 minutes reads "07" and 120 is held at "99". Imperial rows start from the same
// metric stop, 6 metres becoming "20" and 18 becoming "59". Without decompression both time fields
// carry the same no-decompression minutes.
INSTANTIATE_TEST_SUITE_P(Kavo, KavoCases, ::testing::Values(
    Case{"air dive at step 0", dcKavo, {}, M, {}, 0, {{"lblDigitDiveTime", "0"}, {"lblDigitDepth", "0"}}, {{"lblDigitCNSLimit", false}}},
    Case{"gauge step 0", dcKavo, {kGauge}, M, {}, 0,
         {{"lblDigitDiveTime", "0"}, {"lblDigitCNSLimit", "00"}, {"lblDigitAscTime(0)", "bt"}, {"lblDigitAscTime(1)", "bt"}},
         {{"lblDigitCNSLimit", true}, {"lblNODEC(0)", false}, {"lblDECO(0)", false}, {"imageTriangleUp", false}}},
    Case{"gauge step 4", dcKavoRGBM, {kGauge}, M, {}, 4, {{"lblDigitDiveTime", "1"}, {"lblDigitCNSLimit", "20"}}, {}},
    Case{"gauge step 5", dcKavo, {kGauge}, M, {}, 5, {{"lblDigitDiveTime", "1"}, {"lblDigitCNSLimit", "40"}}, {}},
    Case{"gauge step 6", dcKavo, {kGauge}, M, {}, 6, {{"lblDigitDiveTime", "2"}, {"lblDigitCNSLimit", "00"}}, {}},
    Case{"stop dive", dcKavo, {0, 1}, M, at(10, 30), 6,
         {{"lblDigitDeco", "st"}, {"lblDigitCNSLimit", "op"}, {"lblDigitDiveTime", "2"}, {"lblDigitDepth", "10"}},
         {{"lblDigitAscTime(0)", false}, {"lblDigitAscTime(1)", false}, {"lblNODEC(0)", false}, {"lblDigitDeco", true}}},
    Case{"first stop index 2 metric", dcKavo, {}, M, deco(2, 6), 9, {{"lblDigitDeco", "06"}}, {{"lblSelMeter(0)", true}}},
    Case{"first stop index 2 imperial", dcKavo, {}, I, deco(2, 6), 9, {{"lblDigitDeco", "20"}}, {{"lblSelFeet(0)", true}}},
    Case{"first stop index 6 imperial", dcKavo, {}, I, deco(6, 18), 9, {{"lblDigitDeco", "59"}}, {}},
    Case{"first stop index 8", dcKavo, {}, M, deco(8, 24), 9, {{"lblDigitDeco", "24"}}, {}},
    Case{"first stop index 8 imperial", dcKavo, {}, I, deco(8, 24), 9, {{"lblDigitDeco", "79"}}, {}},
    Case{"above the stop", dcKavo, {}, M, deco(2, 5.4f), 9, {}, {{"imageTriangleDown", true}, {"imageTriangleUp", false}}},
    Case{"stop upper edge", dcKavo, {}, M, deco(2, 5.5f), 9, {}, {{"imageTriangleDown", true}, {"imageTriangleUp", true}}},
    Case{"stop lower edge", dcKavo, {}, M, deco(2, 6.5f), 9, {}, {{"imageTriangleDown", true}, {"imageTriangleUp", true}}},
    Case{"below the stop", dcKavo, {}, M, deco(2, 6.6f), 9, {}, {{"imageTriangleDown", false}, {"imageTriangleUp", true}}},
    Case{"decompression 120 minutes", dcKavo, {}, M, deco(2, 6, 120), 9, {{"lblDigitAscTime(0)", "99"}, {"lblDigitAscTime(1)", "07"}},
         {{"lblASCTIME", true}, {"lblDECO(0)", true}, {"lblDECO(1)", true}, {"lblNODEC(0)", false}}},
    Case{"decompression 7 minutes", dcKavo, {}, M, deco(2, 6, 7), 9, {{"lblDigitAscTime(0)", "07"}}, {}},
    Case{"no-decompression 5", dcKavo, {}, M, at(10, 5), 9, {{"lblDigitAscTime(0)", "05"}, {"lblDigitAscTime(1)", "05"}},
         {{"lblNODEC(0)", true}, {"lblNODEC(1)", true}, {"lblMin", true}}},
    Case{"safety stop 3", dcKavo, {}, M, safety(3), 9, {{"lblDigitAscTime(0)", "st"}, {"lblDigitDeco", "3"}},
         {{"lblNODEC(0)", false}, {"lblDigitDeco", true}}},
    Case{"code 4 deep stop in decompression", dcKavoRGBM, {}, M, deep(deco(2, 15)), 9,
         {{"lblDigitAscTime(0)", "st"}, {"lblDigitDeco", "1"}, {"lblDigitAscTime(1)", "07"}},
         {{"lblDECO(0)", true}, {"imageTriangleUp", true}}},
    Case{"code 1 has no deep stops", dcKavo, {}, M, deep(deco(2, 6)), 9, {{"lblDigitAscTime(0)", "03"}, {"lblDigitDeco", "06"}}, {}},
    Case{"depth 9.96", dcKavo, {}, M, at(9.96f), 9, {{"lblDigitDepth", "10"}}, {}},
    Case{"depth 100.25", dcKavo, {}, M, at(100.25f), 9, {{"lblDigitDepth", "100"}}, {}},
    Case{"depth 131 ft", dcKavo, {}, I, at(39.7f), 9, {{"lblDigitDepth", "131"}}, {}},
    Case{"depth 12.34", dcKavo, {}, M, at(12.34f), 9, {{"lblDigitDepth", "12.3"}}, {}},
    Case{"max depth 9.87", dcKavo, {}, M, maxAt(9.87f), 9, {{"lblDigitMaxDepth", "9.8"}}, {}},
    Case{"max depth 12.34", dcKavo, {}, M, maxAt(12.34f), 9, {{"lblDigitMaxDepth", "12.3"}}, {}},
    Case{"max depth 100.5", dcKavo, {}, M, maxAt(100.5f), 9, {{"lblDigitMaxDepth", "100"}}, {}},
    Case{"max depth 8", dcKavo, {}, M, maxAt(8), 9, {{"lblDigitMaxDepth", "8"}}, {}},
    Case{"rate 5", dcKavo, {}, M, rate(5), 9, {}, {}, 1},
    Case{"rate 1", dcKavo, {}, M, rate(1), 9, {}, {}, 5},
    Case{"rate 0", dcKavo, {}, M, rate(0), 9, {}, {}, 0},
    Case{"rate 7", dcKavo, {}, M, rate(7), 9, {}, {}, 0},
    Case{"rate 255", dcKavo, {}, M, rate(255), 9, {}, {}, 0},
    Case{"nitrox", dcKavo, {1, 0, 0, 0, 24, 36}, M, [] { StepValues v = at(10, 40); v.cns = 15; return v; }(), 9,
         {{"lblDigitNitroxMixture", "36"}, {"lblDigitCNSLimit", "15"}, {"lblDigitTemp", "24"}},
         {{"lblNitrox(0)", true}, {"lblCNSO2(0)", true}, {"lblO2(1)", true}, {"lblDigitNitroxMixture", true}}},
    Case{"fresh water imperial", dcKavo, {0, 0, 1}, I, {}, 9, {{"lblDigitTemp", "75"}},
         {{"lblFRESH(0)", true}, {"lblSALT(0)", false}, {"lblSelF", true}, {"lblSelFeet(2)", true}}},
    Case{"code 64 decompression deep sample", dcTesmo, {}, M, deep(deco(2, 6)), 9,
         {{"lblDigitDeco", "06"}, {"lblDigitAscTime(0)", "03"}}, {}},
    Case{"code 64 no-decompression deep sample", dcTesmo, {}, M, deep(at(20, 12)), 9,
         {{"lblDigitAscTime(0)", "12"}, {"lblDigitAscTime(1)", "12"}}, {{"lblNODEC(0)", true}}},
    Case{"Selkor stop dive", dcSELKOR, {0, 1}, M, {}, 3, {{"lblDigitCNSLimit", "st"}, {"lblDigitDeco", "op"}}, {}},
    Case{"Selkor gauge seconds", dcSELKOR, {kGauge}, M, {}, 4,
         {{"lblDigitCNSLimit", "20"}, {"lblDigitAscTime(0)", "bt"}, {"lblDigitAscTime(1)", "bt"}}, {}}));

// The fourth header value is the altitude, and 2 selects picture 7. Level 0 must clear the picture
// instead of leaving the last dive's. No updateDisplay is needed, because addProfile draws the
// header marks.
TEST(KavoScreen, AltitudePictures) {
    ScreenEnvironment env(dcKavo);
    KavoScreen screen;
    screen.addProfile(makeProfile(makeDive({0, 0, 0, 2})));
    EXPECT_EQ(el(screen, "imageAltitude").picture, 7);
    screen.addProfile(makeProfile(makeDive({0, 0, 0, 0})));
    EXPECT_EQ(el(screen, "imageAltitude").picture, designPicture::None);
}

// A stop dive hides the altitude picture even at level 1, so the next addProfile has to bring it
// back as well as choose picture 8 for level 3.
TEST(KavoScreen, StopDiveThenAirDiveAtAltitudeShowsTheAltitudeAgain) {
    ScreenEnvironment env(dcKavo);
    KavoScreen screen;
    screen.addProfile(makeProfile(makeDive({0, 1, 0, 1})));
    EXPECT_FALSE(vis(screen, "imageAltitude"));
    screen.addProfile(makeProfile(makeDive({0, 0, 0, 3}), {{4, at(10, 30)}}));
    screen.updateDisplay(4);
    EXPECT_TRUE(vis(screen, "imageAltitude"));
    EXPECT_EQ(el(screen, "imageAltitude").picture, 8);
    EXPECT_TRUE(vis(screen, "lblDigitAscTime(0)"));
    // The "st" of the stop dive must be gone; this sample has neither a stop nor decompression to
    // write over it.
    EXPECT_EQ(cap(screen, "lblDigitDeco"), QString());
}

TEST(KavoScreen, GaugeDiveAfterDecompressionShowsNoDecoWords) {
    ScreenEnvironment env(dcKavo);
    KavoScreen screen;
    screen.addProfile(makeProfile(makeDive({}), {{4, deco(2, 6)}}));
    screen.updateDisplay(4);
    // Without this the checks below could pass on a screen that had never shown the words.
    ASSERT_TRUE(vis(screen, "lblDECO(0)"));
    screen.addProfile(makeProfile(makeDive({kGauge})));
    screen.updateDisplay(4);
    for (const char* n : {"lblDECO(0)", "lblDECO(1)", "lblMin", "lblASCTIME", "imageTriangleUp", "imageTriangleDown"})
        EXPECT_FALSE(vis(screen, n)) << n;
}

// The sample has a CNS of 40 and 20 no-decompression minutes on purpose: an update that treated it
// as an air dive would overwrite "op" and show the time field again.
TEST(KavoScreen, StopDiveKeepsItsLettersThroughTheReplay) {
    ScreenEnvironment env(dcKavo);
    KavoScreen screen;
    StepValues v = at(12, 20);
    v.cns = 40;
    screen.addProfile(makeProfile(makeDive({0, 1}), {{2, v}}));
    screen.updateDisplay(2);
    EXPECT_EQ(cap(screen, "lblDigitCNSLimit"), QStringLiteral("op"));
    EXPECT_EQ(cap(screen, "lblDigitDeco"), QStringLiteral("st"));
    EXPECT_FALSE(vis(screen, "lblDigitAscTime(0)"));
}

TEST(SelkorScreen, StopDiveAfterNitroxShowsNoNitroxWords) {
    ScreenEnvironment env(dcSELKOR);
    SelkorScreen screen;
    // The nitrox words appear as soon as the dive is added, so neither dive needs a step.
    screen.addProfile(makeProfile(makeDive({1})));
    ASSERT_TRUE(vis(screen, "lblNitrox(0)"));
    screen.addProfile(makeProfile(makeDive({0, 1})));
    EXPECT_FALSE(vis(screen, "lblNitrox(0)"));
    EXPECT_FALSE(vis(screen, "lblNitrox(1)"));
}

// Tool tips are filled by the constructor; no dive has been added here.
TEST(SelkorScreen, ToolTipsInTheCurrentLanguage) {
    ScreenEnvironment env(dcSELKOR);
    SelkorScreen screen;
    EXPECT_EQ(el(screen, "lblDigitDepth").toolTip, QStringLiteral("Depth"));
    EXPECT_EQ(el(screen, "lblDigitTemp").toolTip, QStringLiteral("Min. Water Temp.:"));
}

TEST(KavoScreen, SetIconShowsTheViolationIconsAndResetKeepsThem) {
    ScreenEnvironment env(dcKavo);
    KavoScreen screen;
    // The first argument drives imageAscent and the second imageDecoStop. Zero hides an icon and
    // nonzero shows it, so the -1 used further down counts as shown.
    screen.setIcon(1, 0);
    EXPECT_TRUE(vis(screen, "imageAscent"));
    EXPECT_FALSE(vis(screen, "imageDecoStop"));
    EXPECT_EQ(el(screen, "imageAscent").toolTip, getString(2101));
    EXPECT_EQ(el(screen, "imageDecoStop").toolTip, QStringLiteral("Omitted deco stop"));
    // Adding a dive resets the display, but the icons belong to setIcon and must survive.
    screen.addProfile(makeProfile(makeDive({0, 1})));
    EXPECT_TRUE(vis(screen, "imageAscent"));
    screen.setIcon(0, -1);
    EXPECT_FALSE(vis(screen, "imageAscent"));
    EXPECT_TRUE(vis(screen, "imageDecoStop"));
}

TEST(KavoScreen, MaxDepthFollowsTheUsersLocale) {
    ScreenEnvironment env(dcKavo);
    // A default-constructed QLocale copies the current default. That default is shared by the
    // whole process, so it has to be put back for later tests; the checks use EXPECT because a
    // failed ASSERT would return before the restore.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    KavoScreen screen;
    StepValues v = at(12.34f);
    v.maxDepth = 100.5f;
    screen.addProfile(makeProfile(makeDive({}), {{2, v}}));
    screen.updateDisplay(2);
    EXPECT_EQ(cap(screen, "lblDigitDepth"), QStringLiteral("12,3"));
    // At 100 metres or more there is no decimal part, so no comma appears either.
    EXPECT_EQ(cap(screen, "lblDigitMaxDepth"), QStringLiteral("100"));
    QLocale::setDefault(saved);
}
}  // namespace

// Mode 5 is none of the known modes. A nitrox dive goes first so that its marks are there to be
// removed; a screen that ignored the unknown mode would keep them.
TEST(KavoScreen, DiveOfNoKnownModeGetsTheAirMarks) {
    for (const int32_t code : {dcKavo, dcSELKOR}) {
        // Made anew in each pass, so the second code doesn't start from the first one's settings.
        ScreenEnvironment env(code);
        auto screen = screenFor(code);
        screen->addProfile(makeProfile(makeDive({1})));
        ASSERT_TRUE(vis(*screen, "lblNitrox(0)"));
        screen->addProfile(makeProfile(makeDive({5})));
        EXPECT_FALSE(vis(*screen, "lblNitrox(0)")) << code;
        EXPECT_FALSE(vis(*screen, "lblDigitNitroxMixture")) << code;
        EXPECT_FALSE(vis(*screen, "lblDigitCNSLimit")) << code;
        EXPECT_TRUE(vis(*screen, "lblMaxDepth")) << code;
    }
}
