#include "ChartFixtures.h"
#include "chart/DiveGraphModel.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace chartfixtures;

namespace {

constexpr float W = 6990, H = 4770;

class DiveGraphModelTest : public ::testing::Test {
protected:
    DiveGraphModelTest() { Settings::instance().setCurrentDiveComputer(KavoCode); }

    // The hosts' sequence for a new dive.
    void show(std::shared_ptr<Profile> p, bool simulation = false) {
        chart.setSize(W, H);
        chart.setSimulationMode(simulation);
        chart.resetProfile();
        chart.addProfile(std::move(p));
        chart.redraw();
        chart.moveDiver(0);
    }

    TestEnvironment env;
    ScriptedMessageService boxes;
    DiveGraphModel chart;
};

}  // namespace

TEST_F(DiveGraphModelTest, MarkerStepsAcceptedAndRefused) {
    auto p = computed(diveOf({3, 6, 9, 6, 3}));
    show(p);
    ASSERT_TRUE(chart.markerVisible());
    const struct {
        int32_t step;
        bool accepted;
    } normal[] = {{0, true}, {5, true}, {6, true}, {7, false}, {-1, false}, {40000, false}};
    for (const auto& c : normal) {
        chart.moveDiver(2);
        EXPECT_EQ(chart.moveDiver(c.step), c.accepted) << c.step;
        EXPECT_EQ(chart.markerStep(), c.accepted ? c.step : 2) << c.step;
    }
    // The icon sits right of the point, its top 40 twips above it.
    ASSERT_TRUE(chart.moveDiver(3));
    EXPECT_EQ(chart.markerPlace(), QPointF(chart.layout().pointX[4], chart.layout().pointY[4] - 40));

    // Simulation mode: samples is the last step.
    show(computed(diveOf({3, 6, 9, 6, 3}), true), true);
    EXPECT_TRUE(chart.moveDiver(5));
    EXPECT_FALSE(chart.moveDiver(6));

    // Next at the end and Previous at 0 change nothing.
    EXPECT_FALSE(chart.moveDiver(chart.markerStep() + 1));
    ASSERT_TRUE(chart.moveDiver(0));
    EXPECT_FALSE(chart.moveDiver(chart.markerStep() - 1));
    EXPECT_EQ(chart.markerStep(), 0);

    // A hidden marker does not move.
    chart.setDiverOn(false);
    EXPECT_FALSE(chart.moveDiver(1));
    EXPECT_EQ(chart.markerStep(), 0);
}

// The marker was cut at the chart's right edge on the last points, and on
// the planner's newest sample at every step of a running plan: where the
// icon has no room right of its point it stands left of it, ending there.
TEST_F(DiveGraphModelTest, TheMarkerStaysWhollyOnTheChart) {
    for (const bool simulation : {false, true}) {
        for (const float width : {W, 3000.0f}) {
            std::vector<float> depths(60, 20.0f);
            show(computed(diveOf(depths), simulation), simulation);
            chart.setSize(width, H);
            chart.redraw();
            const ChartLayout& l = chart.layout();
            for (int32_t step = 0; step <= l.pointCount; ++step) {
                ASSERT_TRUE(chart.moveDiver(step));
                const QRectF icon(chart.markerPlace(),
                                  QSizeF(DiveGraphModel::MarkerWidth, DiveGraphModel::MarkerHeight));
                const float x = l.pointX[static_cast<size_t>(step) + 1];
                EXPECT_TRUE(QRectF(0, 0, width, H).contains(icon)) << simulation << " " << width << " " << step;
                EXPECT_TRUE(icon.left() == x || (x + DiveGraphModel::MarkerWidth > width && icon.right() == x))
                    << simulation << " " << width << " " << step;
            }
            // The last point is on the right border, 300 twips from the edge: left of it.
            ASSERT_TRUE(chart.moveDiver(l.pointCount));
            EXPECT_NEAR(chart.markerPlace().x(), width - 300 - DiveGraphModel::MarkerWidth, 0.01);
        }
    }
}

