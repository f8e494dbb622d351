// The profile graph on a page: ticks and labels, the sample limit, the depth
// grid, the MOD and deep-stop lines, the segment colours and the diver marker.
#include "PrintTestSupport.h"
#include "engine/ProfileGraph.h"
#include "platform/ScriptedMessageService.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

using Kind = RecordingPageDevice::Kind;
using Op = RecordingPageDevice::Op;

// Graph at x0 = 500, y0 = 0, 10000 wide and 5000 high; x axis at 5100.
const PageRect kArea{0, 0, 10500, 5200};
constexpr double X0 = 500, GW = 10000, GH = 5000, Y_AXIS = 5100;

struct Drawn {
    RecordingPageDevice device{15000, 11000, true};
    std::vector<Op> lines(int width, LineStyle style = LineStyle::Solid) const {
        std::vector<Op> out;
        for (const Op& op : device.ops())
            if (op.kind == Kind::Line && op.width == width && op.style == style) out.push_back(op);
        return out;
    }
    // The profile's segments: the printer draws them 6 pixels wide.
    std::vector<Op> segments() const { return lines(6); }
    std::vector<Op> gridLinesVertical() const {
        std::vector<Op> out;
        for (const Op& op : lines(1))
            if (op.x1 == op.x2 && op.color == rgbColor(0, 255, 255)) out.push_back(op);
        return out;
    }
    QStringList texts() const {
        QStringList out;
        for (const Op& op : device.texts()) out << op.text;
        return out;
    }
};

std::unique_ptr<Drawn> draw(const Profile& profile, int16_t position = -1) {
    auto drawn = std::make_unique<Drawn>();
    PageContext context = contextFor(drawn->device);
    printProfile(context, profile, position, kArea);
    return drawn;
}

std::vector<float> constant(int samples, float metres) {
    return std::vector<float>(static_cast<size_t>(samples), metres);
}

}  // namespace

TEST(ProfileGraph, A45MinuteDiveHasATickEveryTwoMinutesAndLabelsEveryTen) {
    PrintEnvironment env;
    auto profile = profileOf(diveOfDepths(constant(135, 20)));
    auto drawn = draw(*profile);
    const double xStep = GW / 136.0;
    const auto ticks = drawn->gridLinesVertical();
    // 22 ticks (samples 6 to 132) and the right border.
    ASSERT_EQ(ticks.size(), 23u);
    EXPECT_NEAR(ticks[0].x1, X0 + 6 * xStep, 0.01);
    EXPECT_DOUBLE_EQ(ticks.back().x1, X0 + GW);
    QStringList labels;
    for (const Op& op : drawn->device.texts())
        if (op.y1 == static_cast<float>(Y_AXIS)) {
            labels << op.text;
        }
    EXPECT_EQ(labels, (QStringList{"10", "20", "30", "40"}));
    const Op* ten = drawn->device.findText(QStringLiteral("10"));
    ASSERT_NE(ten, nullptr);
    EXPECT_NEAR(ten->x1, X0 + 30 * xStep, 0.01);
}

// A plan printed from the planner has no dive time yet: its 363 samples make
// 121 minutes, labelled every 25 as when it is saved, not every 5.
TEST(ProfileGraph, APlanWithoutADiveTimeIsLabelledByItsSamples) {
    PrintEnvironment env;
    for (const int16_t diveTime : {int16_t{0}, int16_t{121}}) {
        DivePtr dive = diveOfDepths(constant(363, 20));
        dive->setDiveTime(diveTime);
        auto drawn = draw(*profileOf(dive));
        QStringList labels;
        for (const Op& op : drawn->device.texts())
            if (op.y1 == static_cast<float>(Y_AXIS)) labels << op.text;
        EXPECT_EQ(labels, (QStringList{"25", "50", "75", "100"})) << diveTime;
    }
}

TEST(ProfileGraph, ADiveOf20000SamplesIsDrawnTo14999AndReturnsAtTheRightBorder) {
    PrintEnvironment env;
    ScriptedMessageService boxes;  // the model's notice about a dive longer than its tables
    std::vector<float> depths = constant(20000, 20);
    for (size_t i = 15000; i < depths.size(); ++i) depths[i] = 50;  // beyond the limit: never drawn
    auto profile = profileOf(diveOfDepths(depths));
    auto drawn = draw(*profile);
    const auto segments = drawn->segments();
    ASSERT_EQ(segments.size(), 15000u);
    EXPECT_NEAR(segments.back().x2, X0 + GW, 0.01);
    EXPECT_DOUBLE_EQ(segments.back().y2, 0);
    // The greatest depth drawn is the one up to sample 14999.
    QStringList depthLabels;
    for (const Op& op : drawn->device.texts())
        if (op.x1 == 0) depthLabels << op.text;
    EXPECT_EQ(depthLabels.last(), QStringLiteral("20"));
    EXPECT_FALSE(depthLabels.contains(QStringLiteral("50")));
}

