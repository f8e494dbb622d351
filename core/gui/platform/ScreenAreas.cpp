/*
 * Converts each screen's available rectangle to twips. Width and height are converted rather than
 * the right and bottom edges, because QRect's right() is left plus width minus one.
 */
#include "gui/platform/ScreenAreas.h"

#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

QList<QRect> availableScreenAreasInTwips() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect px = screen->availableGeometry();
        areas.append(QRect(twips::fromPixels(px.left()), twips::fromPixels(px.top()), twips::fromPixels(px.width()),
                           twips::fromPixels(px.height())));
    }
    return areas;
}
