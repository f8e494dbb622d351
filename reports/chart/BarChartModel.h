#pragma once
// A statistics bar chart without a window: its data (one series, a bar per row,
// the series name in the legend), the footnote, the selected bar, and the
// geometry of its elements for a size in twips. The same geometry serves the
// window, the preview and the paper, and the window's hit test.
//
// Selecting a bar writes its count into the footnote ("Selected Dives = 12");
// selecting any other element clears the footnote and the selection.

#include "stats/CountTable.h"

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

struct BarChartLayout {
    QRect plot;                                   // the bars' area
    std::vector<QRect> bars;                      // one per row; empty for a row without a value
    std::vector<QRect> labelSlots;                // the category label under each bar
    QRect categoryAxis;                           // the band of category labels
    QRect valueAxis;                              // the band of value labels left of the plot
    std::vector<std::pair<int, int>> valueTicks;  // (value, y) of each gridline
    QRect legend;                                 // legend box: swatch and the series name
    QRect legendSwatch;
    QRect footnote;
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
    BarChartLayout layout(int widthTwips, int heightTwips) const;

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
