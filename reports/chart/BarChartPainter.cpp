#include "chart/BarChartPainter.h"

#include "page/PageDevice.h"

#include <algorithm>

namespace {

constexpr double LABEL_GAP = 40;   // between a value label and the axis
constexpr double HANDLE = 60;      // side of a selection mark
constexpr double SWATCH_GAP = 60;  // between the legend's swatch and its text

double right(const QRect& r) { return r.left() + r.width(); }
double bottom(const QRect& r) { return r.top() + r.height(); }

void printAt(PageDevice& d, double x, double y, const QString& text) {
    d.moveTo(x, y);
    d.print(text, false);
}

// A text centred horizontally on `centre`, its top at `top`.
void printCentred(PageDevice& d, double centre, double top, const QString& text) {
    printAt(d, centre - d.textWidth(text) / 2, top, text);
}

void paintValueAxis(PageDevice& d, const BarChartLayout& l, double dx, double dy) {
    for (const auto& [value, y] : l.valueTicks) {
        if (value > 0) d.line(dx + l.plot.left(), dy + y, dx + right(l.plot), dy + y, barChart::GRID);
        const QString text = QString::number(value);
        printAt(d, dx + l.plot.left() - LABEL_GAP - d.textWidth(text), dy + y - d.textHeight(text) / 2, text);
    }
    d.line(dx + l.plot.left(), dy + l.plot.top(), dx + l.plot.left(), dy + bottom(l.plot), barChart::INK);
    d.line(dx + l.plot.left(), dy + bottom(l.plot), dx + right(l.plot), dy + bottom(l.plot), barChart::INK);
}

void paintBars(PageDevice& d, const BarChartModel& chart, const BarChartLayout& l, double dx, double dy) {
    for (size_t i = 0; i < l.bars.size(); ++i) {
        const QRect& bar = l.bars[i];
        if (bar.isNull()) continue;  // a row without a count has no bar
        const double x1 = dx + bar.left(), y1 = dy + bar.top(), x2 = dx + right(bar), y2 = dy + bottom(bar);
        d.filledBox(x1, y1, x2, y2, barChart::BAR);
        d.box(x1, y1, x2, y2, barChart::INK);
        if (chart.selectedBar() != std::optional<int>(static_cast<int>(i))) continue;
        // The selected bar carries a mark at each corner and in the middle of each side.
        const double xs[] = {x1, (x1 + x2) / 2, x2};
        const double ys[] = {y1, (y1 + y2) / 2, y2};
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) {
                if (col == 1 && row == 1) continue;
                const double x = xs[col], y = ys[row];
                d.filledBox(x - HANDLE / 2, y - HANDLE / 2, x + HANDLE / 2, y + HANDLE / 2, barChart::INK);
            }
    }
}

// Each label under its bar, its lines centred in the bar's slot; a turned
// label stands centred in the slot and ends at the top of the band.
void paintCategoryLabels(PageDevice& d, const BarChartLayout& l, double dx, double dy) {
    for (size_t i = 0; i < l.labelSlots.size() && i < l.labelLines.size(); ++i) {
        const QRect& s = l.labelSlots[i];
        const double centre = dx + s.left() + s.width() / 2.0;
        const QStringList& lines = l.labelLines[i];
        if (l.labels == BarChartLayout::Labels::Turned) {
            // Turned lines stand side by side, the first on the left.
            double x = centre - l.lineHeight * static_cast<double>(lines.size()) / 2;
            for (const QString& line : lines) {
                d.moveTo(x, dy + s.top());
                d.printTurned(line);
                x += l.lineHeight;
            }
            continue;
        }
        for (qsizetype k = 0; k < lines.size(); ++k)
            printCentred(d, centre, dy + s.top() + static_cast<double>(k) * l.lineHeight, lines[k]);
    }
}

void paintLegend(PageDevice& d, const BarChartLayout& l, double dx, double dy) {
    if (l.legend.width() <= 0) return;
    const QRect& s = l.legendSwatch;
    d.filledBox(dx + s.left(), dy + s.top(), dx + right(s), dy + bottom(s), barChart::BAR);
    d.box(dx + s.left(), dy + s.top(), dx + right(s), dy + bottom(s), barChart::INK);
    // The lines stand level with the swatch, centred on it together.
    const double top = s.top() + s.height() / 2.0 - l.lineHeight * static_cast<double>(l.legendLines.size()) / 2;
    for (qsizetype k = 0; k < l.legendLines.size(); ++k)
        printAt(d, dx + right(s) + SWATCH_GAP, dy + top + static_cast<double>(k) * l.lineHeight, l.legendLines[k]);
}

void paintFootnote(PageDevice& d, const QString& footnote, const BarChartLayout& l, double dx, double dy) {
    if (footnote.trimmed().isEmpty()) return;
    QString text = footnote;
    while (!text.isEmpty() && d.textWidth(text) > l.footnote.width()) text.chop(1);
    printCentred(d, dx + l.footnote.left() + l.footnote.width() / 2.0,
                 dy + l.footnote.top() + (l.footnote.height() - d.textHeight(text)) / 2, text);
}

}  // namespace

void paintBarChart(PageDevice& d, const BarChartModel& chart, const PageRect& area) {
    if (area.width <= 0 || area.height <= 0) return;
    const int width = d.drawWidth();
    const LineStyle style = d.drawStyle();
    d.setDrawWidth(1);
    d.setDrawStyle(LineStyle::Solid);

    const double dx = area.left, dy = area.top;
    d.filledBox(dx, dy, dx + area.width, dy + area.height, barChart::BACKGROUND);
    // The layout leaves the device in the chart's one font; every text is written in it.
    const BarChartLayout l = chart.layout(d, area.width, area.height);
    d.setForeColor(barChart::INK);
    paintValueAxis(d, l, dx, dy);
    paintBars(d, chart, l, dx, dy);
    paintCategoryLabels(d, l, dx, dy);
    paintLegend(d, l, dx, dy);
    paintFootnote(d, chart.footnote(), l, dx, dy);

    d.setDrawWidth(width);
    d.setDrawStyle(style);
}
