/*
 * Paints the print windows' pictures with QPainter each time one is asked for. The helpers in the
 * unnamed namespace draw into a given rectangle, mostly in fractions of its size, so one drawing
 * serves several sizes: the printer appears both as a 24 pixel toolbar icon and as the 48 pixel
 * picture. The public functions create the pixmap, fill its background, switch on antialiasing and
 * then draw.
 */
#include "gui/windows/PrintArtwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace printArtwork {

namespace {
void drawPrinter(QPainter& p, const QRectF& r) {
    const double w = r.width(), h = r.height();
    // The outline grows with the picture: a width of 48 gives a pen of 2, a width of 24 gives 1,
    // and smaller ones stay at 1.
    p.setPen(QPen(QColor(60, 60, 60), std::max(1.0, w / 24)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + w * 0.28, r.top() + h * 0.08, w * 0.44, h * 0.34));  // paper in
    p.setBrush(QColor(170, 170, 180));
    // The order of painting gives the depth: the body hides the lower edge of the sheet behind it,
    // which reaches down to 0.42 of the height while the body starts at 0.38, and the sheet
    // painted next lies over the body.
    p.drawRoundedRect(QRectF(r.left() + w * 0.08, r.top() + h * 0.38, w * 0.84, h * 0.36), w * 0.06, w * 0.06);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + w * 0.25, r.top() + h * 0.62, w * 0.5, h * 0.3));  // paper out
    p.setBrush(QColor(40, 180, 40));
    p.drawEllipse(QPointF(r.left() + w * 0.8, r.top() + h * 0.48), w * 0.04, w * 0.04);
}

void drawArrow(QPainter& p, const QRectF& r, bool right, bool bar) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 70, 160));
    const double cy = r.center().y(), h = r.height() * 0.5;
    QPolygonF tri;
    if (right)
        tri << QPointF(r.left() + r.width() * 0.3, cy - h / 2) << QPointF(r.left() + r.width() * 0.7, cy)
            << QPointF(r.left() + r.width() * 0.3, cy + h / 2);
    else
        tri << QPointF(r.left() + r.width() * 0.7, cy - h / 2) << QPointF(r.left() + r.width() * 0.3, cy)
            << QPointF(r.left() + r.width() * 0.7, cy + h / 2);
    p.drawPolygon(tri);
    if (bar) {
        // The bar stands just beyond the tip with the same gap on both sides: the right tip is at
        // 0.70 and its bar covers 0.72 to 0.80, the left tip is at 0.30 and its bar covers 0.20 to
        // 0.28.
        const double x = right ? r.left() + r.width() * 0.72 : r.left() + r.width() * 0.2;
        p.drawRect(QRectF(x, cy - h / 2, r.width() * 0.08, h));
    }
}

void drawLens(QPainter& p, const QRectF& r, bool plus) {
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(220, 235, 255));
    const QPointF c(r.left() + r.width() * 0.42, r.top() + r.height() * 0.42);
    const double rad = r.width() * 0.28;
    // The handle starts just inside the rim and is drawn before the lens, whose filled circle then
    // covers that end.
    p.drawLine(c + QPointF(rad * 0.7, rad * 0.7), QPointF(r.right() - 2, r.bottom() - 2));
    p.drawEllipse(c, rad, rad);
    p.drawLine(c - QPointF(rad * 0.5, 0), c + QPointF(rad * 0.5, 0));
    if (plus) p.drawLine(c - QPointF(0, rad * 0.5), c + QPointF(0, rad * 0.5));
}
}  // namespace

// A key that matches none of the names leaves the pixmap transparent, so the result is a blank
// icon and not an error.
QIcon previewIcon(const QString& key) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, 24, 24);
    if (key == QLatin1String("PRINT"))
        drawPrinter(p, r);
    else if (key == QLatin1String("FIRST"))
        drawArrow(p, r, false, true);
    else if (key == QLatin1String("PREVIOUS"))
        drawArrow(p, r, false, false);
    else if (key == QLatin1String("NEXT"))
        drawArrow(p, r, true, false);
    else if (key == QLatin1String("LAST"))
        drawArrow(p, r, true, true);
    else if (key == QLatin1String("ZOOM_IN"))
        drawLens(p, r, true);
    else if (key == QLatin1String("ZOOM_OUT"))
        drawLens(p, r, false);
    return QIcon(pm);
}

QPixmap printer() {
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawPrinter(p, QRectF(0, 0, 48, 48));
    return pm;
}

QPixmap flyingPaper(int width, int height) {
    QPixmap pm(width, height);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet's path, dotted, and the sheet half-way along it, tilted.
    QPainterPath path;
    path.moveTo(width * 0.05, height * 0.75);
    path.cubicTo(width * 0.3, height * 0.05, width * 0.7, height * 0.05, width * 0.95, height * 0.75);
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
    p.drawPath(path);
    // The origin moves to the sheet's centre before the turn, so the sheet tilts about its own
    // middle, counter-clockwise for the negative angle.
    p.translate(width * 0.5, height * 0.32);
    p.rotate(-12);
    // Both sides come from the height, so a wider picture lengthens the path but leaves the
    // sheet's shape alone: a height of 100 gives a sheet of 38 by 50.
    const double w = height * 0.38, h = height * 0.5;
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-w / 2, -h / 2, w, h));
    for (int i = 1; i <= 4; ++i)
        p.drawLine(QPointF(-w * 0.35, -h / 2 + h * i / 5.5), QPointF(w * 0.35, -h / 2 + h * i / 5.5));
    return pm;
}

}  // namespace printArtwork
