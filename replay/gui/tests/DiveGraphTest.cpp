/*
 * Drives the dive chart the way its host and a user would, and checks what comes out as signals,
 * as layout data and as pixels. The fixture records marker moves and depth changes in two vectors,
 * and its show() runs the order the chart needs: reset, add the profile, update, then put the
 * diver at the start. Layout positions are in twips and are divided by 15 to compare them with
 * pixels or to aim the mouse. Further tests cover saved properties, scale conversion, the diver
 * icons and extreme sizes or dives.
 */
#include "ChartFixtures.h"
#include "chart/ChartPainter.h"
#include "chart/DiveGraph.h"
#include "chart/DiverIcons.h"
#include "gui/platform/PropertyBag.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace chartfixtures;

namespace {

// The environment and the scripted message boxes are declared before the chart, so they exist when
// it is constructed and are destroyed after it. Each test gets a new set of all of them.
class DiveGraphTest : public ::testing::Test {
protected:
    DiveGraphTest() {
        Settings::instance().setCurrentDiveComputer(KavoCode);
        // 6990 by 4770 twips are 466 by 318 pixels, the size that the pixel positions in the
        // drawing tests assume.
        graph.Size(6990, 4770);
        QObject::connect(&graph, &DiveGraph::DiverMovement, [this](int16_t step) { moves.push_back(step); });
        QObject::connect(&graph, &DiveGraph::DepthChange, [this](float depth, int16_t step) {
            changes.push_back({depth, step});
        });
    }

    // Resetting comes first because adding a profile while one is attached throws. The final move
    // raises DiverMovement when it is accepted, so tests clear moves before they count their own.
    void show(std::shared_ptr<Profile> p) {
        graph.resetProfile();
        graph.addProfile(std::move(p));
        graph.updateGraph();
        graph.moveDiver(0);
    }

    // Adding a half before the cut rounds positive values to the nearest pixel: 1000 twips are
    // 66.67 and give 67.
    static QPoint pixelsOf(float xTwips, float yTwips) {
        return QPoint(static_cast<int>(xTwips / 15 + 0.5f), static_cast<int>(yTwips / 15 + 0.5f));
    }

    TestEnvironment env;
    ScriptedMessageService boxes;
    DiveGraph graph;
    std::vector<int16_t> moves;
    std::vector<std::pair<float, int16_t>> changes;
};

}  // namespace

TEST_F(DiveGraphTest, OneDiverMovementPerAcceptedMoveRaisedBeforeMoveDiverReturns) {
    auto p = computed(diveOf({3, 6, 9, 6, 3}));
    show(p);
    EXPECT_EQ(moves, (std::vector<int16_t>{0}));
    // The chart itself is never shown here, so isVisible() would be false; isVisibleTo() asks
    // whether the marker would appear together with its parent.
    EXPECT_TRUE(graph.diverSprite()->isVisibleTo(&graph));

    bool insideCall = false, seenInside = false;
    // Copies the flag at the moment of the signal. A queued or late signal would find it false
    // again.
    auto c = QObject::connect(&graph, &DiveGraph::DiverMovement, [&](int16_t) { seenInside = insideCall; });
    insideCall = true;
    graph.moveDiver(3);
    insideCall = false;
    // The lambda refers to local variables, while the chart lives until the fixture is destroyed.
    QObject::disconnect(c);
    EXPECT_TRUE(seenInside);

    moves.clear();
    graph.moveDiverNext();  // 4
    graph.moveDiver(6);     // samples + 1
    graph.moveDiverNext();  // 7: refused
    graph.moveDiver(7);     // refused
    graph.moveDiver(-1);    // refused
    graph.moveDiver(0);
    graph.moveDiverPrevious();  // refused
    // Five samples allow positions 0 to 6. From 3 the diver goes to 4, 6 and 0; the tries at 7, at
    // -1 and before 0 raise nothing and leave the position as it was.
    EXPECT_EQ(moves, (std::vector<int16_t>{4, 6, 0}));
    EXPECT_EQ(graph.getCurrentDiverPosition(), 0);
    EXPECT_EQ(graph.diverSprite()->property("Tag").toString(), QStringLiteral("0"));

    graph.moveDiver(2);
    const ChartLayout& l = graph.model().layout();
    // Position n stands at layout point n + 1, so position 2 uses index 3. The sprite's top is set
    // 40 twips above the point, before the division into pixels.
    EXPECT_EQ(graph.diverSprite()->pos(), QPointF(l.pointX[3] / 15, (l.pointY[3] - 40) / 15).toPoint());
    EXPECT_EQ(graph.diverSprite()->property("Tag").toString(), QStringLiteral("2"));

    moves.clear();
    // With the diver off, a move inside the range is refused as well, and the marker is hidden.
    graph.setDiverOn(false);
    graph.moveDiver(1);
    EXPECT_TRUE(moves.empty());
    EXPECT_FALSE(graph.diverSprite()->isVisibleTo(&graph));
}

