// The statistics bar chart's selection rules and geometry.
#include "chart/BarChartModel.h"
#include "model/Settings.h"
#include "page/RecordingPageDevice.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

CountTable depthTable() {
    CountTable t;
    t.title = QStringLiteral("Depth");
    t.labels = QStringList{"a", "b", "c", "d", "e"};
    t.counts = {4, std::nullopt, 12, 1, std::nullopt};
    return t;
}

class BarChartModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
        chart.setData(depthTable());
    }
    TestEnvironment env;
    BarChartModel chart;
    RecordingPageDevice device;
};

TEST_F(BarChartModelTest, ABarWritesItsCountAndAnyOtherElementClearsIt) {
    EXPECT_EQ(chart.footnote(), QStringLiteral(" "));
    chart.select(BarChartModel::Element::Bar, 2);
    EXPECT_EQ(chart.footnote(), QStringLiteral("Selected Dives = 12"));
    EXPECT_EQ(chart.selectedBar(), 2);
    for (auto other :
         {BarChartModel::Element::Legend, BarChartModel::Element::Chart, BarChartModel::Element::Plot,
          BarChartModel::Element::CategoryAxis, BarChartModel::Element::ValueAxis, BarChartModel::Element::Footnote}) {
        chart.select(BarChartModel::Element::Bar, 0);
        chart.select(other);
        EXPECT_EQ(chart.footnote(), QStringLiteral(" "));
        EXPECT_FALSE(chart.selectedBar().has_value());
    }
    // A bar without a value, or past the end, is no bar.
    chart.select(BarChartModel::Element::Bar, 1);
    EXPECT_FALSE(chart.selectedBar().has_value());
    chart.select(BarChartModel::Element::Bar, 9);
    EXPECT_EQ(chart.footnote(), QStringLiteral(" "));
}

TEST_F(BarChartModelTest, EmptyCellsDrawNoBarAndBarsStandOnThePlot) {
    const BarChartLayout l = chart.layout(device, 5130, 3570);
    ASSERT_EQ(l.bars.size(), 5u);
    EXPECT_TRUE(l.bars[1].isNull());
    EXPECT_TRUE(l.bars[4].isNull());
    EXPECT_EQ(l.bars[2].bottom(), l.plot.bottom());
    // 12 of an axis up to 15: four fifths of the plot's height.
    EXPECT_NEAR(l.bars[2].height(), l.plot.height() * 4 / 5, 1);
    EXPECT_LT(l.bars[0].height(), l.bars[2].height());
    EXPECT_TRUE(l.plot.contains(l.bars[3]));
    EXPECT_FALSE(l.legend.intersects(l.plot));
    EXPECT_EQ(chart.axisMaximum(), 15);
}

TEST_F(BarChartModelTest, HitTestFindsTheElementUnderThePointer) {
    const BarChartLayout l = chart.layout(device, 5130, 3570);
    EXPECT_EQ(chart.hitTest(l, l.bars[2].center()).element, BarChartModel::Element::Bar);
    EXPECT_EQ(chart.hitTest(l, l.bars[2].center()).bar, 2);
    EXPECT_EQ(chart.hitTest(l, l.legend.center()).element, BarChartModel::Element::Legend);
    EXPECT_EQ(chart.hitTest(l, l.labelSlots[1].center()).element, BarChartModel::Element::CategoryAxis);
    EXPECT_EQ(chart.hitTest(l, QPoint(l.labelSlots[1].center().x(), l.plot.top() + 5)).element,
              BarChartModel::Element::Plot);
    EXPECT_EQ(chart.hitTest(l, QPoint(5, 5)).element, BarChartModel::Element::Chart);
}

TEST(BarChartAxis, RoundMaximaAndTinyCharts) {
    struct Case {
        std::vector<std::optional<int64_t>> counts;
        int maximum;
    };
    const Case cases[] = {{{}, 1}, {{std::nullopt}, 1}, {{3}, 3}, {{7}, 8}, {{12}, 15}, {{37}, 40}, {{1001}, 1500}};
    for (const Case& c : cases) {
        BarChartModel m;
        CountTable t;
        t.counts = c.counts;
        for (size_t i = 0; i < c.counts.size(); ++i) t.labels << QString::number(i);
        m.setData(t);
        EXPECT_EQ(m.axisMaximum(), c.maximum);
        // A chart smaller than its own bands lays out without negative sizes.
        RecordingPageDevice device;
        const BarChartLayout l = m.layout(device, 300, 200);
        EXPECT_GE(l.plot.width(), 0);
        EXPECT_GE(l.plot.height(), 0);
    }
}

}  // namespace
