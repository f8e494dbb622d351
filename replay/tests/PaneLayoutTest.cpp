// The pane layout of the planner and the profile window: where each pane goes
// for the window's size and the two floating states.

#include "planner/PaneLayout.h"

#include <gtest/gtest.h>

namespace {

// The planner at its design size: client 11655 x 7545, the screen 3975 x 4830
// at the column's top, a 330-twip toolbar, the 1635-twip control frame.
PaneLayoutInput planner(bool displayHidden, bool tissueHidden) {
    // The sizes repeat the toolbar height as the screen's top (330), so the screen starts right
    // under the toolbar. Window height exceeds client height by 525, a gap the shrinking test
    // keeps.
    PaneLayoutInput in;
    in.scaleWidth = 11655;
    in.scaleHeight = 7545;
    in.windowHeight = 8070;
    in.display = QRect(0, 330, 3975, 4830);
    in.dockedToolbarWidth = 390;
    in.toolbarHeight = 330;
    in.displayHidden = displayHidden;
    in.tissueHidden = tissueHidden;
    in.bottomFrameHeight = 1635;
    return in;
}

// The figures follow from the screen: it ends at 330 + 4830 = 5160, where the tissue view starts,
// and its width of 3975 sets the splitter. A margin of 100 is left on both sides of the chart, so
// its width is 11655 - 3975 - 200 = 7480.
TEST(PaneLayout, BothViewsEmbeddedFillTheLeftColumn) {
    const PaneLayoutResult r = layoutPanes(planner(false, false));
    EXPECT_FALSE(r.toolbarDocked);
    EXPECT_EQ(r.verticalSplitterLeft, 3975);
    EXPECT_EQ(r.verticalSplitterHeight, 8070);
    EXPECT_EQ(r.toolbar, QRect(0, 0, 3975, 330));
    EXPECT_EQ(r.display, QRect(0, 330, 3975, 4830));
    EXPECT_EQ(r.tissue, QRect(0, 5160, 3875, 7545 - 5160));
    EXPECT_EQ(r.horizontalSplitter, QRect(3975, 7545 - 1635, 11655 - 3975, 0));
    EXPECT_EQ(r.bottomFrame, QRect(3975, 5910, 7680, 1635));
    EXPECT_EQ(r.chart, QRect(4075, 0, 7480, 5910));
}

// The splitter stands at the screen's right edge as given, 15 + 3975 = 3990, while the screen
// itself is moved to the left edge and up under the toolbar, from 630 to 330.
TEST(PaneLayout, TheOpeningPlaceOfTheScreenWidensTheColumnByItsLeft) {
    PaneLayoutInput in = planner(false, false);
    in.display = QRect(15, 630, 3975, 4830);
    const PaneLayoutResult r = layoutPanes(in);
    EXPECT_EQ(r.verticalSplitterLeft, 3990);
    EXPECT_EQ(r.display.left(), 0);
    EXPECT_EQ(r.display.top(), 330);
}

TEST(PaneLayout, OnlyTheScreenFloatingKeepsTheColumn) {
    const PaneLayoutResult r = layoutPanes(planner(true, false));
    EXPECT_FALSE(r.toolbarDocked);
    EXPECT_EQ(r.verticalSplitterLeft, 3975);
    EXPECT_EQ(r.chart, QRect(4075, 0, 7480, 5910));
}

// Without embedded views the column shrinks to the docked toolbar's 390, which now runs down the
// full client height. The chart gains the rest: 11655 - 390 - 200 = 11065.
TEST(PaneLayout, BothFloatingDockTheToolbarAndWidenTheChart) {
    const PaneLayoutResult r = layoutPanes(planner(true, true));
    EXPECT_TRUE(r.toolbarDocked);
    EXPECT_EQ(r.verticalSplitterLeft, 390);
    EXPECT_EQ(r.toolbar, QRect(0, 0, 390, 7545));
    EXPECT_EQ(r.horizontalSplitter, QRect(390, 5910, 11265, 0));
    EXPECT_EQ(r.chart, QRect(490, 0, 11065, 5910));
    EXPECT_EQ(r.bottomFrame, QRect(390, 5910, 11265, 1635));
}

// With a frame height of 0 the horizontal splitter falls to the client's bottom edge, and the
// chart takes the whole height.
TEST(PaneLayout, TheProfileWindowHasNoFrameUnderTheChart) {
    PaneLayoutInput in = planner(false, false);
    in.bottomFrameHeight = 0;
    const PaneLayoutResult r = layoutPanes(in);
    EXPECT_EQ(r.horizontalSplitter.top(), 7545);
    EXPECT_EQ(r.chart.height(), 7545);
}

TEST(PaneLayout, AWindowShrunkTo300PixelsHandsNoControlANegativeSize) {
    for (bool displayHidden : {false, true}) {
        for (bool tissueHidden : {false, true}) {
            PaneLayoutInput in = planner(displayHidden, tissueHidden);
            in.scaleWidth = 300 * 15;
            // A client height of 3975 lies above the screen's lower edge at 5160, so plain
            // subtraction would give the tissue view a height of -1185.
            in.scaleHeight = 300 * 15 - 525;
            in.windowHeight = 300 * 15;
            const PaneLayoutResult r = layoutPanes(in);
            for (const QRect& rect : {r.toolbar, r.horizontalSplitter, r.display, r.tissue, r.bottomFrame, r.chart}) {
                EXPECT_GE(rect.width(), 0) << displayHidden << tissueHidden;
                EXPECT_GE(rect.height(), 0) << displayHidden << tissueHidden;
            }
            EXPECT_GE(r.verticalSplitterLeft, 0);
        }
    }
    // At zero size the subtractions for the chart's width and height, the tissue view's height and
    // the splitter's width would go negative; each has to end at exactly 0.
    PaneLayoutInput tiny = planner(false, false);
    tiny.scaleWidth = 0;
    tiny.scaleHeight = 0;
    const PaneLayoutResult r = layoutPanes(tiny);
    EXPECT_EQ(r.chart.width(), 0);
    EXPECT_EQ(r.chart.height(), 0);
    EXPECT_EQ(r.tissue.height(), 0);
    EXPECT_EQ(r.horizontalSplitter.width(), 0);
}

}  // namespace
