#pragma once
// The pictures of the dive computer screens, drawn by the program: the two
// Tarsel skins, the ascent-rate pictures, the altitude icons, the violation
// icons, the stop arrows, the red buttons' pressed looks and the Tarsel rate bar.

#include "display/ScreenLayout.h"

#include <QRect>
#include <QString>

class QPainter;

namespace displayArtwork {
// The face of a Tarsel-family computer, 255 x 317 pixels from the top left
// corner, with the round glass where the layout has it.
void drawSkin(QPainter& p, const ScreenLayout& layout);
// Picture `index` of a screen's picture list, or a design picture, in `box`.
void drawPicture(QPainter& p, const QRect& box, ScreenFamily family, int index);
// The pixels picture `index` colours in `box`, measured on a drawing of it.
QRect pictureInk(const QRect& box, ScreenFamily family, int index);
// The Tarsel rate bar for its glyph ("_" full, "-" two thirds, ";" one third).
void drawRateBar(QPainter& p, const QRect& box, const QString& glyph);
}  // namespace displayArtwork
