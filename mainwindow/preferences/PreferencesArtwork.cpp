/*
 * Paints the badges and diver icons with QPainter from fixed colours and coordinates, so no image
 * files are needed. Each function fills a pixmap with transparency, returns it blank when its
 * number is out of range, and otherwise draws its shapes from back to front. Badges are numbered
 * from 0 and divers from 1.
 */
#include "preferences/PreferencesArtwork.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace preferencesArtwork {

QPixmap languageBadge(int language) {
    static const std::array<const char*, 6> codes{"EN", "FR", "DE", "IT", "PT", "ES"};
    static const std::array<QColor, 6> colours{QColor(30, 70, 150), QColor(40, 90, 190), QColor(60, 60, 60),
                                               QColor(20, 130, 70), QColor(20, 110, 60), QColor(190, 40, 40)};
    QPixmap pm(24, 16);
    pm.fill(Qt::transparent);
    if (language < 0 || language >= 6) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colours[static_cast<size_t>(language)]);
    // Half a pixel is left free on each side (0.5 + 23 = 23.5 of 24), so the smoothed edge isn't
    // cut off.
    p.drawRoundedRect(QRectF(0.5, 0.5, 23, 15), 3, 3);
    QFont f = p.font();
    // Sized in pixels, not points, so the two letters fit the 16-pixel badge whatever the screen's
    // resolution setting.
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 24, 16), Qt::AlignCenter, QLatin1String(codes[static_cast<size_t>(language)]));
    return pm;
}

QPixmap diverIcon(int n) {
    // Six divers that differ in suit colour; the icon stands for the marker on the chart.
    static const std::array<QColor, 6> suits{QColor(20, 20, 20),   QColor(200, 40, 40), QColor(30, 90, 200),
                                             QColor(240, 180, 20), QColor(30, 150, 70), QColor(140, 60, 170)};
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    if (n < 1 || n > 6) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Icons count from 1: n = 4 takes suits[3], the yellow one.
    const QColor suit = suits[static_cast<size_t>(n - 1)];
    // Swimming to the right: fins, body, tank, head with mask.
    p.setPen(Qt::NoPen);
    p.setBrush(suit.darker(130));
    QPainterPath fins;
    fins.moveTo(2, 12);
    fins.lineTo(9, 15);
    fins.lineTo(9, 18);
    fins.lineTo(2, 22);
    fins.closeSubpath();
    p.drawPath(fins);
    p.setBrush(suit);
    p.drawRoundedRect(QRectF(8, 13, 16, 6), 3, 3);
    p.setBrush(QColor(170, 170, 180));
    p.drawRoundedRect(QRectF(11, 9, 10, 4), 2, 2);
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(QPointF(26.5, 15.5), 3.5, 3.5);
    p.setBrush(QColor(120, 200, 240));
    p.drawRect(QRectF(27, 13.5, 3, 2.5));
    // The last two circles are outlined only, hence the pen back on and the brush off.
    p.setPen(QPen(QColor(120, 180, 230), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(28, 6), 1.5, 1.5);
    p.drawEllipse(QPointF(25, 3), 1, 1);
    return pm;
}
}  // namespace preferencesArtwork
