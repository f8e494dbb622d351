#pragma once
// A statistics bar chart without a window: its data (one series, a bar per row,
// the series name in the legend), the footnote, the selected bar, and the
// geometry of its elements for a size in twips. The same geometry serves the
// window, the preview and the paper, and the window's hit test.
//
// Selecting a bar writes its count into the footnote ("Selected Dives = 12");
// selecting any other element clears the footnote and the selection.
//
// Every text of every chart is written in one face and size, so that the
// charts of a window or a page look alike. The texts are measured on the page
// device that draws them: a category label too wide for its bar's slot is
// written on two lines, or turned to read upwards (on more lines side by side
// when it is longer than the band) when two lines do not fit either; a legend
// too wide for its place is written on two lines.

#include "page/PageDevice.h"
#include "stats/CountTable.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace barChart {
// The one face and size of every text of every chart.
inline const DeviceFont FONT{QStringLiteral("Tahoma"), false, false, 8};
}  // namespace barChart

struct BarChartLayout {
    // How the category labels are written under their bars.
    enum class Labels { OneLine, TwoLines, Turned };

    QRect plot;                           // the bars' area
    std::vector<QRect> bars;              // one per row; empty for a row without a value
    std::vector<QRect> labelSlots;        // the category label's place under each bar
    std::vector<QStringList> labelLines;  // each category label's lines
    Labels labels = Labels::OneLine;
    QRect categoryAxis;                           // the band of category labels
    QRect valueAxis;                              // the band of value labels left of the plot
    std::vector<std::pair<int, int>> valueTicks;  // (value, y) of each gridline
    QRect legend;                                 // legend box: swatch and the series name
    QRect legendSwatch;
    QStringList legendLines;  // the series name, on one line or two
    QRect footnote;
    int lineHeight = 0;  // of the chart's texts
};

class BarChartModel {
public:
    enum class Element { Chart, Plot, Bar, Legend, CategoryAxis, ValueAxis, Footnote };

    void setData(CountTable table);
    const CountTable& data() const { return m_table; }

    // One blank while nothing is selected, as the chart shows an empty footnote.
    const QString& footnote() const { return m_footnote; }
    std::optional<int> selectedBar() const { return m_selected; }

    // The selection rules of the chart's elements; `bar` only for Element::Bar.
    void select(Element element, int bar = -1);

    // The highest value of the value axis: a round number at or above the
    // largest count (1 for a chart without counts).
    int axisMaximum() const;
    // The geometry for a chart of `widthTwips` × `heightTwips`, its texts
    // measured on `device` (which is left in the chart's font).
    BarChartLayout layout(PageDevice& device, int widthTwips, int heightTwips) const;

    struct Hit {
        Element element = Element::Chart;
        int bar = -1;
    };
    Hit hitTest(const BarChartLayout& layout, QPoint twips) const;

private:
    CountTable m_table;
    QString m_footnote = QStringLiteral(" ");
    std::optional<int> m_selected;
};
