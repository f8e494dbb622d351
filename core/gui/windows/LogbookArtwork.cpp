/*
 * Paints small pictures of a logbook and a dive computer with QPainter and wraps them as icons.
 * The two draw functions work on any painter the caller passes and scale or place their parts from
 * the given rectangle; the two icon functions call them on transparent 16 by 16 pixmaps. Pen,
 * brush and font are left changed, so a caller sets its own again before it draws on.
 */
#include "gui/windows/LogbookArtwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace logbookArtwork {
namespace {
const QColor kNavy(0, 0, 128);

QPixmap canvas(QSize size) {
    QPixmap pm(size);
    // A new pixmap's contents are undefined until it is filled.
    pm.fill(Qt::transparent);
    return pm;
}
}  // namespace

void drawBook(QPainter& p, const QRectF& r, const QColor& cover, bool open) {
    p.setPen(QPen(Qt::black, 1));
    if (open) {
        QPainterPath left;
        left.moveTo(r.center().x(), r.top() + 3);
        left.lineTo(r.left() + 1, r.top() + 1);
        left.lineTo(r.left() + 1, r.bottom() - 2);
        left.lineTo(r.center().x(), r.bottom());
        left.closeSubpath();
        QTransform mirror;
        // Maps x to twice the centre less x: in a book 16 wide, the left page's edge at 1 lands at
        // 15.
        mirror.translate(r.center().x() * 2, 0);
        mirror.scale(-1, 1);
        p.setBrush(Qt::white);
        p.drawPath(left);
        p.drawPath(mirror.map(left));
        p.setPen(QPen(cover, 1));
        for (int i = 0; i < 3; ++i) {
            // For a top of 0 the lines start at 5, 8 and 11, on the left page only.
            const double y = r.top() + 5 + i * 3;
            p.drawLine(QPointF(r.left() + 3, y), QPointF(r.center().x() - 2, y + 1));
        }
    } else {
        p.setBrush(cover);
        p.drawRoundedRect(r.adjusted(2, 1, -2, -1), 1.5, 1.5);
        p.setBrush(Qt::white);
        // A white strip near the right edge: for a width of 16 it runs from 11 to 13.
        p.drawRect(r.adjusted(r.width() - 5, 3, -3, -3));
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(QPointF(r.left() + 5, r.top() + 5), QPointF(r.right() - 7, r.top() + 5));
    }
}

void drawDiveComputer(QPainter& p, const QRectF& r, bool round) {
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(60, 60, 70));
    if (round)
        p.drawEllipse(r);
    else
        p.drawRoundedRect(r, r.width() * 0.18, r.width() * 0.18);
    const QRectF screen = r.adjusted(r.width() * 0.2, r.height() * 0.25, -r.width() * 0.2, -r.height() * 0.3);
    p.setBrush(QColor(170, 200, 170));
    p.drawRect(screen);
    p.setPen(QPen(QColor(30, 50, 30), 1));
    QFont f = p.font();
    // A 14 pixel high computer has a screen of 6.3, which gives 2 after truncation; the floor
    // raises it to 4.
    f.setPixelSize(qMax(4, static_cast<int>(screen.height() * 0.45)));
    f.setBold(true);
    p.setFont(f);
    p.drawText(screen, Qt::AlignCenter, QStringLiteral("PC"));
}

QIcon toolbarIcon(const QString& key) {
    QIcon icon;
    // Any key other than "NEW" gets the red cross.
    const bool add = key == QLatin1String("NEW");
    for (const bool hot : {false, true}) {
        QPixmap pm = canvas(QSize(16, 16));
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        drawBook(p, QRectF(0, 0, 13, 16), hot ? QColor(0, 90, 200) : kNavy, false);
        p.setPen(QPen(add ? QColor(0, hot ? 170 : 130, 0) : QColor(hot ? 230 : 190, 0, 0), 2.2));
        if (add) {
            p.drawLine(QPointF(12, 7), QPointF(12, 15));
            p.drawLine(QPointF(8, 11), QPointF(16, 11));
        } else {
            p.drawLine(QPointF(8.5, 7.5), QPointF(15, 14.5));
            p.drawLine(QPointF(15, 7.5), QPointF(8.5, 14.5));
        }
        // Painting must end before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pm, hot ? QIcon::Active : QIcon::Normal);
    }
    return icon;
}

QIcon logBookIcon(int index) {
    QPixmap pm = canvas(QSize(16, 16));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Index 4 opens the book; values other than 2 and 4 give a closed one.
    if (index == 2)
        drawDiveComputer(p, QRectF(1, 1, 14, 14), true);
    else
        drawBook(p, QRectF(0, 0, 16, 16), QColor(0, 0, 160), index == 4);
    p.end();
    return QIcon(pm);
}
}  // namespace logbookArtwork
