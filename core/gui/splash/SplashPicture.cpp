/*
 * Paints the splash picture in layers from back to front, each covering or tinting the last.
 * Places and text sizes are fractions of the picture's size and scale with it, while line widths
 * and bubble radii are fixed in pixels.
 */
#include "gui/splash/SplashPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

QPixmap splashPicture(QSize size) {
    // An empty size would give a null pixmap, on which nothing can be painted.
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    const qreal w = pm.width(), h = pm.height();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Deep water, lighter towards the surface.
    QLinearGradient sea(0, 0, 0, h);
    sea.setColorAt(0, QColor(40, 150, 200));
    sea.setColorAt(0.55, QColor(10, 70, 130));
    sea.setColorAt(1, QColor(3, 25, 60));
    // A new pixmap's content is undefined, so this opaque fill has to cover all of it first.
    p.fillRect(pm.rect(), sea);
    // Light from above.
    QRadialGradient glow(w * 0.3, -h * 0.1, h * 0.9);
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(pm.rect(), glow);
    // A dive profile drawn as a line across the water.
    QPainterPath profile;
    profile.moveTo(w * 0.05, h * 0.30);
    profile.cubicTo(w * 0.15, h * 0.75, w * 0.35, h * 0.78, w * 0.55, h * 0.62);
    // The curves join without a kink because the control points on both sides of the joint lie on
    // one slope: -0.16 / 0.20 and -0.12 / 0.15 are both -0.8.
    profile.cubicTo(w * 0.70, h * 0.50, w * 0.80, h * 0.40, w * 0.95, h * 0.30);
    p.setPen(QPen(QColor(255, 220, 90, 200), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(profile);
    // Bubbles.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
    p.setBrush(Qt::NoBrush);
    // Centre as fractions of width and height, then the radius in pixels.
    const qreal bubbles[][3]{{0.62, 0.48, 6}, {0.64, 0.40, 4}, {0.61, 0.33, 3}, {0.66, 0.27, 5}, {0.63, 0.20, 2.5}};
    for (const auto& b : bubbles) p.drawEllipse(QPointF(w * b[0], h * b[1]), b[2], b[2]);
    // The program's name.
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    f.setPixelSize(static_cast<int>(h * 0.16));
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 90));
    // The shadow, three pixels down and right, goes first so that the white text lies over it.
    p.drawText(QRectF(3, 3, w, h * 0.42), Qt::AlignCenter, QStringLiteral("V.U.M.O 2"));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, w, h * 0.42), Qt::AlignCenter, QStringLiteral("V.U.M.O 2"));
    f.setPixelSize(static_cast<int>(h * 0.05));
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(220, 240, 255));
    p.drawText(QRectF(0, h * 0.36, w, h * 0.12), Qt::AlignCenter, QStringLiteral("dive logbook"));
    return pm;
}
