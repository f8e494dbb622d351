/*
 * Shows a bar chart model at the widget's current size and passes clicks back to it. Painting, hit
 * testing and barCentre all use the widget's size in twips and a ScreenPageDevice, so a click is
 * tested against the geometry on screen. The layout is worked out anew on each call, so nothing
 * needs refreshing after a resize.
 */
#include "gui/stats/StatChart.h"

#include "chart/BarChartModel.h"
#include "chart/BarChartPainter.h"
#include "gui/page/ScreenPageDevice.h"
#include "platform/Twips.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

StatChart::StatChart(QWidget* parent) : QWidget(parent) {}

// Only the pointer is kept: the model must outlive its use here or be replaced first.
void StatChart::setModel(BarChartModel* model) {
    m_model = model;
    update();
}

BarChartLayout StatChart::layout() const {
    if (!m_model) return {};
    // Measuring draws nothing: a scratch picture serves as the painter's target.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // Declared after the picture, so that it ends before the picture it paints on is destroyed.
    QPainter painter(&scratch);
    ScreenPageDevice device(painter, QSizeF(width() * twips::PerPixel, height() * twips::PerPixel));
    return m_model->layout(device, width() * twips::PerPixel, height() * twips::PerPixel);
}

// The model works in twips: pixel (100, 40) is tested as (1500, 600).
void StatChart::clickAt(QPoint pixel) {
    if (!m_model) return;
    const BarChartModel::Hit hit = m_model->hitTest(layout(), pixel * twips::PerPixel);
    m_model->select(hit.element, hit.bar);
    update();
}

QPoint StatChart::barCentre(int row) const {
    if (!m_model) return {};
    const BarChartLayout l = layout();
    // A row without a bar gives the point (0, 0), the same as having no model.
    if (row < 0 || row >= static_cast<int>(l.bars.size())) return {};
    return l.bars[static_cast<size_t>(row)].center() / twips::PerPixel;
}

void StatChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!m_model) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    ScreenPageDevice device(painter, QSizeF(width() * twips::PerPixel, height() * twips::PerPixel));
    paintBarChart(device, *m_model, PageRect{0, 0, width() * twips::PerPixel, height() * twips::PerPixel});
}

void StatChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) clickAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}
