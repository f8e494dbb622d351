/*
 * Paints the picture in layers, back to front: the sea, the dashed plan, the book, then the arrow
 * between them. Nearly all positions are fractions of the given size, so the drawing scales with
 * it.
 */
#include "planner/PlannerArtwork.h"

#include "gui/windows/LogbookArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace plannerArtwork {

QPixmap savePicture(QSize size) {
    QPixmap pm(size);
    const double w = size.width(), h = size.height();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sea(0, 0, 0, h);
    sea.setColorAt(0, QColor(200, 230, 250));
    sea.setColorAt(0.12, QColor(60, 140, 200));
    sea.setColorAt(1, QColor(0, 20, 80));
    p.fillRect(pm.rect(), sea);
    // The plan: down, a bottom stretch, a stop, up.
    QPainterPath plan;
    plan.moveTo(w * 0.1, h * 0.12);
    plan.lineTo(w * 0.3, h * 0.55);
    plan.lineTo(w * 0.55, h * 0.55);
    plan.lineTo(w * 0.7, h * 0.3);
    plan.lineTo(w * 0.8, h * 0.3);
    plan.lineTo(w * 0.9, h * 0.12);
    p.setPen(QPen(QColor(255, 255, 0), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(plan);
    // Saved into the logbook below it.
    const double book = w * 0.6;
    // The book is centred: at 100 by 200 pixels it is 60 wide from x 20 and runs from y 136 to
    // 181.
    logbookArtwork::drawBook(p, QRectF((w - book) / 2, h * 0.68, book, book * 0.75), QColor(0, 0, 160), true);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(w / 2, h * 0.58), QPointF(w / 2, h * 0.66));
    // The arrow's barbs reach 5 pixels sideways at any picture size.
    p.drawLine(QPointF(w / 2 - 5, h * 0.62), QPointF(w / 2, h * 0.66));
    p.drawLine(QPointF(w / 2 + 5, h * 0.62), QPointF(w / 2, h * 0.66));
    return pm;
}

}  // namespace plannerArtwork
