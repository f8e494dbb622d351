#include "chart/BarChartModel.h"

#include "texts/Texts.h"

#include <algorithm>

namespace {

// Bands of the chart in twips; text lines of the chart's 8-point face need about 200.
constexpr int MARGIN = 100;
constexpr int TEXT_BAND = 260;
constexpr int VALUE_BAND = 450;
constexpr int LEGEND_GAP = 150;
constexpr int SWATCH = 150;
constexpr int MAX_LEGEND_WIDTH = 1800;
constexpr double BAR_FILL = 0.6;  // share of a category slot the bar takes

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

BarChartLayout BarChartModel::layout(int width, int height) const {
    BarChartLayout l;
    const int rows = static_cast<int>(m_table.counts.size());
    const int legendWidth = std::clamp(width / 4, 0, MAX_LEGEND_WIDTH);
    const int plotLeft = MARGIN + VALUE_BAND;
    const int plotRight = width - MARGIN - legendWidth - LEGEND_GAP;
    const int plotTop = MARGIN + TEXT_BAND / 2;
    const int footTop = height - MARGIN - TEXT_BAND;
    const int plotBottom = footTop - TEXT_BAND;
    // A chart too small for its bands keeps its elements empty rather than inverted.
    l.plot = QRect(QPoint(plotLeft, plotTop), QPoint(std::max(plotLeft, plotRight), std::max(plotTop, plotBottom)));
    l.valueAxis = QRect(MARGIN, plotTop, VALUE_BAND, l.plot.height());
    l.categoryAxis = QRect(plotLeft, l.plot.bottom() + 1, l.plot.width(), TEXT_BAND);
    l.footnote = QRect(MARGIN, footTop, std::max(0, width - 2 * MARGIN), TEXT_BAND);
    const int legendLeft = width - MARGIN - legendWidth;
    l.legend = QRect(legendLeft, height / 2 - TEXT_BAND / 2, legendWidth, TEXT_BAND);
    l.legendSwatch = QRect(legendLeft + 50, l.legend.center().y() - SWATCH / 2, SWATCH, SWATCH);

    const int maximum = axisMaximum();
    const int step = niceStep(maximum);
    const int plotHeight = l.plot.height();
    for (int v = 0; v <= maximum; v += step)
        l.valueTicks.emplace_back(v,
                                  l.plot.bottom() - static_cast<int>(static_cast<int64_t>(plotHeight) * v / maximum));

    if (rows == 0) return l;
    const double slot = static_cast<double>(l.plot.width()) / rows;
    for (int r = 0; r < rows; ++r) {
        const int slotLeft = l.plot.left() + static_cast<int>(slot * r);
        const int slotRight = l.plot.left() + static_cast<int>(slot * (r + 1));
        l.labelSlots.emplace_back(slotLeft, l.categoryAxis.top(), slotRight - slotLeft, TEXT_BAND);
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
