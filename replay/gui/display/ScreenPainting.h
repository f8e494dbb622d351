#pragma once
// Draws a dive computer screen's state as the control shows it, element by
// element in the layout's order. The control paints each element whole; the
// screens' tests paint one element's ink alone, or the screen without one
// legend's text, to measure what a diver sees.

#include "display/ScreenState.h"
#include "display/ScreenTextLayout.h"

#include <QColor>
#include <QSize>
#include <optional>

class QPainter;

struct ScreenSurface {
    QColor colour;        // the surface's own colour
    bool painted = true;  // an opaque surface (BackStyle 1) paints it, and so do opaque labels
};

namespace screenPainting {
// An element's ground (an opaque label's fill) and its ink (text, picture, outline).
enum Part { Ground = 1, Ink = 2, Whole = Ground | Ink };

// The surface's colour and a face's skin.
void paintSurface(QPainter& p, const ScreenLayout& layout, const QSize& size, const ScreenSurface& surface);
// Element `i` of `state`, with its placed text; a label's ground is cut to the
// inside of its panel, so that it never covers the panel's outline.
void paintElement(QPainter& p, const ScreenState& state, const ScreenTextLayout& text, size_t i,
                  const std::optional<PlacedText>& placed, const ScreenSurface& surface, int parts);
// The colour a label's text is written in.
QColor textColour(const ElementLayout& e);
}  // namespace screenPainting
