/*
 * Paints the settings window's picture strip from back to front: water, light rays, dive computer,
 * bubbles. Later shapes cover earlier ones, so the order of the blocks matters. Positions follow
 * the requested size, while corner radii of the strap and screen, pen widths and bubble radii are
 * in pixels.
 */
#include "dcsettings/DcSettingsArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace dcartwork {

QPixmap settingsStrip(const QSize& size) {
    QPixmap pix(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();

    QLinearGradient sea(0, 0, 0, h);
    sea.setColorAt(0.0, QColor(120, 190, 230));
    sea.setColorAt(0.45, QColor(20, 90, 160));
    sea.setColorAt(1.0, QColor(0, 20, 60));
    // The gradient covers the whole pixmap, whose contents are undefined until this fill.
    p.fillRect(pix.rect(), sea);

    // Light rays from the surface.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    for (int i = 0; i < 3; ++i) {
        // The rays start at 0.15, 0.45 and 0.75 of the width; the last one leans out to 1.10 and
        // is clipped at the edge.
        const double x = w * (0.15 + 0.3 * i);
        QPainterPath ray;
        ray.moveTo(x, 0);
        ray.lineTo(x + w * 0.12, 0);
        ray.lineTo(x + w * 0.35, h * 0.6);
        ray.lineTo(x + w * 0.15, h * 0.6);
        ray.closeSubpath();
        p.drawPath(ray);
    }

    // The dive computer: strap, case, screen with a depth and a mode line.
    const double cw = w * 0.7, ch = cw * 0.9;
    const QRectF body((w - cw) / 2, h * 0.5 - ch / 2, cw, ch);
    p.setBrush(QColor(30, 30, 35));
    // The strap is drawn before the case, which hides its middle. Its height of 1.9 case heights
    // leaves 0.45 showing above and 0.45 below.
    p.drawRoundedRect(QRectF(body.center().x() - cw * 0.22, body.top() - ch * 0.45, cw * 0.44, ch * 1.9), 6, 6);
    p.setBrush(QColor(200, 200, 205));
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.drawRoundedRect(body, cw * 0.18, cw * 0.18);
    const QRectF screen = body.adjusted(cw * 0.13, ch * 0.16, -cw * 0.13, -ch * 0.16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 190, 150));
    p.drawRoundedRect(screen, 3, 3);
    p.setPen(QColor(30, 40, 30));
    QFont digits(QStringLiteral("DejaVu Sans Mono"));
    // The lower limit keeps the pixel size above zero on a very small strip, as QFont requires.
    digits.setPixelSize(qMax(8, int(screen.height() * 0.42)));
    digits.setBold(true);
    p.setFont(digits);
    p.drawText(screen.adjusted(0, 0, 0, -screen.height() * 0.4), Qt::AlignCenter, QStringLiteral("21%"));
    digits.setPixelSize(qMax(6, int(screen.height() * 0.22)));
    p.setFont(digits);
    p.drawText(screen.adjusted(0, screen.height() * 0.55, 0, 0), Qt::AlignCenter, QStringLiteral("SET"));

    // Bubbles rising from below.
    p.setBrush(QColor(255, 255, 255, 60));
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    // Each entry is x and y as fractions of the strip, then the radius in pixels.
    const double bubbles[][3] = {{0.25, 0.82, 5}, {0.35, 0.74, 3.5}, {0.28, 0.66, 2.5}, {0.72, 0.9, 4},
                                 {0.66, 0.8, 3},  {0.7, 0.3, 3},     {0.3, 0.2, 2.5},   {0.6, 0.12, 2}};
    for (const auto& b : bubbles) p.drawEllipse(QPointF(w * b[0], h * b[1]), b[2], b[2]);
    return pix;
}

}  // namespace dcartwork