TEST_F(DiveGraphTest, ClickMovesTheMarkerAndRaisesClick) {
    show(computed(diveOf({3, 6, 9, 6, 3})));
    int clicks = 0;
    QObject::connect(&graph, &DiveGraph::Click, [&] { ++clicks; });
    moves.clear();
    const ChartLayout& l = graph.model().layout();
    // A click 20 twips left of point 3 selects position 2, which that point belongs to.
    QTest::mouseClick(&graph, Qt::LeftButton, {}, pixelsOf(l.pointX[3] - 20, 1000));
    EXPECT_EQ(moves, (std::vector<int16_t>{2}));
    EXPECT_EQ(clicks, 1);
    // Click is raised for the right button and for places without a position too; only the move
    // depends on where the mouse is.
    QTest::mouseClick(&graph, Qt::RightButton, {}, pixelsOf(l.pointX.back() + 100, 1000));
    EXPECT_EQ(moves.size(), 1u) << "right of the last point";
    EXPECT_EQ(clicks, 2);
}

TEST_F(DiveGraphTest, DragRaisesDepthChangeOnAcceptedRelease) {
    graph.setSimulationMode(true);
    show(computed(diveOf({0, 0, 0}), true));
    graph.setDepthChange(true);
    // The update after switching depth changes on hides the diver. The layout is read only
    // afterwards, so the marker position matches what is drawn.
    graph.updateGraph();
    EXPECT_FALSE(graph.diverSprite()->isVisibleTo(&graph));
    const ChartLayout& l = graph.model().layout();
    // Aims 30 twips inside the marker at point 3 instead of at its edge.
    const QPoint marker = pixelsOf(l.pointX[3] + 30, l.pointY[3] + 30);
    QTest::mousePress(&graph, Qt::LeftButton, {}, marker);
    ASSERT_TRUE(graph.model().dragging());
    QTest::mouseMove(&graph, QPoint(marker.x(), 200));
    ASSERT_TRUE(graph.model().rubberBand().has_value());
    // Pixel 10 is 150 twips, above the surface line at 300. Such a release reports no change and
    // leaves the drag running, so the test can go on with the same marker.
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, QPoint(marker.x(), 10));  // above the surface
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(graph.model().dragging());
    QTest::mousePress(&graph, Qt::LeftButton, {}, QPoint(marker.x(), 10));
    // 25 twips a metre: 600 twips below the surface line is 24 m.
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, pixelsOf(l.pointX[3], 300 + 600));
    ASSERT_EQ(changes.size(), 1u);
    // The signal carries tenths of a metre: 600 / 25 = 24 m arrives as 240. The step is 2, again
    // one less than the layout index.
    EXPECT_EQ(changes[0].first, 240.0f);
    EXPECT_EQ(changes[0].second, 2);
    EXPECT_FALSE(graph.model().rubberBand().has_value());
}

TEST_F(DiveGraphTest, DrawsTheGradientTheAxesAndTheProfile) {
    show(computed(diveOf({10, 20, 30, 30, 20, 10})));
    const QImage image = graph.picture().toImage();
    ASSERT_EQ(image.size(), QSize(466, 318));
    // Column 5 lies left of the depth axis, where the background shows: full blue at the top, none
    // in the last row, and falling in between.
    EXPECT_EQ(image.pixelColor(5, 0), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(5, 317).blue(), 0);
    EXPECT_GT(image.pixelColor(5, 150).blue(), image.pixelColor(5, 250).blue());
    // The depth axis at x = 600 twips (40 px), white; the right border silver.
    EXPECT_EQ(image.pixelColor(40, 150), QColor(255, 255, 255));
    // The right border stands 300 twips inside the edge: (6990 - 300) / 15 = 446.
    EXPECT_EQ(image.pixelColor(446, 150), QColor(192, 192, 192));
    // Along the bottom stretch of the profile (30 m at y = 300 + 30 * 129), cyan.
    const ChartLayout& l = graph.model().layout();
    // 300 + 30 * 129 = 4170 twips, which is row 278. Points 4 and 5 are the two samples at 30 m,
    // so the line between them is level and its middle is a sure place to look.
    const int y = static_cast<int>((300 + 30 * l.depthScale) / 15);
    const int x = static_cast<int>((l.pointX[4] + l.pointX[5]) / 2 / 15);
    bool cyan = false;
    // One row either way allows for rounding of the line's position.
    for (int dy = -1; dy <= 1; ++dy) cyan = cyan || image.pixelColor(x, y + dy) == QColor(0, 255, 255);
    EXPECT_TRUE(cyan);
}

