/*
 * Draws the toolbar pictures with QPainter instead of loading image files. icon() clears a small
 * transparent pixmap, matches the key against the known names and hands the painter to one drawing
 * function. Those functions set their own pens and brushes before they draw, so they need nothing
 * from the painter but its antialiasing. A key that matches no name goes on to drawStep, which has
 * a fallback of its own, so a misspelt key gives a wrong picture and not an empty one.
 */
#include "profile/ProfileToolbarArtwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace profileToolbarArtwork {
namespace {
// The coordinates below are written for this edge length; changing it alone would crop or pad the
// pictures, not scale them.
constexpr int kSize = 16;
const QColor kInk(30, 60, 110);
const QColor kLit(40, 170, 70);
const QColor kOff(150, 150, 150);

QPen pen(const QColor& c, qreal w = 1.2) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// x is the left edge for both directions, and the shape fills x to x + 6 and 3 to 13 with its tip
// at height 8. It uses the pen and brush the caller has set. Two calls at 5 and 9 overlap by two
// units, 5 to 11 and 9 to 15, which gives the double arrow.
void triangle(QPainter& p, qreal x, bool right) {
    QPainterPath t;
    if (right) {
        t.moveTo(x, 3);
        t.lineTo(x + 6, 8);
        t.lineTo(x, 13);
    } else {
        t.moveTo(x + 6, 3);
        t.lineTo(x, 8);
        t.lineTo(x + 6, 13);
    }
    t.closeSubpath();
    p.drawPath(t);
}

// The dive computer: a screen in a case; lit when it floats in its own window.
void drawComputer(QPainter& p, bool on) {
    p.setPen(pen(kInk));
    p.setBrush(QColor(210, 215, 225));
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 2, 2);
    p.setBrush(on ? QColor(170, 230, 180) : QColor(235, 240, 225));
    p.drawRect(QRectF(4.5, 3.5, 7, 6));
    p.setPen(pen(on ? kLit : kOff, 1.6));
    p.drawLine(QPointF(5.5, 12.5), QPointF(10.5, 12.5));
}

// The tissue bars: five bars of different heights.
void drawTissue(QPainter& p, bool on) {
    p.setPen(Qt::NoPen);
    const qreal heights[]{9, 12, 7, 5, 3};
    for (int i = 0; i < 5; ++i) {
        p.setBrush(on ? kLit : QColor(60, 120, 190));
        // Bars stand on y = 14, so the top is 14 minus the height: the first, 9 high, starts at 5.
        // A step of 2.6 with a width of 2 leaves a gap of 0.6, and the fifth bar ends at 14.4,
        // inside the picture.
        p.drawRect(QRectF(2 + i * 2.6, 14 - heights[i], 2, heights[i]));
    }
    p.setPen(pen(on ? kLit : kOff));
    p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
}

void drawPrinter(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 180, 195));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    p.setBrush(Qt::white);
    // Drawn last so that this sheet, 10.5 to 14.5, covers the lower edge of the body, which ends
    // at 12.5.
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
}

void drawPreview(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 9, 12));
    p.setBrush(QColor(200, 225, 245));
    p.drawEllipse(QPointF(9, 8), 3.5, 3.5);
    p.setPen(pen(kInk, 2));
    p.drawLine(QPointF(11.5, 10.5), QPointF(14.5, 13.5));
}

// The planner: a profile drawn with a pencil.
void drawSimulator(QPainter& p) {
    p.setPen(pen(QColor(40, 120, 190), 1.5));
    QPainterPath dive;
    dive.moveTo(1, 3);
    dive.lineTo(4, 11);
    dive.lineTo(9, 11);
    dive.lineTo(12, 6);
    dive.lineTo(15, 3);
    p.drawPath(dive);
    p.setPen(pen(kInk));
    p.setBrush(QColor(240, 200, 60));
    p.drawPolygon(QPolygonF({QPointF(8, 6), QPointF(13, 1), QPointF(15, 3), QPointF(10, 8)}));
}

void drawStep(QPainter& p, const QString& key) {
    p.setPen(pen(kInk));
    p.setBrush(kInk);
    if (key == QLatin1String("FIRST")) {
        p.drawLine(QPointF(3.5, 3), QPointF(3.5, 13));
        triangle(p, 5, false);
        triangle(p, 9, false);
    } else if (key == QLatin1String("PREVIOUS")) {
        triangle(p, 5, false);
    } else if (key == QLatin1String("NEXT")) {
        triangle(p, 5, true);
    } else {
        // Takes whatever key is left, not just the last of the replay keys.
        triangle(p, 2, true);
        triangle(p, 6, true);
        p.drawLine(QPointF(12.5, 3), QPointF(12.5, 13));
    }
}
}  // namespace

QIcon icon(const QString& key) {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("dcOFF") || key == QLatin1String("dcON"))
        drawComputer(p, key == QLatin1String("dcON"));
    else if (key == QLatin1String("tissueOFF") || key == QLatin1String("tissueON"))
        drawTissue(p, key == QLatin1String("tissueON"));
    else if (key == QLatin1String("PRINT"))
        drawPrinter(p);
    else if (key == QLatin1String("PREVIEW"))
        drawPreview(p);
    else if (key == QLatin1String("SIMULATOR"))
        drawSimulator(p);
    else
        drawStep(p, key);
    // Painting ends before the icon copies the pixmap, because Qt has to make a deep copy of a
    // pixmap that is still being painted on.
    p.end();
    return QIcon(pm);
}
}  // namespace profileToolbarArtwork