TEST(ProfileGraph, FreeDivesAreLabelledInMinutesAndSeconds) {
    for (const int32_t code : {dcTarselBrevan, dcTARSEL}) {
        PrintEnvironment env(code);
        DivePtr dive = diveOfDepths(constant(350, 10), code);
        dive->setDiveMode(2);
        auto drawn = draw(*profileOf(dive));
        const QStringList texts = drawn->texts();
        if (code == dcTarselBrevan) {
            EXPECT_TRUE(texts.contains(QStringLiteral("00:35")));
            EXPECT_TRUE(texts.contains(QStringLiteral("01:10")));
        } else {
            EXPECT_TRUE(texts.contains(QStringLiteral("02:20")));
            EXPECT_TRUE(texts.contains(QStringLiteral("04:40")));
        }
        EXPECT_EQ(drawn->gridLinesVertical().size(), 11u);  // ticks at 35 .. 350, and the border
    }
}

TEST(ProfileGraph, AFreeDivesLastTimeLabelEndsAtTheRightBorder) {
    PrintEnvironment env(dcTarselBrevan);
    // 400 one-second samples: 401 points, a tick every 40; the last label,
    // 06:40, falls on the right border and would run into the page's frame.
    DivePtr dive = diveOfDepths(constant(400, 10), dcTarselBrevan);
    dive->setDiveMode(2);
    auto drawn = draw(*profileOf(dive));
    const Op* last = drawn->device.findText(QStringLiteral("06:40"));
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->x1 + RecordingPageDevice::charWidth(last->font.size) * last->text.size(), X0 + GW, 0.01);
    // The others keep their left edge on their tick.
    const Op* first = drawn->device.findText(QStringLiteral("00:40"));
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->x1, X0 + 40 * GW / 401.0, 0.01);

    // On a narrower graph the moved label would cover 06:00: it is left out.
    RecordingPageDevice narrow(15000, 11000, true);
    PageContext context = contextFor(narrow);
    printProfile(context, *profileOf(dive), -1, PageRect{0, 0, 5000, 5200});
    EXPECT_NE(narrow.findText(QStringLiteral("06:00")), nullptr);
    EXPECT_EQ(narrow.findText(QStringLiteral("06:40")), nullptr);
    for (const Op& op : narrow.texts())
        EXPECT_LE(op.x1 + RecordingPageDevice::charWidth(op.font.size) * op.text.size(), 5000 + 0.01)
            << op.text.toStdString();
}

TEST(ProfileGraph, DepthLabelsShowTheLevelsDepthWhateverTheArea) {
    // 3.5 m in 14 steps of 0.25 m: level 4 stands for 0.75 m, which rounds to
    // 0.8. Read back from its whole twip it came out 0.7 on some areas.
    PrintEnvironment env;
    auto profile = profileOf(diveOfDepths(constant(30, 3.5f)));
    for (const PageRect& area : {kArea, PageRect{0, 0, 9000, 4100}, PageRect{100, 300, 7000, 3000}}) {
        RecordingPageDevice device(15000, 11000, true);
        PageContext context = contextFor(device);
        printProfile(context, *profile, -1, area);
        QStringList labels;
        for (const Op& op : device.texts())
            if (op.x1 == area.left) labels << op.text;
        EXPECT_EQ(labels, (QStringList{"0", "0.2", "0.5", "0.8", "1", "1.2", "1.5", "1.8", "2", "2.2", "2.5", "2.8",
                                       "3", "3.2", "3.5"}))
            << area.width;
    }
}

TEST(ProfileGraph, AllZeroDepthsDrawAFlatLineAndZeroLabels) {
    PrintEnvironment env;
    auto drawn = draw(*profileOf(diveOfDepths(constant(30, 0))));
    for (const Op& seg : drawn->segments()) EXPECT_DOUBLE_EQ(seg.y2, 0);
    int zeros = 0;
    for (const Op& op : drawn->device.texts())
        if (op.x1 == 0) {
            EXPECT_EQ(op.text, QStringLiteral("0"));
            ++zeros;
        }
    EXPECT_EQ(zeros, 15);
}

TEST(ProfileGraph, ADiveWithoutSamplesDrawsNothing) {
    PrintEnvironment env;
    auto drawn = draw(*profileOf(diveOfDepths({})));
    EXPECT_TRUE(drawn->device.ops().empty());
}

TEST(ProfileGraph, TheModLineIsDrawnOnlyInsideTheGraph) {
    PrintEnvironment env;
    auto modLines = [](float deepest, float ppo2) {
        DivePtr dive = squareDive(deepest, 20);
        dive->setDiveMode(1);
        dive->setNitroxMixture(32);
        dive->setPPO2(ppo2);
        auto drawn = draw(*profileOf(dive));
        std::vector<Op> out;
        for (const Op& op : drawn->lines(4, LineStyle::DashDotDot))
            if (op.color == rgbColor(255, 0, 0)) out.push_back(op);
        return out;
    };
    // 32 % and 1.4 bar: MOD 33.75 m.
    const auto deep = modLines(40, 1.4f);
    ASSERT_EQ(deep.size(), 1u);
    EXPECT_NEAR(deep[0].y1, 33.75 * GH / 40, 0.5);
    EXPECT_TRUE(modLines(20, 1.4f).empty());   // below the x axis
    EXPECT_TRUE(modLines(40, 0.25f).empty());  // above the surface: it would cross the heading
}

