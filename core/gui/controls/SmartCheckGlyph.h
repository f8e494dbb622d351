#pragma once
// The red symbol of the yes/no indicator: nothing, a check mark or a filled dot,
// chosen by the indicator's viewMode. Drawn with plain strokes and fills, so it
// looks the same whatever fonts are installed.

#include <QColor>
#include <QRect>
#include <cstdint>

class QPainter;

enum class SmartGlyph { None, Check, Dot };

namespace smartGlyph {
// viewMode 1: check mark; 2: filled dot; any other value: nothing.
SmartGlyph forViewMode(int16_t viewMode);
inline const QColor Colour(255, 0, 0);
// The glyph's place inside the indicator, in pixels (75, -15, 180 x 240 twips).
QRect box();
void draw(QPainter& painter, SmartGlyph glyph, const QRect& box);
}  // namespace smartGlyph
