/*
 * Paints the marker's diver from plain shapes: a number picks a row of colours, the shapes are the
 * same for the six icons, and the picture is painted anew on each call, with the settings giving
 * the number for the current one.
 */
#include "chart/DiverIcons.h"

#include "model/Settings.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

struct Look {
    QColor suit;
    QColor tank;
    QColor fins;
};

// Suit, tank and fin colours of the six icons.
const std::array<Look, diverIcons::Count> Looks{{
    {QColor(20, 20, 20), QColor(230, 230, 230), QColor(255, 220, 0)},
    {QColor(0, 70, 200), QColor(255, 230, 0), QColor(0, 0, 0)},
    {QColor(200, 0, 0), QColor(210, 210, 210), QColor(0, 0, 0)},
    {QColor(240, 200, 0), QColor(60, 60, 60), QColor(240, 120, 0)},
    {QColor(0, 150, 60), QColor(230, 230, 230), QColor(0, 90, 40)},
    {QColor(255, 120, 0), QColor(30, 30, 30), QColor(255, 255, 255)},
}};

}  // namespace

namespace diverIcons {

QPixmap icon(int number) {
    // Icon 3 reads row 2, while 0, 7 or -1 reads row 0, so the index stays inside the table
    // whatever number arrives.
    const Look& look = Looks[static_cast<size_t>(number >= 1 && number <= Count ? number - 1 : 0)];
    QPixmap picture(WidthPixels, HeightPixels);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Fins at the left, legs, body, tank on the back, head and mask at the right.
    p.setBrush(look.fins);
    QPainterPath fins;
    fins.moveTo(0, 3);
    fins.lineTo(6, 6);
    fins.lineTo(6, 8);
    fins.lineTo(0, 11);
    fins.closeSubpath();
    p.drawPath(fins);
    p.setBrush(look.suit);
    p.drawRoundedRect(QRectF(5, 5.5, 8, 3), 1.5, 1.5);
    p.drawEllipse(QRectF(11, 4.5, 11, 5.5));
    // The tank goes on after the body because the two overlap between 4.5 and 5; in the same way
    // the mask must follow the head it covers.
    p.setBrush(look.tank);
    p.drawRoundedRect(QRectF(11, 1.5, 9, 3.5), 1.5, 1.5);
    p.setBrush(QColor(240, 190, 150));
    p.drawEllipse(QRectF(21, 3.5, 6, 6));
    p.setBrush(QColor(120, 200, 255));
    p.drawRect(QRectF(24.5, 4.5, 2.5, 2.5));
    return picture;
}

QPixmap current() { return icon(Settings::instance().currentDiverIcon()); }

}  // namespace diverIcons
