/*
 * Draws the download windows' pictures with QPainter, sized by the caller except for the toolbar
 * icons, which are 16 by 16. The banner and the device picture place their main shapes as
 * fractions of the given size, while details such as pen widths and wave steps are fixed pixels.
 * Dive computers, the gear and two of the toolbar icons come from the shared logbook and program
 * artwork; this code adds the scene around them and picks the variant.
 */
#include "DownloadArtwork.h"

#include "gui/windows/LogbookArtwork.h"
#include "gui/windows/ProgramArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace downloadArtwork {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kSea(0, 96, 168);

// A new QPixmap has undefined contents, so it is cleared here before anything is painted on it.
QPixmap canvas(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    return pm;
}

}  // namespace

QPixmap banner(QSize size) {
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, kNavy);
    g.setColorAt(1, kSea);
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 60), 2));
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        // The three waves lie at 0.55, 0.69 and 0.83 of the height.
        const double y = size.height() * (0.55 + 0.14 * i);
        wave.moveTo(0, y);
        // Each step draws a 10 pixel crest and a 10 pixel trough. The last step may run past the
        // right edge, where the pixmap clips it, so no gap is left.
        for (int x = 0; x <= size.width(); x += 20) {
            wave.quadTo(x + 5, y - 4, x + 10, y);
            wave.quadTo(x + 15, y + 4, x + 20, y);
        }
        p.drawPath(wave);
    }
    return pm;
}

QPixmap devicePicture(ConnectionConfirmPresenter::Picture picture, QSize size) {
    using P = ConnectionConfirmPresenter::Picture;
    QPixmap pm(size);
    pm.fill(QColor(225, 232, 240));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    // The interface unit, with its cable to the PC.
    QRectF cradle(w * 0.12, h * 0.45, w * 0.76, h * 0.3);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(40, 40, 48));
    p.drawRoundedRect(cradle, 10, 10);
    p.setPen(QPen(QColor(40, 40, 48), 5));
    QPainterPath cable;
    cable.moveTo(cradle.center().x(), cradle.bottom());
    cable.cubicTo(cradle.center().x(), h * 0.9, w * 0.2, h * 0.85, w * 0.15, h * 0.97);
    p.setBrush(Qt::NoBrush);
    p.drawPath(cable);
    // The contacts the device rests on.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(212, 175, 55));
    // With offsets of -14, -3 and 8 and a width of 6, the contacts span -14 to 14 and so sit
    // centred on the cradle.
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(cradle.center().x() - 14 + i * 11, cradle.top() + 4, 6, 6));
    // The device is painted last so that it covers the cradle; None leaves the interface empty.
    switch (picture) {
    case P::Tarsel: logbookArtwork::drawDiveComputer(p, QRectF(w * 0.28, h * 0.18, w * 0.44, w * 0.44), true); break;
    case P::Kavo: logbookArtwork::drawDiveComputer(p, QRectF(w * 0.25, h * 0.2, w * 0.5, h * 0.3), false); break;
    case P::Selkor: logbookArtwork::drawDiveComputer(p, QRectF(w * 0.3, h * 0.16, w * 0.4, h * 0.34), false); break;
    case P::Lorvek: logbookArtwork::drawDiveComputer(p, QRectF(w * 0.22, h * 0.22, w * 0.56, h * 0.28), false); break;
    case P::None: break;
    }
    return pm;
}

QIcon toolbarIcon(const QString& key) {
    if (key == QLatin1String("NEW") || key == QLatin1String("DELETE")) return logbookArtwork::toolbarIcon(key);
    QIcon icon;
    for (const bool hot : {false, true}) {
        QPixmap pm = canvas(QSize(16, 16));
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // A gear: the preferences.
        p.translate(8, 8);
        p.setPen(QPen(Qt::black, 0.8));
        p.setBrush(hot ? QColor(240, 170, 40) : QColor(150, 150, 160));
        artwork::drawGear(p, {3.2, 7.5, 3, 5.2, 2});
        // Painting has to end before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pm, hot ? QIcon::Active : QIcon::Normal);
    }
    return icon;
}
}  // namespace downloadArtwork