TEST(ProfileGraph, DeepStopLinesOnlyForTheRgbmModels) {
    auto deepStopLines = [](int32_t code) {
        PrintEnvironment env(code);
        DivePtr dive = squareDive(45, 75, code);
        dive->setDeepStop1(18);
        dive->setDeepStop2(9);
        auto profile = profileOf(dive);
        auto drawn = draw(*profile);
        int expected = 0;
        for (int16_t s : {profile->getDeepStop1(), profile->getDeepStop2()}) expected += s != -1;
        std::vector<Op> lines;
        for (const Op& op : drawn->lines(4, LineStyle::DashDotDot))
            if (op.color == 0) lines.push_back(op);
        if (!lines.empty()) {
            EXPECT_NEAR(lines[0].y1, 18 * GH / 45, 0.5);
        }
        return std::make_pair(static_cast<int>(lines.size()), expected);
    };
    const auto rgbm = deepStopLines(dcKavoRGBM);
    EXPECT_EQ(rgbm.second, 2);
    EXPECT_EQ(rgbm.first, rgbm.second);
    EXPECT_EQ(deepStopLines(dcKavo).first, 0);
}

TEST(ProfileGraph, TheDiverMarkerStandsOnItsSampleWithinTheGraph) {
    PrintEnvironment env;
    auto profile = profileOf(diveOfDepths(constant(29, 10)));  // limit 30
    auto circles = [&](int16_t position) { return draw(*profile, position)->device.ofKind(Kind::Circle); };
    EXPECT_TRUE(circles(-1).empty());
    const auto atStart = circles(0);
    ASSERT_EQ(atStart.size(), 1u);
    EXPECT_DOUBLE_EQ(atStart[0].x1, X0);
    EXPECT_DOUBLE_EQ(atStart[0].y1, 0);
    EXPECT_DOUBLE_EQ(atStart[0].x2, 100);
    const auto atEnd = circles(30);
    ASSERT_EQ(atEnd.size(), 1u);
    EXPECT_NEAR(atEnd[0].x1, X0 + GW, 0.01);
    EXPECT_DOUBLE_EQ(atEnd[0].y1, 0);
    const auto inside = circles(10);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_NEAR(inside[0].y1, GH, 0.5);  // 10 m is the greatest depth
    EXPECT_TRUE(circles(31).empty());
}

TEST(ProfileGraph, SegmentColoursFollowDecoAndAscentAlarms) {
    PrintEnvironment env;
    Settings::instance().setCurrentPrinterColors({0x10, 0x20, 0x30, 0x40, 0, 0});
    auto withAlarms = [](bool stop) {
        DivePtr dive = diveOfDepths(constant(20, 10));
        dive->setSample(2, 100, 5, 0, 0);  // an alarm in the first minute counts for nothing
        dive->setSample(10, 100, 5, 0, 0);
        if (stop) dive->setStop(1);
        return dive;
    };
    // No stop: normal colour, the alarm's segment in the ascent colour.
    auto plain = draw(*profileOf(withAlarms(false)))->segments();
    ASSERT_EQ(plain.size(), 21u);
    for (size_t k = 1; k <= plain.size(); ++k) EXPECT_EQ(plain[k - 1].color, k == 10 ? 0x20 : 0x10) << k;
    // With a stop: black until the first alarm after sample 3, then the ascent colour to the end.
    auto stopped = draw(*profileOf(withAlarms(true)))->segments();
    for (size_t k = 1; k <= stopped.size(); ++k) EXPECT_EQ(stopped[k - 1].color, k < 10 ? 0 : 0x20) << k;
}

TEST(ProfileGraph, DecompressionSegmentsTakeTheDecoColour) {
    PrintEnvironment env;
    Settings::instance().setCurrentPrinterColors({0x10, 0x20, 0x30, 0x40, 0, 0});
    auto profile = profileOf(squareDive(45, 90));
    auto segments = draw(*profile)->segments();
    int deco = 0;
    for (size_t k = 1; k <= segments.size(); ++k) {
        const bool inDeco = profile->getDecoFlag(static_cast<int16_t>(k)) != 0;
        deco += inDeco;
        EXPECT_EQ(segments[k - 1].color, inDeco ? 0x30 : 0x10) << k;
    }
    EXPECT_GT(deco, 0);
}

TEST(ProfileGraph, DepthLabelsFollowTheUnitSystem) {
    PrintEnvironment env;
    Internationalization::instance().setMeasureUnit(Internationalization::IMPERIAL);
    auto drawn = draw(*profileOf(diveOfDepths(constant(30, 28))));
    EXPECT_TRUE(drawn->texts().contains(QStringLiteral("92")));  // 28 m in feet
}
