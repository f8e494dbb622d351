#pragma once
// The main window's layout for its current size, in twips, without widgets.
// Each step is carried out on its own: a step whose control is absent or whose
// result the window system would refuse (a negative width or height, as while
// the window is minimised) is skipped and the next step still runs.

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRect&) const = default;
};

struct MainFrameMetrics {
    int scaleHeight = 0;  // inner height of the window, below the menu bar
    int windowWidth = 0;
    int coolBarHeight = 0;
    int statusBarHeight = 0;
    int tabStripHeight = 0;  // of tabLeft; tabDive's strip is as high
};

namespace mainFrameLayout {
inline constexpr int kTreeColumnWidth = 3900;
inline constexpr int kMargin = 70;

// Lays out the controls present in `rects`, by control name. Controls inside a
// tab control are placed relative to that tab control, tab strip included.
void sizeControls(const MainFrameMetrics& metrics, QHash<QString, TwipsRect>& rects);

// The month grid of the calendar: the largest n (1..19) such that a calendar of
// one row and n months across still fits beside the calendar's left column and
// below its top. Nothing when even one month does not fit or all twenty fit:
// then the grid is left as it is. `sizeFor(n)` gives width and height in twips.
std::optional<int> calendarMonths(int tabDiveWidth, int tabDiveHeight, int monthViewTop,
                                  const std::function<std::pair<int, int>(int)>& sizeFor);
}  // namespace mainFrameLayout
