#pragma once
// Draws a statistics bar chart on a page device: the white chart area, the
// value axis with its gridlines, one bar per row that has a count, the
// category labels, the legend with the series name, the footnote and the
// selection marks of the selected bar. The window, the preview and the paper
// all draw through this one routine, so a chart looks the same everywhere.

#include "chart/BarChartModel.h"
#include "page/PageRect.h"

class PageDevice;

namespace barChart {
// Colours of the chart (24-bit, red in the low byte).
inline constexpr int32_t BACKGROUND = 0xFFFFFF;
inline constexpr int32_t BAR = 0xC06030;  // the series' blue
inline constexpr int32_t GRID = 0xC0C0C0;
inline constexpr int32_t INK = 0x000000;
}  // namespace barChart

// Draws `chart` into `area` (twips of the device). Leaves the device's line
// width and style as it found them; the font and colour are the chart's own.
void paintBarChart(PageDevice& device, const BarChartModel& chart, const PageRect& area);