TEST_F(DiveGraphTest, TheRightMostTimeLabelIsWrittenWholeInsideTheBorder) {
    // A one-second free dive of 360 samples: labels 01:30 .. 06:00, the last
    // one a step left of the right border, where it used to be cut ("06:0").
    Settings::instance().setCurrentDiveComputer(BrevanCode);
    DivePtr dive = sawTooth(360, 12);
    dive->setDiveMode(2);
    // The label spacing tested here belongs to this kind of dive; with another kind the checks
    // below would measure something else.
    ASSERT_TRUE(dive->isFreeDive1Sec());
    show(computed(dive));
    const QImage image = graph.picture().toImage();
    const int border = (6990 - 300) / 15;
    int labels = 0;
    const ChartDrawList& items = graph.model().layout().items;
    // The rectangles run parallel to items.texts, so the same index serves both lists.
    const std::vector<QRectF> rects = chartPainter::textRects(items);
    double previousRight = 0;
    for (size_t i = 0; i < items.texts.size(); ++i) {
        if (items.texts[i].kind != ChartTextKind::TimeLabel) continue;
        ++labels;
        const QRectF& r = rects[i];
        ASSERT_FALSE(r.isNull()) << items.texts[i].text.toStdString();
        EXPECT_LE(r.right(), border + 0.5) << items.texts[i].text.toStdString();
        // Each label must start at or after the end of the one before it. Starting from 0 also
        // keeps the first one on the chart.
        EXPECT_GE(r.left(), previousRight) << items.texts[i].text.toStdString();
        previousRight = r.right();
    }
    // 360 samples of one second last 06:00, and a label every 90 seconds gives 01:30, 03:00, 04:30
    // and 06:00.
    EXPECT_EQ(labels, 4);
    // Nothing white (the labels' colour) right of the border in the labels' band.
    const int top = (4770 - 410) / 15;
    // The band starts at (4770 - 410) / 15 = 290 and is 14 rows high at most, cut at the image's
    // bottom. Two columns are skipped to leave out the border line itself.
    for (int y = top; y < std::min(image.height(), top + 14); ++y)
        for (int x = border + 2; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            EXPECT_FALSE(c.red() > 200 && c.green() > 200 && c.blue() > 200) << x << "," << y;
        }
}

// The depth labels started 145 twips from the left edge, so a five-character
// one ("112.5", "225.4") ran into the depth axis. They end left of it now,
// whatever their length, and start on the chart.
TEST_F(DiveGraphTest, DepthLabelsOfEveryLengthStayLeftOfTheDepthAxis) {
    // Pairs a greatest depth with the longest label it brings, which stands at three quarters of
    // it: 150 gives 112.5, and 300.5 gives 225.375, written as 225.4. The labels begin with a
    // space.
    const std::pair<float, const char*> cases[] = {{12, " 9"}, {150, " 112.5"}, {300.5f, " 225.4"}, {2, " 1.5"}};
    const int axis = 600 / 15;
    for (const auto& [deepest, longest] : cases) {
        show(computed(diveOf({deepest / 2, deepest, deepest / 2})));
        const ChartDrawList& items = graph.model().layout().items;
        const std::vector<QRectF> rects = chartPainter::textRects(items);
        bool seen = false;
        for (size_t i = 0; i < items.texts.size(); ++i) {
            const ChartText& t = items.texts[i];
            if (t.kind == ChartTextKind::TimeLabel) continue;
            // Makes sure the long label was really drawn; without it the position checks could
            // pass on short labels alone.
            seen = seen || t.text == QLatin1String(longest);
            EXPECT_GE(rects[i].left(), 0) << t.text.toStdString();
            // The axis is 2 pixels wide on x = 40: a pixel clear of its left one.
            EXPECT_LE(rects[i].right(), axis - 2) << t.text.toStdString();
        }
        EXPECT_TRUE(seen) << longest;
    }
}

