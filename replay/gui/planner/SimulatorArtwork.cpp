/*
 * Draws toolbar pictures by key onto a transparent square. picture() picks a helper by key, and
 * the helpers take the side length s and place their shapes as fractions of it, so one drawing
 * serves every size. Each helper sets the pen and brush it needs, since the painter keeps those of
 * the shape before. icon() draws the picture once and derives the greyed copy from it with
 * disabledLook().
 */
#include "planner/SimulatorArtwork.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace simulatorArtwork {

namespace {

const QColor kInk(20, 40, 90);
const QColor kGreen(0, 150, 60);
const QColor kRed(200, 30, 30);
const QColor kBlue(30, 90, 200);

// A small dive computer: a case with a screen; lit when `on`.
void computer(QPainter& p, double s, bool on) {
    p.setPen(QPen(kInk, s / 16));
    p.setBrush(QColor(60, 60, 70));
    p.drawRoundedRect(QRectF(s * 0.2, s * 0.1, s * 0.6, s * 0.8), s * 0.1, s * 0.1);
    p.setBrush(on ? QColor(150, 230, 150) : QColor(170, 180, 170));
    p.drawRect(QRectF(s * 0.3, s * 0.22, s * 0.4, s * 0.36));
    if (on) {
        p.setPen(QPen(kRed, s / 10));
        p.drawLine(QPointF(s * 0.08, s * 0.5), QPointF(s * 0.2, s * 0.5));
        p.drawLine(QPointF(s * 0.8, s * 0.5), QPointF(s * 0.92, s * 0.5));
    }
}

// Four tissue bars; raised out of the frame when `on`.
void tissues(QPainter& p, double s, bool on) {
    p.setPen(QPen(kInk, s / 16));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
    const double heights[] = {0.6, 0.45, 0.3, 0.2};
    for (int i = 0; i < 4; ++i) {
        // Bars stand on the line at 0.85 s and grow upwards: the tallest has its top at 0.25 s
        // when off and, at 0.6 * 1.2 = 0.72 high, at 0.13 s when on.
        const double h = heights[i] * (on ? 1.2 : 1.0);
        p.fillRect(QRectF(s * (0.18 + 0.17 * i), s * 0.85 - s * h, s * 0.12, s * h), on ? kGreen : QColor(90, 120, 90));
    }
}

void floppy(QPainter& p, double s) {
    p.setPen(QPen(kInk, s / 16));
    p.setBrush(kBlue);
    p.drawRect(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.25, s * 0.12, s * 0.5, s * 0.3));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(s * 0.28, s * 0.6, s * 0.44, s * 0.28));
}

// The order makes the overlaps: the body hides the lower end of the upper sheet, and the lower
// sheet, drawn last, lies over the body from 0.65 s and hangs out below it.
void printer(QPainter& p, double s) {
    p.setPen(QPen(kInk, s / 16));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.35));
    p.setBrush(QColor(150, 150, 160));
    p.drawRect(QRectF(s * 0.1, s * 0.4, s * 0.8, s * 0.35));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.25, s * 0.65, s * 0.5, s * 0.25));
}

void magnifier(QPainter& p, double s) {
    p.setPen(QPen(kInk, s / 16));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.1, s * 0.06, s * 0.55, s * 0.75));
    p.setPen(QPen(kInk, s / 10));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(s * 0.35, s * 0.35, s * 0.35, s * 0.35));
    // The handle starts just outside the lens: the circle's centre is at 0.525 s with radius 0.175
    // s, so its edge on the diagonal is near 0.65 s.
    p.drawLine(QPointF(s * 0.66, s * 0.66), QPointF(s * 0.9, s * 0.9));
}

void depthEdit(QPainter& p, double s) {
    QPainterPath profile;
    profile.moveTo(s * 0.05, s * 0.15);
    profile.lineTo(s * 0.3, s * 0.7);
    profile.lineTo(s * 0.6, s * 0.7);
    profile.lineTo(s * 0.95, s * 0.15);
    p.setPen(QPen(kBlue, s / 12));
    p.setBrush(Qt::NoBrush);
    p.drawPath(profile);
    p.setPen(QPen(kRed, s / 12));
    p.drawLine(QPointF(s * 0.45, s * 0.3), QPointF(s * 0.45, s * 0.92));
    p.drawLine(QPointF(s * 0.35, s * 0.8), QPointF(s * 0.45, s * 0.92));
    p.drawLine(QPointF(s * 0.55, s * 0.8), QPointF(s * 0.45, s * 0.92));
}

void gear(QPainter& p, double s) {
    p.setPen(QPen(kInk, s / 16));
    p.setBrush(QColor(150, 150, 160));
    QPolygonF teeth;
    for (int i = 0; i < 16; ++i) {
        // Sixteen points, 22.5 degrees apart, alternate between the outer and inner radius, which
        // gives eight pointed teeth.
        const double r = (i % 2 == 0 ? 0.45 : 0.32) * s;
        const double a = i * 3.14159265358979 / 8;
        teeth << QPointF(s / 2 + r * std::cos(a), s / 2 + r * std::sin(a));
    }
    p.drawPolygon(teeth);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(s / 2, s / 2), s * 0.12, s * 0.12);
}

