#pragma once
// The program's own pictures, drawn when they are needed: the splash picture
// (also the about box's background), the import dialog's side picture and the
// folder symbol of its search button.

#include <QPixmap>
#include <QtGlobal>

class QPainter;

namespace artwork {
// 500 x 310 pixels (7500 x 4650 twips): a light sky above a dark sea with a dive
// profile, the product name at the top left. The about box shows its right part.
QPixmap splashPicture();
// 121 x 228 pixels: an old logbook passing its dives into the current one.
QPixmap importPicture();
// 16 x 16 pixels: an open folder.
QPixmap folderIcon();

// The preferences symbol of the toolbars: a gear of eight teeth around a round
// body with a white hub, centred on the painter's origin, in the painter's pen
// and brush. Its measures in the painter's units.
struct GearShape {
    qreal toothWidth;
    qreal toothTop;  // distance of a tooth's outer edge from the centre
    qreal toothLength;
    qreal bodyRadius;
    qreal hubRadius;
};
void drawGear(QPainter& p, const GearShape& gear);
}  // namespace artwork
