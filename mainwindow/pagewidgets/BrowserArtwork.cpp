/*
 * Supplies a picture for each known place in the image list and a null icon for other numbers.
 * Dives are painted here on a small transparent pixmap; the dive computer and logbooks are passed
 * on to `logbookArtwork`.
 */
#include "pagewidgets/BrowserArtwork.h"

#include "gui/windows/LogbookArtwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace browserArtwork {

namespace {
QPixmap canvas() {
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents, so it must be cleared before painting.
    pm.fill(Qt::transparent);
    return pm;
}

// A dive: a small sheet, with a profile drawn on it when the dive has one.
QIcon dive(bool profile, const QColor& line) {
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(235, 245, 255));
    // The half-pixel offsets centre the one-pixel pen on whole pixels, which keeps the border
    // sharp despite antialiasing.
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    if (profile) {
        QPainterPath path(QPointF(2.5, 4));
        path.lineTo(5, 11);
        path.lineTo(9, 12);
        path.lineTo(11, 7);
        path.lineTo(13.5, 4);
        p.setPen(QPen(line, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    } else {
        p.setPen(QPen(QColor(40, 120, 190), 1.2));
        p.drawLine(QPointF(3.5, 5), QPointF(12.5, 5));
    }
    p.end();
    return QIcon(pm);
}
}  // namespace

QIcon logBookIcon(int index) {
    switch (index) {
    case 2:
    case 3:
    case 4: return logbookArtwork::logBookIcon(index);
    // The colour has no effect here: without a profile, `dive` draws its own fixed blue line.
    case 5: return dive(false, Qt::black);
    case 6: return dive(true, QColor(0, 0, 160));
    case 11: return dive(true, QColor(0, 140, 60));
    default: return QIcon();
    }
}

}  // namespace browserArtwork
