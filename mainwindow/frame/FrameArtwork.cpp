/*
 * Paints small pictures with QPainter. toolbarIcon() compares a button key with the known ones and
 * lets one draw function paint onto a transparent pixmap, while the banner and bar functions paint
 * gradients at whatever size is asked. The draw functions share pen() and the colour constants,
 * and they leave the painter's pen, brush or transform changed, which works because each icon gets
 * a painter of its own.
 */
#include "frame/FrameArtwork.h"

#include "gui/windows/ProgramArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace frameArtwork {
namespace {
// The draw functions use fixed coordinates for a 24 x 24 square, so changing this size alone would
// crop the icons or leave empty space rather than scale them.
constexpr int kIcon = 24;
const QColor kInk(30, 60, 110);
const QColor kSea(40, 120, 190);

QPen pen(const QColor& c, qreal w = 1.6) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void drawDownload(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(QColor(200, 220, 240));
    p.drawRoundedRect(QRectF(3, 15, 18, 6), 1.5, 1.5);  // the computer on the desk
    p.setBrush(QColor(60, 170, 80));
    QPainterPath arrow;
    arrow.moveTo(9, 2);
    arrow.lineTo(15, 2);
    arrow.lineTo(15, 8);
    arrow.lineTo(19, 8);
    arrow.lineTo(12, 14);
    arrow.lineTo(5, 8);
    arrow.lineTo(9, 8);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void drawSettings(QPainter& p) {
    p.translate(12, 12);
    p.setPen(pen(kInk, 1.2));
    p.setBrush(QColor(170, 180, 195));
    artwork::drawGear(p, {4, 10, 4, 7, 2.5});
}

void drawFilter(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(QColor(240, 200, 60));
    QPainterPath funnel;
    funnel.moveTo(3, 4);
    funnel.lineTo(21, 4);
    funnel.lineTo(14, 12);
    funnel.lineTo(14, 20);
    funnel.lineTo(10, 22);
    funnel.lineTo(10, 12);
    funnel.closeSubpath();
    p.drawPath(funnel);
}

// The shapes overlap and are painted back to front: the body (y 9 to 18) covers the lower edge of
// the upper sheet (y 2 to 10), and the lower sheet (from y 15) covers the body. Another order
// would hide the wrong parts. The lens comes last, over both.
void drawPrinter(QPainter& p, bool withLens) {
    p.setPen(pen(kInk));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 2, 10, 8));  // paper in
    p.setBrush(QColor(150, 160, 175));
    p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);  // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 15, 12, 7));  // paper out
    if (withLens) {
        p.setBrush(QColor(210, 235, 255, 220));
        p.setPen(pen(QColor(140, 60, 20), 2.0));
        p.drawEllipse(QPointF(14, 15), 4.5, 4.5);
        p.drawLine(QPointF(17.5, 18.5), QPointF(22, 23));
    }
}

void drawProfile(QPainter& p) {
    p.setPen(pen(kInk, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2, 3, 20, 18));
    p.setPen(pen(kSea, 2.0));
    QPainterPath dive;
    dive.moveTo(3, 5);
    dive.lineTo(7, 16);
    dive.lineTo(13, 18);
    dive.lineTo(17, 11);
    dive.lineTo(21, 5);
    // A filled path is closed from its last point to its first, so the white brush is dropped to
    // leave only the line.
    p.setBrush(Qt::NoBrush);
    p.drawPath(dive);
}

void drawSimulator(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(QColor(230, 240, 250));
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);  // a dial
    p.setPen(pen(QColor(200, 50, 40), 2.0));
    p.drawLine(QPointF(12, 12), QPointF(12, 5));
    p.drawLine(QPointF(12, 12), QPointF(17, 15));
    p.setPen(pen(kInk, 1.0));
    for (int i = 0; i < 12; ++i) {
        // Each mark starts from the saved transform, so the turns do not add up: i = 3 gives 90
        // degrees and a mark from (21, 12) to (19.5, 12).
        p.save();
        p.translate(12, 12);
        p.rotate(i * 30.0);
        p.drawLine(QPointF(0, -9), QPointF(0, -7.5));
        p.restore();
    }
}

void drawHelp(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(QColor(70, 130, 220));
    p.drawEllipse(QPointF(12, 12), 10, 10);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
}
}  // namespace

QIcon toolbarIcon(const QString& key) {
    QPixmap pm(kIcon, kIcon);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("DOWNLOAD"))
        drawDownload(p);
    else if (key == QLatin1String("SETTINGS"))
        drawSettings(p);
    else if (key == QLatin1String("FILTER"))
        drawFilter(p);
    else if (key == QLatin1String("PRINT"))
        drawPrinter(p, false);
    else if (key == QLatin1String("PREVIEW"))
        drawPrinter(p, true);
    else if (key == QLatin1String("PROFILE"))
        drawProfile(p);
    else if (key == QLatin1String("SIMULATOR"))
        drawSimulator(p);
    else if (key == QLatin1String("HELP"))
        drawHelp(p);
    else
        return QIcon();
    p.end();
    return QIcon(pm);
}

QPixmap titleBanner(QSize size) {
    // A side of zero would give a null pixmap, which cannot be painted on, so each side is at
    // least 1 pixel.
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sea(0, 0, pm.width(), 0);
    sea.setColorAt(0, QColor(8, 40, 90));
    sea.setColorAt(1, QColor(30, 130, 180));
    p.fillRect(pm.rect(), sea);
    // A few swells across the banner.
    p.setPen(QPen(QColor(255, 255, 255, 60), 1.5));
    for (int row = 0; row < 3; ++row) {
        QPainterPath wave;
        // For a height of 40 the three swells lie at 14, 22.8 and 31.6.
        const qreal y = pm.height() * (0.35 + 0.22 * row);
        wave.moveTo(0, y);
        // Each pass draws one wave of 40 pixels, a crest and then a trough; the last may run past
        // the right edge, where it is clipped.
        for (int x = 0; x < pm.width(); x += 40)
            wave.quadTo(x + 10, y - 4, x + 20, y), wave.quadTo(x + 30, y + 4, x + 40, y);
        p.drawPath(wave);
    }
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    // Half the height, but at least 10 pixels: 38 gives 19, and 12 gives 10.
    f.setPixelSize(qMax(10, pm.height() / 2));
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 230));
    p.drawText(pm.rect().adjusted(0, 0, -12, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("V.U.M.O"));
    return pm;
}

QPixmap titleBar(QSize size) {
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    QPainter p(&pm);
    QLinearGradient bar(0, 0, 0, pm.height());
    bar.setColorAt(0, QColor(20, 70, 130));
    bar.setColorAt(1, QColor(10, 45, 95));
    p.fillRect(pm.rect(), bar);
    return pm;
}
}  // namespace frameArtwork