TEST_F(DiveGraphTest, NotComputedProfileIsToldOnceAndTheChartStaysUsable) {
    auto p = std::make_shared<Profile>();
    p->setCurrentDive(diveOf({3, 4}));
    graph.addProfile(p);
    graph.updateGraph();
    graph.Size(6000, 4000);
    graph.updateGraph();
    // Two updates with a resize between them report the failure once, so repainting does not flood
    // the user with boxes.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("[DiveGraph].drawProfile: Profile non elaborated"));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("V.U.M.O 2"));
    // The failed profile is still attached, so another add throws until resetProfile() lets go of
    // it.
    EXPECT_THROW(graph.addProfile(p), AppError);
    graph.resetProfile();
    show(computed(diveOf({3, 4})));
    EXPECT_TRUE(graph.diverSprite()->isVisibleTo(&graph));
}

TEST_F(DiveGraphTest, SavedPropertiesRoundTrip) {
    // A chart with its initial values writes no keys: only values that differ from the defaults
    // are stored.
    MemoryPropertyBag empty;
    graph.writeProperties(empty);
    EXPECT_TRUE(empty.keys().isEmpty()) << empty.keys().join(',').toStdString();

    QStringList changed;
    QObject::connect(&graph, &DiveGraph::PropertyChanged, [&](const QString& k) { changed << k; });
    graph.setBackColor(0x123456);
    graph.setForeColor(15);
    graph.setEnabledValue(true);
    QFont f(QStringLiteral("DejaVu Serif"), 13);
    graph.setStoredFont(f);
    graph.setBackStyle(1);
    graph.setBorderStyle(1);
    graph.setCurrentX(12.5f);
    graph.setCurrentY(-3);
    graph.setScaleLeft(1);
    graph.setScaleTop(2);
    graph.setScaleWidth(7215);
    graph.setScaleHeight(4590);
    graph.setDiverOn(true);
    graph.setSimulationMode(true);
    EXPECT_TRUE(changed.contains(QStringLiteral("setSimulationMode")));
    EXPECT_TRUE(changed.contains(QStringLiteral("ScaleWidth")));
    MemoryPropertyBag saved;
    graph.writeProperties(saved);
    // These two keys go into the bag directly. ScaleMode must come back as 1, and modifyProfile
    // has to survive reading and writing unchanged, as the second bag below shows.
    saved.write(QStringLiteral("ScaleMode"), 1);
    saved.write(QStringLiteral("modifyProfile"), QStringLiteral("x"));

    DiveGraph copy;
    copy.readProperties(saved);
    EXPECT_EQ(copy.BackColor(), 0x123456);
    EXPECT_EQ(copy.ForeColor(), 15);
    EXPECT_TRUE(copy.Enabled());
    EXPECT_EQ(copy.storedFont().family(), f.family());
    EXPECT_EQ(copy.BackStyle(), 1);
    EXPECT_EQ(copy.BorderStyle(), 1);
    EXPECT_EQ(copy.CurrentX(), 12.5f);
    EXPECT_EQ(copy.CurrentY(), -3.0f);
    EXPECT_EQ(copy.ScaleLeft(), 1.0f);
    EXPECT_EQ(copy.ScaleTop(), 2.0f);
    EXPECT_EQ(copy.ScaleWidth(), 7215.0f);
    EXPECT_EQ(copy.ScaleHeight(), 4590.0f);
    EXPECT_EQ(copy.ScaleMode(), 1);
    EXPECT_TRUE(copy.SimulationMode());
    EXPECT_TRUE(copy.model().diverOn());
    // The stored switch allows the marker, but this copy has no profile and has made no move, so
    // there is nothing to show yet.
    EXPECT_FALSE(copy.model().markerVisible()) << "reading setDiverOn does not show the marker";
    MemoryPropertyBag again;
    copy.writeProperties(again);
    EXPECT_EQ(again.read(QStringLiteral("modifyProfile")), QVariant(QStringLiteral("x")));

    // A damaged design reads as the defaults.
    MemoryPropertyBag damaged;
    for (const char* key :
         {"BackColor", "ForeColor", "Enabled", "BackStyle", "ScaleWidth", "ScaleMode", "setSimulationMode", "CurrentX"})
        damaged.write(QString::fromLatin1(key), QStringLiteral("abc"));
    // 1e300 is a valid double but far beyond what a float can hold, so the height has to fall back
    // to 290 instead of becoming infinite.
    damaged.write(QStringLiteral("ScaleHeight"), 1e300);
    damaged.write(QStringLiteral("BorderStyle"), 99999);
    DiveGraph fresh;
    fresh.readProperties(damaged);
    EXPECT_EQ(fresh.BackColor(), 0);
    EXPECT_FALSE(fresh.Enabled());
    EXPECT_EQ(fresh.ScaleWidth(), 384.0f);
    EXPECT_EQ(fresh.ScaleHeight(), 290.0f);
    EXPECT_EQ(fresh.ScaleMode(), 3);
    EXPECT_EQ(fresh.BorderStyle(), 0);
    EXPECT_FALSE(fresh.SimulationMode());
}

