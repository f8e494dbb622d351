/*
 * Checks the chart layout by building dives, computing a profile for the selected dive computer
 * and comparing the resulting lines, texts and squares with figures worked out by hand. In each
 * test the computer is selected first, then the dive is filled in and computed, and the layout is
 * made last, because the model's results and the colours depend on what came before. Distances are
 * in twips: the plot starts 600 from the left and 300 from the top, and ends 300 short of the
 * right edge and 600 short of the bottom. On the main window's chart that leaves 6090 by 3870.
 */
#include "ChartFixtures.h"
#include "chart/ChartLayout.h"
#include "model/Settings.h"
#include "planner/PlannedDiveRow.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace chartfixtures;

namespace {

// The main window's chart.
constexpr float W = 6990, H = 4770;

// The pointers lead into the layout's own line list and keep its drawing order, so the layout must
// be a named object that outlives the result; a temporary would leave them dangling.
std::vector<const ChartLine*> linesOf(const ChartLayout& l, ChartLineKind kind) {
    std::vector<const ChartLine*> out;
    for (const ChartLine& line : l.items.lines)
        if (line.kind == kind) out.push_back(&line);
    return out;
}

// Keeps the order in which the layout emitted the texts, so comparing the lists checks the
// sequence of labels as well as their wording.
QStringList textsOf(const ChartLayout& l, ChartTextKind kind) {
    QStringList out;
    for (const ChartText& t : l.items.texts)
        if (t.kind == kind) out << t.text;
    return out;
}

// The request holds only a pointer to the profile, which must therefore live until the layout has
// been made. The defaults give a saved dive, not editable, on the main window's chart.
ChartLayout layout(const Profile& p, bool simulation = false, bool edit = false, float w = W, float h = H) {
    return layoutChart(ChartRequest{w, h, &p, simulation, edit});
}

class ChartLayoutTest : public ::testing::Test {
protected:
    // Must run before computed(): the configured code decides which model computes the profile, as
    // the deep stop test shows by computing one dive under two codes.
    void useCode(int32_t code) { Settings::instance().setCurrentDiveComputer(code); }
    TestEnvironment env;
    ScriptedMessageService boxes;
};

}  // namespace