TEST_F(DiveGraphModelTest, ClickPicksTheFirstPointAtOrRightOfIt) {
    auto p = computed(diveOf({3, 6, 9, 6, 3}));
    show(p);
    const std::vector<float>& px = chart.layout().pointX;
    const struct {
        float x;
        int32_t moved;  // -1: nothing happens
    } cases[] = {
        {-1, -1},                     // left of the control
        {0, 0},                       // between the left edge and the depth axis
        {300, 0},        {600, 0},    // on the depth axis
        {px[2] - 1, 1},               // just before point 1
        {px[2], 1},                   // on point 1: the lowest a whose span holds it
        {px[2] + 1, 2},  {px[7], 6},  // the surface after the dive
        {px[7] + 1, -1},              // right of the last point
    };
    for (const auto& c : cases) {
        chart.moveDiver(3);
        const auto outcome = chart.press(QPointF(c.x, 1000));
        EXPECT_FALSE(outcome.dragStarted);
        if (c.moved < 0) {
            EXPECT_FALSE(outcome.movedTo.has_value()) << c.x;
            EXPECT_EQ(chart.markerStep(), 3) << c.x;
        } else {
            ASSERT_TRUE(outcome.movedTo.has_value()) << c.x;
            EXPECT_EQ(*outcome.movedTo, c.moved) << c.x;
            EXPECT_EQ(chart.markerStep(), c.moved) << c.x;
        }
    }
    chart.setDiverOn(false);
    EXPECT_FALSE(chart.press(QPointF(1000, 1000)).movedTo.has_value());
}

TEST_F(DiveGraphModelTest, DragOfAMarkerEndsInADepthChange) {
    // Maximum depth 0: the drag shares the 3870-twip plot among 150 m, 25 twips a metre.
    auto p = computed(diveOf({0, 0, 0, 0}), true);
    show(p, true);
    chart.setDepthChange(true);
    chart.redraw();
    EXPECT_FALSE(chart.markerVisible());
    EXPECT_EQ(chart.dragScale(), 25);
    const std::vector<float>& px = chart.layout().pointX;
    const auto started = chart.press(QPointF(px[3] + 35, 300 + 35));  // marker of point 2
    ASSERT_TRUE(started.dragStarted);
    EXPECT_EQ(chart.dragStep(), 2);

    const auto band = chart.dragMove(300 + 575);
    ASSERT_TRUE(band.has_value());
    EXPECT_EQ(band->readout, QStringLiteral("23 m."));
    EXPECT_EQ(band->previous, QPointF(px[2], 300));
    EXPECT_EQ(band->dragged, QPointF(px[3] + 35, 875));
    EXPECT_EQ(band->next, QPointF(px[4], 300));

    // Ignored releases: at the surface line, above it, and deeper than 150 m.
    for (float y : {300.0f, 100.0f, 300.0f + 151 * 25, 300.0f + 9999 * 25}) {
        EXPECT_FALSE(chart.release(y).has_value()) << y;
        EXPECT_TRUE(chart.dragging()) << y;
        EXPECT_TRUE(chart.dragMove(y + 10).has_value()) << "the band still follows the pointer";
    }
    const auto change = chart.release(300 + 575);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->depth, 230.0f);
    EXPECT_EQ(change->step, 2);
    EXPECT_FALSE(chart.dragging());
    EXPECT_FALSE(chart.rubberBand().has_value());
}

TEST_F(DiveGraphModelTest, DepthsOfPointerHeights) {
    auto p = computed(diveOf({0, 0}), true);
    show(p, true);
    const struct {
        float y;
        int32_t metres;
    } cases[] = {{300, 0},  {324, 0},    {325, 1},    {312.5f, 0}, {337.5f, 1},
                 {275, -1}, {3800, 140}, {4049, 149}, {4050, 150}};
    for (const auto& c : cases) EXPECT_EQ(chart.depthAt(c.y), c.metres) << c.y;
    // Every accepted release gives whole metres in tenths.
    chart.setDepthChange(true);
    chart.redraw();
    for (float y = 301; y <= 4100; y += 97.3f) {
        ASSERT_TRUE(chart.press(QPointF(chart.layout().pointX[2] + 1, chart.layout().pointY[2] + 1)).dragStarted ||
                    chart.dragging());
        if (const auto change = chart.release(y)) {
            EXPECT_EQ(static_cast<int32_t>(change->depth) % 10, 0) << y;
        }
    }
}

