#pragma once
// The statistics page of the print engine: the heading, the history captions
// and values (four rows, or seven for the Air family), and six of the charts
// in two columns of three, the last row enlarged. The statistics are read
// through the same load as the window's (the mode question included), and the
// charts are drawn straight onto the page: the user's clipboard is never used.

#include "page/PageRect.h"

#include <array>
#include <cstdint>
#include <functional>

class PageDevice;
class StatisticsPresenter;

namespace statisticsPage {
// The page's fixed places, in twips.
inline constexpr int MARGIN = 100;
inline constexpr int HEADING_LEFT = 3 * MARGIN;
inline constexpr int HEADING_TOP = 500;
inline constexpr int MODEL_TOP = 1300;
inline constexpr int FIRST_ROW = 2000;
inline constexpr int ROW_PITCH = 300;
inline constexpr int VALUE_GAP = 300;
// A chart's own size: the chart of the window's design layout. The last row's
// two charts are half as high again and 400 wider.
inline constexpr int CHART_WIDTH = 5130;
inline constexpr int CHART_HEIGHT = 3570;

// Where charts 1 to 6 stand (index 0 is chart 1) on a page of sw x sh twips.
// A chart that would reach into the next row or column, or past the page's
// edge, is cut at that line so no chart covers another.
std::array<PageRect, 6> chartPlaces(int32_t sw, int32_t sh);

// The page for computed statistics; `air` prints the three consumption rows.
void draw(PageDevice& device, const StatisticsPresenter& statistics, bool air);
}  // namespace statisticsPage

// The whole page: heading, then the statistics of the scope the mode decides.
// `askMode` shows the mode question when the setting asks for it; a cancelled
// question gives the statistics of all logbooks. An empty scope prints text
// 3021 under the heading. Database failures reach the caller.
void printStatistics(PageDevice& device, const std::function<int16_t()>& askMode);
