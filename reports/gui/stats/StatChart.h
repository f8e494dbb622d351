#pragma once
// One statistics bar chart in a window: paints its BarChartModel through the
// same page routine as the paper, and turns a click into the model's selection
// (a bar writes its count into the footnote, any other element clears it).

#include <QWidget>

class BarChartModel;
struct BarChartLayout;

class StatChart : public QWidget {
    Q_OBJECT
public:
    explicit StatChart(QWidget* parent = nullptr);

    // The chart's model, kept by the window's presenter; null draws an empty chart.
    void setModel(BarChartModel* model);
    BarChartModel* model() const { return m_model; }

    // Selects the element under a point of the widget, in pixels, as a click does.
    void clickAt(QPoint pixel);
    // A point of the widget, in pixels, inside bar `row` (for the window's callers and tests).
    QPoint barCentre(int row) const;
    // The chart's geometry at the widget's size, in twips, its texts measured
    // in the faces the widget draws with.
    BarChartLayout layout() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    BarChartModel* m_model = nullptr;
};