TEST_F(DiveGraphModelTest, ImperialReadout) {
    Internationalization::instance().setMeasureUnit(Internationalization::IMPERIAL);
    show(computed(diveOf({0, 0}), true), true);
    chart.setDepthChange(true);
    chart.redraw();
    ASSERT_TRUE(chart.press(QPointF(chart.layout().pointX[2], chart.layout().pointY[2])).dragStarted);
    EXPECT_EQ(chart.dragMove(300 + 10 * 25)->readout, QStringLiteral("33 ft."));
}

TEST_F(DiveGraphModelTest, OverlappingMarkersDragTheEarlierPointAndTheLastReturnsToThePress) {
    std::vector<float> dense(400, 10.0f);
    show(computed(diveOf(dense), true), true);
    chart.setDepthChange(true);
    chart.redraw();
    const ChartLayout& l = chart.layout();
    ASSERT_LT(l.timeStep, 70.0f);
    // Inside the squares of points 10 and 11 (centred on their points).
    const QPointF overlap(l.pointX[12] + 1, l.pointY[12] + 1);
    ASSERT_TRUE(chart.press(overlap).dragStarted);
    EXPECT_LT(chart.dragStep(), 11);
    EXPECT_EQ(chart.dragStep(),
              static_cast<int16_t>(std::lower_bound(l.pointX.begin() + 2, l.pointX.end(), overlap.x() - 35) -
                                   l.pointX.begin() - 1));
    chart.setDepthChange(false);
    chart.setDepthChange(true);

    const size_t last = l.pointX.size() - 1;
    const QPointF onLast(l.pointX[last] + 35, l.pointY[last] + 35);
    ASSERT_TRUE(chart.press(onLast).dragStarted);
    EXPECT_EQ(chart.dragStep(), 400);
    EXPECT_EQ(chart.dragMove(2000)->next, onLast);
    // A press on no square does nothing.
    chart.setDepthChange(false);
    chart.setDepthChange(true);
    EXPECT_FALSE(chart.press(QPointF(300, 4000)).dragStarted);
    EXPECT_FALSE(chart.press(QPointF(l.pointX[1], l.pointY[1])).dragStarted) << "point 0 has no marker";
}

TEST_F(DiveGraphModelTest, ADragEndsWithoutChangeWhenEditingStopsOrTheDiveChanges) {
    auto p = computed(diveOf({5, 10, 5}), true);
    const auto startDrag = [&] {
        chart.setDepthChange(true);
        chart.redraw();
        return chart.press(QPointF(chart.layout().pointX[2], chart.layout().pointY[2])).dragStarted;
    };
    show(p, true);
    ASSERT_TRUE(startDrag());
    chart.setDepthChange(false);
    EXPECT_FALSE(chart.dragging());
    EXPECT_FALSE(chart.release(1000).has_value());

    ASSERT_TRUE(startDrag());
    chart.resetProfile();
    EXPECT_FALSE(chart.release(1000).has_value());

    chart.addProfile(p);
    ASSERT_TRUE(startDrag());
    p->getCurrentDive()->addSample(50, 0, 0, 0);
    p->compute();
    chart.redraw();  // one point more
    EXPECT_FALSE(chart.dragging());
    EXPECT_FALSE(chart.release(1000).has_value());

    // The same point count keeps the drag (the planner redraws after every change).
    ASSERT_TRUE(startDrag());
    chart.redraw();
    EXPECT_TRUE(chart.dragging());
}