// x0 is the left edge and w the width whichever way the tip points; only the tip changes sides.
// Height is fixed at 0.2 s to 0.8 s, the same as bar(), so the two line up when combined.
void triangle(QPainter& p, double s, bool right, double x0, double w, const QColor& c) {
    QPolygonF t;
    if (right)
        t << QPointF(x0, s * 0.2) << QPointF(x0 + w, s * 0.5) << QPointF(x0, s * 0.8);
    else
        t << QPointF(x0 + w, s * 0.2) << QPointF(x0, s * 0.5) << QPointF(x0 + w, s * 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(t);
}

void bar(QPainter& p, double s, double x0, const QColor& c) { p.fillRect(QRectF(x0, s * 0.2, s * 0.12, s * 0.6), c); }

void undoArrow(QPainter& p, double s) {
    QPainterPath arc;
    arc.moveTo(s * 0.8, s * 0.8);
    arc.cubicTo(s * 0.9, s * 0.3, s * 0.5, s * 0.2, s * 0.25, s * 0.4);
    p.setPen(QPen(kBlue, s / 9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    QPolygonF head;
    // The head is drawn after the arc and covers its end at (0.25 s, 0.4 s), hiding the blunt end
    // of the stroke.
    head << QPointF(s * 0.08, s * 0.5) << QPointF(s * 0.3, s * 0.22) << QPointF(s * 0.38, s * 0.55);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(head);
}

// A diver's arrow up or down on a blue square.
void step(QPainter& p, double s, bool up) {
    p.setPen(QPen(kInk, s / 24));
    p.setBrush(QColor(60, 130, 200));
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), s * 0.12, s * 0.12);
    QPolygonF arrow;
    // The two arrows are mirror images about the middle: 0.15 s and 0.85 s change places while the
    // shoulders stay at 0.5 s.
    if (up)
        arrow << QPointF(s * 0.5, s * 0.15) << QPointF(s * 0.8, s * 0.5) << QPointF(s * 0.6, s * 0.5)
              << QPointF(s * 0.6, s * 0.85) << QPointF(s * 0.4, s * 0.85) << QPointF(s * 0.4, s * 0.5)
              << QPointF(s * 0.2, s * 0.5);
    else
        arrow << QPointF(s * 0.5, s * 0.85) << QPointF(s * 0.8, s * 0.5) << QPointF(s * 0.6, s * 0.5)
              << QPointF(s * 0.6, s * 0.15) << QPointF(s * 0.4, s * 0.15) << QPointF(s * 0.4, s * 0.5)
              << QPointF(s * 0.2, s * 0.5);
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
}

}  // namespace

QPixmap picture(const QString& key, int size) {
    QPixmap pm(size, size);
    // A new pixmap has undefined contents, so it is cleared first; a key that matches no branch
    // returns just this. Matching is case-sensitive.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    if (key == QLatin1String("dcOFF"))
        computer(p, s, false);
    else if (key == QLatin1String("dcON"))
        computer(p, s, true);
    else if (key == QLatin1String("tissueOFF"))
        tissues(p, s, false);
    else if (key == QLatin1String("tissueON"))
        tissues(p, s, true);
    else if (key == QLatin1String("SAVE"))
        floppy(p, s);
    else if (key == QLatin1String("PRINT"))
        printer(p, s);
    else if (key == QLatin1String("PREVIEW"))
        magnifier(p, s);
    else if (key == QLatin1String("DEPTH_CHANGE"))
        depthEdit(p, s);
    else if (key == QLatin1String("SETTINGS"))
        gear(p, s);
    else if (key == QLatin1String("play"))
        triangle(p, s, true, s * 0.25, s * 0.55, kGreen);
    else if (key == QLatin1String("pause")) {
        // The bars span 0.28 s to 0.4 s and 0.6 s to 0.72 s, which centres the pair.
        bar(p, s, s * 0.28, kBlue);
        bar(p, s, s * 0.6, kBlue);
    } else if (key == QLatin1String("stop"))
        p.fillRect(QRectF(s * 0.22, s * 0.22, s * 0.56, s * 0.56), kRed);
    else if (key == QLatin1String("undo"))
        undoArrow(p, s);
    else if (key == QLatin1String("FIRST")) {
        bar(p, s, s * 0.15, kInk);
        triangle(p, s, false, s * 0.3, s * 0.5, kInk);
    } else if (key == QLatin1String("PREVIOUS"))
        triangle(p, s, false, s * 0.25, s * 0.5, kInk);
    else if (key == QLatin1String("NEXT"))
        triangle(p, s, true, s * 0.25, s * 0.5, kInk);
    else if (key == QLatin1String("LAST")) {
        // Mirror image of FIRST: there the bar starts at 0.15 s and the triangle ends at 0.8 s,
        // here the triangle starts at 0.2 s and the bar ends at 0.85 s.
        triangle(p, s, true, s * 0.2, s * 0.5, kInk);
        bar(p, s, s * 0.73, kInk);
    } else if (key == QLatin1String("stepUp"))
        step(p, s, true);
    else if (key == QLatin1String("stepDown"))
        step(p, s, false);
    return pm;
}

QPixmap disabledLook(const QPixmap& picture) {
    // This format stores 32-bit pixels with colours not multiplied by alpha, so a line can be read
    // as QRgb and grey and alpha changed independently.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Grey is squeezed into the light half: black becomes 128, white 128 + 127 = 255.
            // Alpha is halved, 255 to 127, and clear pixels stay clear.
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(image);
}

QIcon icon(const QString& key, int size) {
    const QPixmap live = picture(key, size);
    QIcon icon;
    icon.addPixmap(live, QIcon::Normal);
    // With its own Disabled pixmap the icon shows this grey rather than one the style generates.
    icon.addPixmap(disabledLook(live), QIcon::Disabled);
    return icon;
}

}  // namespace simulatorArtwork
