/*
 * Draws a screen's surface and its single elements with the caller's painter, the `parts` mask
 * choosing between ground and ink. Text is not measured here: a label comes already placed by the
 * text layout, and its pen and font stay set on the painter afterwards, while clips and
 * antialiasing are restored.
 */
#include "display/ScreenPainting.h"

#include "display/DisplayArtwork.h"
#include "display/ScreenFrames.h"

#include <QPainter>

namespace screenPainting {
namespace {
QColor rgb(int32_t v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

const QColor OutlineColour(20, 20, 20);

bool isRateBar(const ElementLayout& e) { return e.name == QLatin1String("lblVelMaxIcon"); }

void paintLabel(QPainter& p, const ScreenState& state, const ScreenTextLayout& text, size_t i,
                const std::optional<PlacedText>& placed, const ScreenSurface& surface, int parts) {
    const ElementLayout& e = state.layout().elements[i];
    const ElementState& s = state.at(i);
    if (parts & Ground) {
        // A label's own colour fills even on a transparent surface; an opaque label without one
        // borrows the surface's colour, so it fills only when the surface is painted.
        const bool filled = e.backColor != kDefaultColor || (e.opaque && surface.painted);
        if (filled) {
            // An empty caption has no placement, yet its ground is still filled, over the box a
            // legend would get.
            const QRectF box = placed ? placed->box : text.legendBox(i, state);
            p.save();
            // The clip is skipped when the quick test shows the box clear of the corners; for the
            // round glass that test is false, so the clip is set.
            if (const std::optional<ScreenFrame> panel = text.panelOf(i, state); panel && !panel->holds(box))
                p.setClipPath(panel->inside());
            p.fillRect(box, e.backColor != kDefaultColor ? rgb(e.backColor) : surface.colour);
            p.restore();
        }
    }
    if (!(parts & Ink)) return;
    // This has to come before the check for a placement: place() leaves the rate bar out, so its
    // picture would not be reached.
    if (isRateBar(e) && state.layout().hasSkin) {
        displayArtwork::drawRateBar(p, text.pixelRect(i), s.caption);
        return;
    }
    if (!placed) return;
    const QColor colour = textColour(e);
    p.setPen(colour);
    p.setFont(placed->font);
    // Wrapped text is broken again from its box and flags. A single line is drawn at its baseline
    // from placed->text, where a comma may have become a point; `marks` then adds the tail.
    if (placed->wrapped)
        p.drawText(placed->box, placed->flags, s.caption);
    else
        p.drawText(placed->origin, placed->text);
    if (!placed->marks.isEmpty()) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillPath(placed->marks, colour);
        p.restore();
    }
}
}  // namespace

QColor textColour(const ElementLayout& e) {
    return e.foreColor == kDefaultColor ? QColor(Qt::black) : rgb(e.foreColor);
}

void paintSurface(QPainter& p, const ScreenLayout& layout, const QSize& size, const ScreenSurface& surface) {
    if (surface.painted) p.fillRect(QRect(QPoint(0, 0), size), surface.colour);
    if (layout.hasSkin) displayArtwork::drawSkin(p, layout);
}

void paintElement(QPainter& p, const ScreenState& state, const ScreenTextLayout& text, size_t i,
                  const std::optional<PlacedText>& placed, const ScreenSurface& surface, int parts) {
    const ElementLayout& e = state.layout().elements[i];
    const ElementState& s = state.at(i);
    // Shapes and pictures have no ground, so Ground alone draws nothing for them.
    switch (e.kind) {
    case ElementKind::Shape:
        if (parts & Ink) {
            const ScreenFrame frame = screenFrames::frameOf(text.pixelRect(i));
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(OutlineColour, frame.width));
            p.setBrush(Qt::NoBrush);
            p.drawPath(frame.path());
            p.restore();
        }
        break;
    case ElementKind::Picture:
        if ((parts & Ink) && s.picture != designPicture::None)
            displayArtwork::drawPicture(p, text.pixelRect(i), state.layout().family, s.picture);
        break;
    case ElementKind::Label: paintLabel(p, state, text, i, placed, surface, parts); break;
    }
}

}  // namespace screenPainting