// Eight samples give nine points in normal mode, because a return to the surface is added after
// the last sample.
TEST_F(ChartLayoutTest, AxesScalesAndPointsOfAPlainDive) {
    useCode(KavoCode);
    auto p = computed(diveOf({3, 6, 9, 12, 12, 9, 6, 3}));
    const ChartLayout l = layout(*p);
    ASSERT_TRUE(l.drawn());
    EXPECT_EQ(l.asseY, QLineF(600, 300, 600, H - 600));
    EXPECT_EQ(l.asseX, QLineF(600, H - 600, W - 300, H - 600));
    EXPECT_EQ(l.pointCount, 9);
    EXPECT_FLOAT_EQ(l.depthScale, 322.0f);  // 3870 / 12 = 322.5, halves to even
    EXPECT_FLOAT_EQ(l.timeStep, 6090.0f / 9);
    // Slot 0 is unused and point k stands in slot k + 1, point 0 being the start at the surface.
    // Nine points after it therefore need 11 slots.
    ASSERT_EQ(l.pointX.size(), 11u);
    EXPECT_EQ(l.pointX[0], 0.0f);
    EXPECT_EQ(l.pointX[1], 600.0f);
    EXPECT_EQ(l.pointY[1], 300.0f);
    EXPECT_FLOAT_EQ(l.pointY[5], 300 + 12 * 322.0f);  // point 4 is sample 4
    EXPECT_NEAR(l.pointX[10], W - 300, 0.01);
    EXPECT_EQ(l.pointY[10], 300.0f);
    // The four rows split the maximum depth into quarters: 12 m * 322 / 4 = 966 twips apart. The
    // maximum itself gets a label of its own and no row.
    EXPECT_EQ(l.depthRows, (std::array<int32_t, 4>{300, 1266, 2232, 3198}));
    EXPECT_EQ(textsOf(l, ChartTextKind::DepthLabel), (QStringList{" 0", " 3", " 6", " 9"}));
    EXPECT_EQ(textsOf(l, ChartTextKind::MaxDepthLabel), QStringList{" 12"});
    // Axes 2 pixels, white, the time axis 200 twips below the depth range.
    const auto timeAxis = linesOf(l, ChartLineKind::TimeAxis);
    ASSERT_EQ(timeAxis.size(), 1u);
    EXPECT_EQ(timeAxis[0]->from, QPointF(600, H - 400));
    EXPECT_EQ(timeAxis[0]->widthPixels, 2);
    EXPECT_EQ(timeAxis[0]->colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(linesOf(l, ChartLineKind::RightBorder)[0]->colour, (Rgb{192, 192, 192}));
    EXPECT_EQ(linesOf(l, ChartLineKind::Segment).size(), 9u);
    EXPECT_TRUE(l.items.squares.empty());
    // Labels: 8 points; the depth labels end 60 twips left of the depth axis,
    // their tops at the rows and the maximum depth's 630 above the bottom.
    for (const ChartText& t : l.items.texts) {
        EXPECT_EQ(t.pointSize, 8);
        if (t.kind == ChartTextKind::DepthLabel || t.kind == ChartTextKind::MaxDepthLabel) {
            EXPECT_EQ(t.rightEdge, 540);
        }
    }
    // The maximum depth's label is the last text emitted, so this line depends on the drawing
    // order.
    EXPECT_EQ(l.items.texts.back().topLeft.y(), H - 630);
}

// Time labels stand on each fifth grid line. At 20 seconds a sample, a grid of 6 samples is 2
// minutes, which puts the labels 10 minutes apart.
TEST_F(ChartLayoutTest, EdgeCasesOfTheDrawing) {
    useCode(KavoCode);
    struct Case {
        const char* name;
        DivePtr dive;
        int32_t points;  // n
        int32_t grid;    // g
        QStringList timeLabels;
        size_t gridLines;
    };
    // 105 samples of 20 seconds are 35 minutes, matching the dive time set below. With the surface
    // point that makes 106 points, and 106 / 6 leaves room for 17 whole grid intervals.
    std::vector<float> thirtyFive(105, 10.0f);
    DivePtr thirtyFiveMinutes = diveOf(thirtyFive);
    thirtyFiveMinutes->setDiveTime(35);
    const Case cases[] = {
        // 1 sample: point 1 halfway, point 2 on the right border; the only grid
        // line (G = 3) would fall past the border and is not drawn.
        {"one sample", diveOf({5}), 2, 3, {}, 0},
        {"35 minutes", thirtyFiveMinutes, 106, 6, {"10", "20", "30"}, 17},
    };
    for (const Case& c : cases) {
        auto p = computed(c.dive);
        const ChartLayout l = layout(*p);
        ASSERT_TRUE(l.drawn()) << c.name;
        EXPECT_EQ(l.pointCount, c.points) << c.name;
        EXPECT_EQ(l.gridInterval, c.grid) << c.name;
        EXPECT_EQ(textsOf(l, ChartTextKind::TimeLabel), c.timeLabels) << c.name;
        EXPECT_EQ(linesOf(l, ChartLineKind::TimeGrid).size(), c.gridLines) << c.name;
        // The half twip allows for float rounding in the summed or multiplied time steps; a line
        // beyond it would lie outside the plot.
        for (const ChartLine* g : linesOf(l, ChartLineKind::TimeGrid)) EXPECT_LE(g->from.x(), W - 300 + 0.5) << c.name;
    }
    // Two points share 6090 twips, so the sample stands at 600 + 3045 = 3645 and the surface point
    // on the right border at 6690.
    auto one = computed(diveOf({5}));
    const ChartLayout l = layout(*one);
    EXPECT_FLOAT_EQ(l.pointX[2], 600 + 6090.0f / 2);
    EXPECT_FLOAT_EQ(l.pointX[3], W - 300);
    EXPECT_EQ(l.pointY[3], 300.0f);
}

// The interval is counted in samples and grows by 3 at 30, 60, 90 and 120 minutes, staying at 15
// from there on. The pairs sit on both sides of each limit, so a shifted comparison fails here.
TEST_F(ChartLayoutTest, GridLinesEveryInterval) {
    useCode(RgbmCode);
    // Without a dive time the 90 samples' 30 minutes count.
    const std::pair<int16_t, int32_t> cases[] = {{0, 6},  {29, 3},  {30, 6},   {59, 6},   {60, 9},
                                                 {89, 9}, {90, 12}, {119, 12}, {120, 15}, {900, 15}};
    for (const auto& [minutes, g] : cases) {
        DivePtr dive = sawTooth(90, 20);
        dive->setDiveTime(minutes);
        auto p = computed(dive);
        EXPECT_EQ(layout(*p).gridInterval, g) << minutes;
    }
}

// The planner's dive has no dive time while it is planned; its labels stood
// every 5 minutes however long the plan grew ("95 100105110115" at 121
// minutes), while the same dive saved was labelled every 25.
TEST_F(ChartLayoutTest, APlanIsLabelledAsTheSameDiveSaved) {
    useCode(RgbmCode);
    // Sample counts with their labels. For example, 363 samples are 121 minutes, so the grid is 15
    // samples or 5 minutes, and each fifth line is labelled: 25, 50, 75 and 100, with 125 past the
    // end.
    const std::pair<int32_t, QStringList> cases[] = {
        {30, {"5", "10"}},
        {105, {"10", "20", "30"}},
        {363, {"25", "50", "75", "100"}},
        {900, {"25", "50", "75", "100", "125", "150", "175", "200", "225", "250", "275", "300"}},
    };
    for (const auto& [samples, labels] : cases) {
        DivePtr plan = sawTooth(samples, 30);
        plan->setDiveTime(0);
        // The profile is a temporary that may be gone after this statement, so the layout has to
        // carry its own copies of whatever is read from it later.
        const ChartLayout planned = layout(*computed(plan, true), true);
        EXPECT_EQ(textsOf(planned, ChartTextKind::TimeLabel), labels) << samples;

        DivePtr saved = sawTooth(samples, 30);
        // Uses the time that saving derives from the plan, so both layouts are compared on the
        // value a stored row would hold, not on one typed in here.
        saved->setDiveTime(plannedDiveRow::diveTime(*plan));
        const ChartLayout normal = layout(*computed(saved));
        EXPECT_EQ(planned.gridInterval, normal.gridInterval) << samples;
        EXPECT_EQ(textsOf(normal, ChartTextKind::TimeLabel), labels) << samples;
    }
}

TEST_F(ChartLayoutTest, DepthLabelsAreTheSameAtEverySize) {
    // 35 m: the rows stand for 8.75 and 26.25 m. Read back from the rows' whole
    // twips they came out 8.7 / 26.2 on the main window's chart and 8.8 / 26.3
    // on the profile window's.
    useCode(KavoCode);
    auto p = computed(diveOf({10, 20, 35, 35, 20, 10, 5}));
    // Quarters of 35 m rounded to one decimal, halves to even: 8.75 becomes 8.8 but 26.25 becomes
    // 26.2. Both are exact in binary, so the tie is real.
    const QStringList expected{" 0", " 8.8", " 17.5", " 26.2"};
    // The three heights give different whole scales, 111, 185 and 46 twips a metre, so labels
    // derived from rounded rows would differ between them.
    for (const auto& [w, h] : {std::pair{W, H}, std::pair{7440.0f, 7365.0f}, std::pair{4000.0f, 2500.0f}}) {
        const ChartLayout l = layout(*p, false, false, w, h);
        ASSERT_TRUE(l.drawn()) << w;
        EXPECT_EQ(textsOf(l, ChartTextKind::DepthLabel), expected) << w << " x " << h;
        EXPECT_EQ(textsOf(l, ChartTextKind::MaxDepthLabel), QStringList{" 35"}) << w;
    }
}

TEST_F(ChartLayoutTest, MaximumDepthZeroRunsAlongTheTop) {
    useCode(KavoCode);
    auto p = computed(diveOf({0, 0, 0}));
    const ChartLayout l = layout(*p);
    ASSERT_TRUE(l.drawn());
    // A maximum depth of 0 cannot divide the plot height, so the scale falls back to 1 and each
    // row and point lands on the surface line.
    EXPECT_EQ(l.depthScale, 1.0f);
    EXPECT_EQ(l.depthRows, (std::array<int32_t, 4>{300, 300, 300, 300}));
    EXPECT_EQ(textsOf(l, ChartTextKind::DepthLabel), (QStringList{" 0", " 0", " 0", " 0"}));
    EXPECT_EQ(textsOf(l, ChartTextKind::MaxDepthLabel), QStringList{" 0"});
    // Starts at 1 because slot 0 belongs to no point.
    for (size_t k = 1; k < l.pointY.size(); ++k) EXPECT_EQ(l.pointY[k], 300.0f) << k;
}

// The grid is 90 samples whatever the dive time; by minutes, a time of 3 would have given 3. The
// labels show the sampling rate of the computer: 90 samples are 1:30 at one second each, and 6:00
// at four seconds each for code 32.
TEST_F(ChartLayoutTest, FreeDiveLabelsInMinutesAndSeconds) {
    const struct {
        int32_t code;
        QStringList labels;
    } cases[] = {{BrevanCode, {"01:30", "03:00", "04:30", "06:00"}}, {32, {"06:00", "12:00", "18:00", "24:00"}}};
    for (const auto& c : cases) {
        useCode(c.code);
        DivePtr dive = sawTooth(360, 12);
        dive->setDiveMode(2);
        dive->setDiveTime(3);
        ASSERT_TRUE(dive->isFreeDive());
        auto p = computed(dive);
        const ChartLayout l = layout(*p);
        EXPECT_EQ(l.gridInterval, 90);
        EXPECT_EQ(textsOf(l, ChartTextKind::TimeLabel), c.labels) << c.code;
        // Every grid line carries a label, and its left edge sits on the line 10 twips above the axis.
        const auto grid = linesOf(l, ChartLineKind::TimeGrid);
        ASSERT_EQ(grid.size(), 4u);
        // The first text emitted is the first time label, so it can be paired with the first grid
        // line.
        EXPECT_EQ(l.items.texts.front().topLeft, QPointF(grid.front()->from.x(), H - 410));
        // Each may be moved left to end at the right border, not past it.
        for (const ChartText& t : l.items.texts)
            EXPECT_EQ(t.rightBorder, t.kind == ChartTextKind::TimeLabel ? W - 300 : 0);
        EXPECT_TRUE(linesOf(l, ChartLineKind::DeepStop).empty());
        // A free dive is drawn in the normal colour throughout.
        for (const ChartLine* s : linesOf(l, ChartLineKind::Segment)) EXPECT_EQ(s->colour, (Rgb{0, 255, 255}));
    }
}

TEST_F(ChartLayoutTest, MaximumOperatingDepthOnlyInsideThePlot) {
    useCode(KavoCode);
    // 30 m deep: 129 twips a metre; depth range bottom at 4170, drawn axis at 4370.
    const struct {
        int16_t oxygen;
        float ppo2;
        bool drawn;
        double y;
    } cases[] = {
        {40, 1.4f, true, 300 + 25.0 * 129},       // 25 m: inside the plot
        {34, 1.4f, true, 300 + 31.176471 * 129},  // between the range bottom and the drawn axis
        {32, 1.4f, false, 0},                     // 33.75 m: below the drawn axis
        {40, 0.2f, false, 0},                     // -5 m: above the surface
        {0, 1.4f, false, 0},                      // no mixture
    };
    // The depth is 10 * PPO2 / (O2 / 100) - 10. With 40 % and 1.4 bar that is 35 - 10 = 25 m. The
    // drawn axis at 4370 corresponds to about 31.55 m, so 31.18 m is still drawn and 33.75 m is
    // not. A mixture of 0 has no such depth.
    for (const auto& c : cases) {
        DivePtr dive = diveOf({10, 20, 30, 20, 10});
        dive->setDiveMode(1);
        dive->setNitroxMixture(c.oxygen);
        dive->setPPO2(c.ppo2);
        auto p = computed(dive);
        const ChartLayout l = layout(*p);
        ASSERT_EQ(l.depthScale, 129.0f);
        const auto mod = linesOf(l, ChartLineKind::MaxOperatingDepth);
        ASSERT_EQ(mod.size(), c.drawn ? 1u : 0u) << c.oxygen << " " << c.ppo2;
        // Without a line there is nothing at index 0 to look at.
        if (!c.drawn) continue;
        EXPECT_NEAR(mod[0]->from.y(), c.y, 0.5);
        EXPECT_EQ(mod[0]->from.x(), 600);
        EXPECT_EQ(mod[0]->to.x(), W - 300);
        EXPECT_EQ(mod[0]->colour, (Rgb{255, 0, 0}));
        EXPECT_EQ(mod[0]->style, PenStyle::DashDotDot);
        EXPECT_EQ(mod[0]->widthPixels, 1);
    }
}

TEST_F(ChartLayoutTest, SegmentColoursFollowDecoAndAscentWithTheSettingsColours) {
    useCode(RgbmCode);
    // Slot 0 is the normal colour, 1 a fast ascent, 2 decompression and 3 both at once.
    const int32_t colours[4] = {0x112233, 0x445566, 0x778899, 0xAABBCC};
    for (int slot = 0; slot < 4; ++slot)
        env.store(QStringLiteral("proColor%1").arg(slot), QString::number(colours[slot]));
    Settings::instance().setCurrentDiveComputer(RgbmCode);
    DivePtr dive = decompressionDive();
    // Ascent code 5 on the first three samples, and on samples in and out of decompression.
    auto p0 = computed(dive);
    int16_t inDeco = 0, outOfDeco = 0;
    // Starts well past the third sample, where ascent codes begin to count. Sample numbers start
    // at 1, so 0 can mean "not found yet".
    for (int16_t i = 10; i <= dive->getSamplesCount(); ++i) {
        if (p0->getDecoFlag(i) != 0 && !inDeco) inDeco = i;
        if (p0->getDecoFlag(i) == 0 && !outOfDeco) outOfDeco = i;
    }
    ASSERT_TRUE(inDeco && outOfDeco);
    for (int16_t i : {int16_t(1), int16_t(2), int16_t(3), inDeco, outOfDeco}) {
        // Depths are read in metres but written in tenths, hence the factor 10; the depth stays
        // the same and only the ascent code changes.
        dive->setSample(i, dive->getSampleDepth(i) * 10, 5, 0, 0);
    }
    // Computed anew because the first profile was made before the ascent codes were changed.
    auto p = computed(dive);
    const ChartLayout l = layout(*p);
    const auto segments = linesOf(l, ChartLineKind::Segment);
    ASSERT_EQ(segments.size(), static_cast<size_t>(l.pointCount));
    std::set<int> seen;
    // Segment i runs to point i and takes that point's flags, so it sits at index i - 1. The last
    // step is the surface point, one beyond the samples.
    for (int32_t i = 1; i <= l.pointCount; ++i) {
        const auto step = static_cast<int16_t>(i);
        int slot = p->getDecoFlag(step) ? 2 : 0;
        if (i > 3 && p->getMaxVelocity(step) == 5) slot += 1;
        seen.insert(slot);
        EXPECT_EQ(segments[static_cast<size_t>(i - 1)]->colour, rgbFromColorValue(colours[slot])) << i;
    }
    // Proves that the dive reached all four colours; without it the loop could pass on a dive that
    // never used some of them.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // Code 5 in the first minute does not count.
    EXPECT_EQ(segments[0]->colour, rgbFromColorValue(colours[0]));
    EXPECT_EQ(rgbFromColorValue(0xAABBCC), (Rgb{0xCC, 0xBB, 0xAA}));
}

// Uses the dive that enters decompression in the colour test, so its segments would change colour
// if the stop mark or the bottom time mode were ignored.
TEST_F(ChartLayoutTest, StopAndGaugeDivesKeepTheNormalColour) {
    useCode(RgbmCode);
    for (int variant = 0; variant < 2; ++variant) {
        DivePtr dive = decompressionDive();
        if (variant == 0)
            dive->setStop(1);
        else
            dive->setDiveMode(Settings::instance().getBottomTimeCode());
        auto p = computed(dive);
        const ChartLayout l = layout(*p);
        for (const ChartLine* s : linesOf(l, ChartLineKind::Segment)) EXPECT_EQ(s->colour, (Rgb{0, 255, 255}));
    }
}

// The squares are centred on their points: they stood below and right of
// them, the last one wholly right of the plot.
TEST_F(ChartLayoutTest, SimulationModeEndsAtTheLastSampleAndEditMarkersStandOnPoints) {
    useCode(RgbmCode);
    auto p = computed(diveOf({3, 6, 9, 12}), true);
    const ChartLayout l = layout(*p, true, true);
    // A plan has no surface point after its last sample, so four samples are four points and the
    // last one stays at 12 m on the right border.
    ASSERT_EQ(l.pointCount, 4);
    EXPECT_FLOAT_EQ(l.timeStep, 6090.0f / 4);
    EXPECT_FLOAT_EQ(l.pointX[5], W - 300);
    EXPECT_FLOAT_EQ(l.pointY[5], 300 + 12 * l.depthScale);
    ASSERT_EQ(l.items.squares.size(), 4u);  // points 1 to 4, never point 0
    for (size_t k = 0; k < 4; ++k) {
        // Squares start at point 1, whose coordinates are in slot 2. Taking half of the 70 twip
        // side from both coordinates centres the square.
        EXPECT_EQ(l.items.squares[k].rect, QRectF(l.pointX[k + 2] - 35, l.pointY[k + 2] - 35, 70, 70));
        EXPECT_EQ(l.items.squares[k].colour, (Rgb{255, 255, 255}));
    }
}

TEST_F(ChartLayoutTest, DeepStopsOfTheRgbmModel) {
    useCode(RgbmCode);
    auto p = computed(decompressionDive(), true);
    // -1 means that the model found no deep stop; the position check below would then have no
    // depth to work with.
    ASSERT_NE(p->getDeepStop1(), -1);
    const ChartLayout l = layout(*p, true);
    const auto stops = linesOf(l, ChartLineKind::DeepStop);
    ASSERT_GE(stops.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(stops[0]->from.y()), 300 + p->getDeepStop1() * l.depthScale);
    EXPECT_EQ(stops[0]->colour, (Rgb{255, 255, 0}));
    // The same dive under another computer has no deep stop lines, so they come from the model and
    // not from the dive's shape.
    useCode(KavoCode);
    auto kavo = computed(decompressionDive(), true);
    const ChartLayout k = layout(*kavo, true);
    EXPECT_TRUE(linesOf(k, ChartLineKind::DeepStop).empty());
}

// Margins take 900 twips in each direction, so a side of 900 leaves a plot of 0. At a height of
// 1200 the plot is 300, and 300 / 999.9 m rounds to a scale of 0, which is also too small.
TEST_F(ChartLayoutTest, SizesAndDivesThatLeaveOnlyTheBackground) {
    useCode(KavoCode);
    auto plain = computed(diveOf({3, 6, 3}));
    auto abyss = computed(diveOf({999.9f}));
    auto empty = computed(diveOf({}));
    // Has a dive with a sample but is never computed, which must be told apart from a computed
    // dive without samples.
    Profile uncomputed;
    uncomputed.setCurrentDive(diveOf({3}));
    const struct {
        const char* name;
        const Profile* profile;
        float w, h;
        ChartOutcome outcome;
    } cases[] = {
        {"600 x 600", plain.get(), 600, 600, ChartOutcome::TooSmall},
        {"900 high", plain.get(), W, 900, ChartOutcome::TooSmall},
        {"900 wide", plain.get(), 900, H, ChartOutcome::TooSmall},
        {"999.9 m in 1200", abyss.get(), W, 1200, ChartOutcome::TooSmall},
        {"no samples", empty.get(), W, H, ChartOutcome::NoSamples},
        {"not computed", &uncomputed, W, H, ChartOutcome::NotElaborated},
        {"no profile", nullptr, W, H, ChartOutcome::NoProfile},
    };
    for (const auto& c : cases) {
        const ChartLayout l = layoutChart(ChartRequest{c.w, c.h, c.profile, false, false});
        EXPECT_EQ(l.outcome, c.outcome) << c.name;
        EXPECT_TRUE(l.items.empty()) << c.name;
        EXPECT_TRUE(l.pointX.empty()) << c.name;
        EXPECT_EQ(l.pointCount, 0) << c.name;
    }
}

TEST_F(ChartLayoutTest, NeverMoreSamplesThanTheModelComputed) {
    useCode(KavoCode);
    auto kavo = computed(sawTooth(1000, 20));
    const ChartLayout k = layout(*kavo);
    // The model stops at 900 samples; the surface point makes 901. The 100 samples beyond have no
    // computed values to draw from.
    EXPECT_EQ(k.pointCount, 901);
    EXPECT_EQ(k.pointY.back(), 300.0f);
    // Checked before the second dive is computed, so the count covers this one alone.
    EXPECT_EQ(boxes.shown().size(), 1u) << "only the model's own notice of a long dive";
    useCode(RgbmCode);
    auto rgbm = computed(sawTooth(15001, 20));
    const ChartLayout r = layout(*rgbm);
    // Equal to the sample count by coincidence: it is 15000 computed samples and the surface
    // point, as the last height confirms.
    EXPECT_EQ(r.pointCount, 15001);
    EXPECT_EQ(r.pointY.back(), 300.0f);
}
