#pragma once
// The faces of the dive computer screens. The layouts name "DS-Digital" and
// "Tarsel Ondrel", which the program's font substitutions map onto DSEG's
// seven-segment face. Words on a digit face ("SAFESTOP", "DEEPSTOP") are cut
// in DSEG's fourteen-segment face, which draws every letter legibly. A missing
// face falls back to another installed one; the screen still draws.

#include "display/ScreenLayout.h"

#include <QFont>

namespace displayFonts {
// The font of a label, its size in pixels at 15 twips a pixel (20 twips a point).
QFont fontOf(const ElementLayout& e, const ScreenLayout& layout);
// Whether a caption is a word rather than digits and unit letters.
bool isWord(const QString& caption);
// The same font in the fourteen-segment face.
QFont wordFont(const QFont& digitFont);
bool isDigitFace(const QString& face);
}  // namespace displayFonts