TEST_F(DiveGraphTest, ScaleConversions) {
    // Mode 3 counts pixels and mode 1 twips, so 30 becomes 450 and the next line turns it back.
    EXPECT_EQ(graph.ScaleX(30, int16_t{3}, int16_t{1}), 450.0f);
    EXPECT_EQ(graph.ScaleY(450, int16_t{1}, int16_t{3}), 30.0f);
    // A custom scale of 100 units across the width switches ScaleMode to 0. Without modes the
    // value stays in that scale; converted to twips, 50 units are half of 6990, that is 3495.
    graph.Scale_(0.0f, 0.0f, 100.0f, 10.0f);
    EXPECT_EQ(graph.ScaleMode(), 0);
    EXPECT_FLOAT_EQ(graph.ScaleX(50), 50.0f);
    EXPECT_FLOAT_EQ(graph.ScaleX(50, int16_t{0}, int16_t{1}), 6990.0f / 2);
}

TEST_F(DiveGraphTest, DiverIconComesFromTheSettingsAndAnUnknownNumberGivesTheFirst) {
    const QImage first = diverIcons::icon(1).toImage();
    EXPECT_EQ(first.size(), QSize(28, 13));
    EXPECT_EQ(first.pixelColor(0, 0).alpha(), 0) << "transparent background";
    // Each further icon is compared with the first only, which is enough to notice that one fell
    // back to it.
    for (int k = 2; k <= 6; ++k) EXPECT_NE(diverIcons::icon(k).toImage(), first) << k;
    // The numbers 1 to 6 name icons. Anything outside, such as 9, 0 or -3, and text that is no
    // number give icon 1.
    const std::pair<const char*, int> cases[] = {{"4", 4}, {"9", 1}, {"0", 1}, {"-3", 1}, {"abc", 1}};
    for (const auto& [stored, icon] : cases) {
        env.store(QStringLiteral("DiverIcon"), QString::fromLatin1(stored));
        // A new chart is built after each store, so that it starts out with the setting under
        // test.
        DiveGraph chart;
        EXPECT_EQ(chart.diverSprite()->pixmap().toImage(), diverIcons::icon(icon).toImage()) << stored;
    }
}

TEST_F(DiveGraphTest, BadSizesAndDivesNeverCrash) {
    std::vector<float> hundred(100, 20.0f);
    show(computed(diveOf(hundred)));
    graph.moveDiver(60);
    // The diver stood at 60 when the empty dive replaces the long one. The old position must not
    // be used as an index into the new points; the marker hides and moves are refused.
    show(computed(diveOf({})));
    EXPECT_FALSE(graph.diverSprite()->isVisibleTo(&graph));
    moves.clear();
    graph.moveDiver(60);
    EXPECT_TRUE(moves.empty());
    show(computed(diveOf(hundred)));
    // 600 twips are 40 pixels each way, which leaves no room for a plot. The layout then stays
    // undrawn instead of working with a negative area.
    graph.Size(600, 600);
    EXPECT_FALSE(graph.model().layout().drawn());
    graph.Size(6990, 1200);
    // A depth of 999.9 m on a chart only 1200 twips high is likewise left undrawn.
    show(computed(diveOf({999.9f})));
    EXPECT_FALSE(graph.model().layout().drawn());
    Settings::instance().setCurrentDiveComputer(RgbmCode);
    graph.Size(6990, 4770);
    // A very long dive keeps its 15001 points, and the diver can still be sent to position 15001,
    // which fits the 16-bit step of the signal.
    show(computed(sawTooth(15001, 30)));
    EXPECT_EQ(graph.model().layout().pointCount, 15001);
    graph.moveDiver(15001);
    EXPECT_EQ(graph.getCurrentDiverPosition(), 15001);
}