TEST_F(DiveGraphModelTest, NoDragWithoutAPositiveScale) {
    // A plot under 150 twips high with a maximum depth of 0.
    show(computed(diveOf({0, 0}), true), true);
    chart.setSize(W, 1000);
    chart.setDepthChange(true);
    chart.redraw();
    ASSERT_TRUE(chart.layout().drawn());
    EXPECT_EQ(chart.dragScale(), 0);
    EXPECT_FALSE(chart.press(QPointF(chart.layout().pointX[2], chart.layout().pointY[2])).dragStarted);
    EXPECT_FALSE(chart.depthAt(500).has_value());
}

TEST_F(DiveGraphModelTest, EmptyDiveAfterAFullOneLeavesNoStepToReach) {
    std::vector<float> hundred(100, 12.0f);
    show(computed(diveOf(hundred)));
    ASSERT_TRUE(chart.moveDiver(50));
    show(computed(diveOf({})));
    EXPECT_FALSE(chart.markerVisible());
    EXPECT_TRUE(chart.layout().pointX.empty());
    chart.setDiverOn(true);
    EXPECT_FALSE(chart.moveDiver(0));
    EXPECT_FALSE(chart.moveDiver(50));
    EXPECT_FALSE(chart.press(QPointF(1000, 1000)).movedTo.has_value());
    // Too small to chart behaves the same way.
    show(computed(diveOf(hundred)));
    chart.setSize(600, 600);
    chart.redraw();
    EXPECT_FALSE(chart.markerVisible());
    EXPECT_FALSE(chart.moveDiver(1));
}

TEST_F(DiveGraphModelTest, NotComputedIsToldOncePerProfile) {
    auto p = std::make_shared<Profile>();
    p->setCurrentDive(diveOf({3}));
    chart.setSize(W, H);
    chart.addProfile(p);
    EXPECT_TRUE(chart.redraw());
    EXPECT_FALSE(chart.redraw());
    chart.setSize(W + 150, H);
    EXPECT_FALSE(chart.redraw());
    chart.resetProfile();
    chart.addProfile(p);
    EXPECT_TRUE(chart.redraw());
    // A profile without a model (an unknown configured code) is one that is never computed.
    Settings::instance().setCurrentDiveComputer(3);
    chart.resetProfile();
    chart.addProfile(computed(diveOf({3, 6})));
    EXPECT_TRUE(chart.redraw());
    EXPECT_FALSE(chart.markerVisible());
}

TEST_F(DiveGraphModelTest, OnlyOneProfileIsHeld) {
    chart.addProfile(computed(diveOf({3})));
    try {
        chart.addProfile(computed(diveOf({3})));
        FAIL() << "a second profile was accepted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 457);
    }
    chart.resetProfile();
    EXPECT_NO_THROW(chart.addProfile(computed(diveOf({3}))));
}

TEST_F(DiveGraphModelTest, TheChartNeverChangesTheProfileOrItsDive) {
    DivePtr dive = decompressionDive();
    auto p = computed(dive, true);
    std::vector<float> before;
    for (int16_t i = 1; i <= dive->getSamplesCount(); ++i) before.push_back(dive->getSampleDepth(i));
    const float maxBefore = p->getMaxDepth(dive->getSamplesCount());
    show(p, true);
    for (int16_t i = 0; i <= dive->getSamplesCount() + 1; ++i) chart.moveDiver(i);
    chart.setDepthChange(true);
    chart.redraw();
    ASSERT_TRUE(chart.press(QPointF(chart.layout().pointX[5], chart.layout().pointY[5])).dragStarted);
    chart.dragMove(2000);
    ASSERT_TRUE(chart.release(2000).has_value());
    std::vector<float> after;
    for (int16_t i = 1; i <= dive->getSamplesCount(); ++i) after.push_back(dive->getSampleDepth(i));
    EXPECT_EQ(before, after);
    EXPECT_EQ(p->getMaxDepth(dive->getSamplesCount()), maxBefore);
    EXPECT_TRUE(p->wasElaborated());
}
