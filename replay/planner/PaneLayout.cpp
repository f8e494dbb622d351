/*
 * Turns the window's measurements into pane rectangles. The column's right edge and the toolbar
 * are settled first, and the screen, tissue bars, splitters, chart and bottom frame are then
 * placed from them, so the order of the steps matters. Differences are clamped as they are formed,
 * which keeps a negative value out of later sums.
 */
#include "planner/PaneLayout.h"

#include <algorithm>

namespace {
int32_t atLeastZero(int32_t v) { return std::max<int32_t>(0, v); }
}  // namespace

PaneLayoutResult layoutPanes(const PaneLayoutInput& in) {
    PaneLayoutResult out;
    const int32_t toolbarHeight = atLeastZero(in.toolbarHeight);
    if (in.displayHidden && in.tissueHidden) {
        out.toolbarDocked = true;
        out.verticalSplitterLeft = atLeastZero(in.dockedToolbarWidth);
        out.toolbar = QRect(0, in.scaleTop, out.verticalSplitterLeft, atLeastZero(in.scaleHeight));
    } else {
        // Also when only the screen floats: the column keeps the screen's width.
        out.verticalSplitterLeft = atLeastZero(in.display.left() + in.display.width());
        out.toolbar = QRect(0, in.scaleTop, out.verticalSplitterLeft, toolbarHeight);
    }
    const int32_t column = out.verticalSplitterLeft;
    out.verticalSplitterHeight = atLeastZero(in.windowHeight);

    const int32_t splitterTop = atLeastZero(in.scaleHeight - atLeastZero(in.bottomFrameHeight) - in.scaleTop);
    out.horizontalSplitter = QRect(column, splitterTop, atLeastZero(in.scaleWidth - column), 0);

    const int32_t displayTop = out.toolbar.top() + out.toolbar.height();
    out.display = QRect(0, displayTop, atLeastZero(in.display.width()), atLeastZero(in.display.height()));
    const int32_t tissueTop = displayTop + out.display.height();
    // Gets the height left under the screen: with a client height of 6000 and a top at 4500 that
    // is 1500, and 0 once the top passes 6000.
    out.tissue = QRect(0, tissueTop, atLeastZero(column - kPaneGap), atLeastZero(in.scaleHeight - tissueTop));

    out.bottomFrame = QRect(out.horizontalSplitter.left(), out.horizontalSplitter.top(), out.horizontalSplitter.width(),
                            atLeastZero(in.bottomFrameHeight));
    // One gap on each side: a column of 3000 in a width of 10000 puts the chart from 3100 to 9900.
    out.chart =
        QRect(column + kPaneGap, in.scaleTop, atLeastZero(out.horizontalSplitter.width() - 2 * kPaneGap), splitterTop);
    return out;
}
