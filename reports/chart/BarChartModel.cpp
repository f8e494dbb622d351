#include "chart/BarChartModel.h"

#include "platform/TextLines.h"
#include "texts/Texts.h"

#include <algorithm>
#include <cmath>

namespace {

// Places of the chart in twips.
constexpr int MARGIN = 100;
constexpr int GAP = 40;          // between a text and what it labels
constexpr int LEGEND_GAP = 150;  // between the plot and the legend
constexpr int SWATCH = 150;
constexpr int SWATCH_INSET = 50;  // the swatch from the legend's left edge
constexpr int SWATCH_GAP = 60;    // between the swatch and the series name
constexpr double BAR_FILL = 0.6;  // share of a category slot the bar takes
// The most of the chart's width the legend, and of its height turned labels, may take.
constexpr double LEGEND_SHARE = 0.4;
constexpr double TURNED_SHARE = 0.45;

int64_t largestCount(const CountTable& t) {
    int64_t m = 0;
    for (const auto& c : t.counts) m = std::max(m, c.value_or(0));
    return m;
}

// Steps of 1, 2 or 5 times a power of ten, about five gridlines.
int niceStep(int64_t maximum) {
    int64_t step = 1;
    while (true) {
        for (int f : {1, 2, 5}) {
            if (step * f * 5 >= maximum) return static_cast<int>(std::min<int64_t>(step * f, 1'000'000'000));
        }
        step *= 10;
        if (step > 100'000'000) return static_cast<int>(step);
    }
}

int whole(double twips) { return static_cast<int>(std::ceil(twips)); }

// The text cut at its end, with "..", so that it fits `width`: only for a chart
// too small for its own texts.
QString shortened(PageDevice& d, const QString& text, double width) {
    if (d.textWidth(text) <= width) return text;
    const QString ellipsis = QStringLiteral("..");
    QString cut = text;
    while (!cut.isEmpty() && d.textWidth(cut + ellipsis) > width) cut.chop(1);
    return cut.isEmpty() ? QString() : cut + ellipsis;
}

}  // namespace

void BarChartModel::setData(CountTable table) {
    m_table = std::move(table);
    m_footnote = QStringLiteral(" ");
    m_selected.reset();
}

void BarChartModel::select(Element element, int bar) {
    if (element == Element::Bar && bar >= 0 && bar < static_cast<int>(m_table.counts.size()) &&
        m_table.counts[static_cast<size_t>(bar)].has_value()) {
        m_selected = bar;
        m_footnote =
            getString(1959) + QStringLiteral(" = ") + QString::number(*m_table.counts[static_cast<size_t>(bar)]);
        return;
    }
    m_selected.reset();
    m_footnote = QStringLiteral(" ");
}

int BarChartModel::axisMaximum() const {
    const int64_t m = std::max<int64_t>(largestCount(m_table), 1);
    const int step = niceStep(m);
    return static_cast<int>(((m + step - 1) / step) * step);
}

BarChartLayout BarChartModel::layout(PageDevice& d, int width, int height) const {
    BarChartLayout l;
    d.setFont(barChart::FONT);
    const auto measure = [&d](const QString& t) { return d.textWidth(t); };
    const int lineHeight = whole(d.textHeight());
    l.lineHeight = lineHeight;
    const int rows = static_cast<int>(m_table.counts.size());
    const int maximum = axisMaximum();

    // Across: the value labels, the plot, the legend.
    const int plotLeft = MARGIN + whole(measure(QString::number(maximum))) + 2 * GAP;
    const double legendRoom = std::max(0.0, width * LEGEND_SHARE - SWATCH_INSET - SWATCH - SWATCH_GAP - GAP);
    const QString title = m_table.title.trimmed();
    l.legendLines = measure(title) <= legendRoom ? QStringList{title} : textLines::split(title, measure);
    for (QString& line : l.legendLines) line = shortened(d, line, legendRoom);
    const int legendWidth = SWATCH_INSET + SWATCH + SWATCH_GAP + whole(textLines::widest(l.legendLines, measure)) + GAP;
    const int legendHeight = std::max(SWATCH, lineHeight * static_cast<int>(l.legendLines.size())) + GAP;
    const int legendLeft = width - MARGIN - legendWidth;
    l.legend = QRect(legendLeft, height / 2 - legendHeight / 2, legendWidth, legendHeight);
    l.legendSwatch = QRect(legendLeft + SWATCH_INSET, l.legend.center().y() - SWATCH / 2, SWATCH, SWATCH);
    const int plotRight = legendLeft - LEGEND_GAP;

    // The category labels: one line when all fit their slots, else two, else turned.
    const double slot = rows > 0 ? std::max(0, plotRight - plotLeft) / static_cast<double>(rows) : 0;
    const double room = slot - GAP;
    QStringList labels;
    for (int r = 0; r < rows; ++r) labels << m_table.labels.value(r).trimmed();
    const auto allFit = [&](const std::vector<QStringList>& lines) {
        return std::all_of(lines.begin(), lines.end(),
                           [&](const QStringList& l) { return textLines::widest(l, measure) <= room; });
    };
    for (const QString& label : labels) l.labelLines.push_back({label});
    int band = lineHeight;
    if (!allFit(l.labelLines)) {
        std::vector<QStringList> split;
        for (const QString& label : labels) split.push_back(textLines::split(label, measure));
        if (allFit(split)) {
            l.labels = BarChartLayout::Labels::TwoLines;
            l.labelLines = std::move(split);
            band = 2 * lineHeight;
        } else {
            // Turned, reading upwards; a label longer than the band may be
            // goes on as many turned lines as the slot holds side by side.
            l.labels = BarChartLayout::Labels::Turned;
            const double most = height * TURNED_SHARE;
            const auto across = static_cast<qsizetype>(std::max(1.0, std::floor(room / lineHeight)));
            double longest = 0;
            for (QStringList& lines : l.labelLines) {
                if (measure(lines[0]) > most) lines = textLines::wrap(lines[0], most, measure);
                // More lines than the slot holds: the rest joins the last.
                while (lines.size() > across) lines[lines.size() - 2] += QLatin1Char(' ') + lines.takeLast();
                for (QString& line : lines) line = shortened(d, line, most);
                longest = std::max(longest, textLines::widest(lines, measure));
            }
            band = whole(longest);
        }
    }

    // Down: the top value label's upper half, the plot, the lowest value
    // label's lower half, the category labels, the footnote.
    const int plotTop = MARGIN + lineHeight / 2;
    const int footTop = height - MARGIN - lineHeight;
    const int bandTop = footTop - GAP - band;
    const int plotBottom = bandTop - GAP - (lineHeight + 1) / 2;
    // A chart too small for its bands keeps its elements empty rather than inverted.
    l.plot = QRect(QPoint(plotLeft, plotTop), QPoint(std::max(plotLeft, plotRight), std::max(plotTop, plotBottom)));
    l.valueAxis = QRect(MARGIN, plotTop, plotLeft - MARGIN, l.plot.height());
    l.categoryAxis = QRect(QPoint(plotLeft, l.plot.bottom() + 1),
                           QPoint(l.plot.right(), std::max(l.plot.bottom() + 1, bandTop + band)));
    l.footnote = QRect(MARGIN, footTop, std::max(0, width - 2 * MARGIN), lineHeight);

    const int step = niceStep(maximum);
    const int plotHeight = l.plot.height();
    for (int v = 0; v <= maximum; v += step)
        l.valueTicks.emplace_back(v,
                                  l.plot.bottom() - static_cast<int>(static_cast<int64_t>(plotHeight) * v / maximum));

    for (int r = 0; r < rows; ++r) {
        const int slotLeft = l.plot.left() + static_cast<int>(slot * r);
        const int slotRight = l.plot.left() + static_cast<int>(slot * (r + 1));
        l.labelSlots.emplace_back(slotLeft, bandTop, slotRight - slotLeft, band);
        const auto& count = m_table.counts[static_cast<size_t>(r)];
        if (!count || *count <= 0) {
            l.bars.emplace_back();
            continue;
        }
        const int barWidth = std::max(1, static_cast<int>(slot * BAR_FILL));
        const int barHeight = static_cast<int>(static_cast<double>(plotHeight) * static_cast<double>(*count) / maximum);
        const int left = slotLeft + (slotRight - slotLeft - barWidth) / 2;
        l.bars.emplace_back(left, l.plot.bottom() - barHeight + 1, barWidth, barHeight);
    }
    return l;
}

BarChartModel::Hit BarChartModel::hitTest(const BarChartLayout& l, QPoint p) const {
    for (size_t i = 0; i < l.bars.size(); ++i)
        if (!l.bars[i].isNull() && l.bars[i].contains(p)) return {Element::Bar, static_cast<int>(i)};
    if (l.legend.contains(p)) return {Element::Legend};
    if (l.footnote.contains(p)) return {Element::Footnote};
    if (l.categoryAxis.contains(p)) return {Element::CategoryAxis};
    if (l.valueAxis.contains(p)) return {Element::ValueAxis};
    if (l.plot.contains(p)) return {Element::Plot};
    return {Element::Chart};
}
