#include "chart/BarChartPainter.h"

#include "page/PageDevice.h"

#include <algorithm>

namespace {

constexpr double LABEL_GAP = 40;   // between a value label and the axis, and around texts
constexpr double HANDLE = 60;      // side of a selection mark
constexpr double SWATCH_GAP = 60;  // between the legend's swatch and its text

double right(const QRect& r) { return r.left() + r.width(); }
double bottom(const QRect& r) { return r.top() + r.height(); }

void setChartFont(PageDevice& d, double points) {
    d.setFont(DeviceFont{QStringLiteral("Tahoma"), false, false, points});
}

// The largest size, from the chart's own down to the smallest, at which every
// text fits `width`; 0 when none does.
double fittingSize(PageDevice& d, const QStringList& texts, double width) {
    for (double size = barChart::POINTS; size >= barChart::MIN_POINTS; size -= 1) {
        setChartFont(d, size);
        const bool fits =
            std::all_of(texts.begin(), texts.end(), [&](const QString& t) { return d.textWidth(t) <= width; });
        if (fits) return size;
    }
    return 0;
}

// The text cut at its end, with "..", so that it fits `width` in the current font.
QString shortened(PageDevice& d, const QString& text, double width) {
    if (d.textWidth(text) <= width) return text;
    const QString ellipsis = QStringLiteral("..");
    QString cut = text.trimmed();
    while (!cut.isEmpty() && d.textWidth(cut + ellipsis) > width) cut.chop(1);
    return cut.isEmpty() ? QString() : cut + ellipsis;
}

void printAt(PageDevice& d, double x, double y, const QString& text) {
    d.moveTo(x, y);
    d.print(text, false);
}

// A text centred horizontally on `centre`, its top at `top`.
void printCentred(PageDevice& d, double centre, double top, const QString& text) {
    printAt(d, centre - d.textWidth(text) / 2, top, text);
}

void paintValueAxis(PageDevice& d, const BarChartLayout& l, double dx, double dy) {
    setChartFont(d, barChart::POINTS);
    d.setForeColor(barChart::INK);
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

// The category labels under their bars: one line at the largest size at which
// all fit; when none does, every second label goes one line lower and each may
// take two slots' width, shortened if still too wide.
void paintCategoryLabels(PageDevice& d, const QStringList& labels, const BarChartLayout& l, double dx, double dy) {
    if (l.labelSlots.empty()) return;
    const double slot = l.labelSlots.front().width();
    d.setForeColor(barChart::INK);
    const double size = fittingSize(d, labels, slot - LABEL_GAP);
    const bool staggered = size == 0;
    setChartFont(d, staggered ? barChart::MIN_POINTS : size);
    const double width = staggered ? 2 * slot - LABEL_GAP : slot - LABEL_GAP;
    const double lineHeight = d.textHeight();
    for (size_t i = 0; i < l.labelSlots.size() && i < static_cast<size_t>(labels.size()); ++i) {
        const QRect& s = l.labelSlots[i];
        const double top = dy + s.top() + LABEL_GAP / 2 + (staggered && i % 2 ? lineHeight : 0);
        printCentred(d, dx + s.left() + s.width() / 2.0, top, shortened(d, labels[static_cast<qsizetype>(i)], width));
    }
}

void paintLegend(PageDevice& d, const QString& title, const BarChartLayout& l, double dx, double dy) {
    if (l.legend.width() <= 0) return;
    const QRect& s = l.legendSwatch;
    d.filledBox(dx + s.left(), dy + s.top(), dx + right(s), dy + bottom(s), barChart::BAR);
    d.box(dx + s.left(), dy + s.top(), dx + right(s), dy + bottom(s), barChart::INK);
    const double x = right(s) + SWATCH_GAP;
    const double width = right(l.legend) - x;
    const double size = fittingSize(d, {title}, width);
    setChartFont(d, size > 0 ? size : barChart::MIN_POINTS);
    d.setForeColor(barChart::INK);
    const QString text = shortened(d, title, width);
    printAt(d, dx + x, dy + s.top() + s.height() / 2.0 - d.textHeight(text) / 2, text);
}

void paintFootnote(PageDevice& d, const QString& footnote, const BarChartLayout& l, double dx, double dy) {
    if (footnote.trimmed().isEmpty()) return;
    setChartFont(d, barChart::POINTS);
    d.setForeColor(barChart::INK);
    const QString text = shortened(d, footnote, l.footnote.width());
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
    const BarChartLayout l = chart.layout(area.width, area.height);
    paintValueAxis(d, l, dx, dy);
    paintBars(d, chart, l, dx, dy);
    paintCategoryLabels(d, chart.data().labels, l, dx, dy);
    paintLegend(d, chart.data().title, l, dx, dy);
    paintFootnote(d, chart.footnote(), l, dx, dy);

    d.setDrawWidth(width);
    d.setDrawStyle(style);
}
