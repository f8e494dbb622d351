#include "gui/controls/SmartCheckGlyph.h"

#include "gui/platform/WindowHelpers.h"

#include <QPainter>
#include <QPainterPath>

namespace smartGlyph {
SmartGlyph forViewMode(int16_t viewMode) {
    switch (viewMode) {
    case 1: return SmartGlyph::Check;
    case 2: return SmartGlyph::Dot;
    default: return SmartGlyph::None;
    }
}

QRect box() { return twipsRectToPixels(75, -15, 180, 240); }

void draw(QPainter& p, SmartGlyph glyph, const QRect& r) {
    if (glyph == SmartGlyph::None) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The symbol sits on the text line of a 12-point symbol font: about two
    // thirds of the box high, centred on the box's middle.
    const double w = r.width(), h = r.height();
    if (glyph == SmartGlyph::Check) {
        QPen pen(Colour, std::max(1.5, w / 6.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath path;
        path.moveTo(r.left() + 0.12 * w, r.top() + 0.52 * h);
        path.lineTo(r.left() + 0.40 * w, r.top() + 0.76 * h);
        path.lineTo(r.left() + 0.92 * w, r.top() + 0.22 * h);
        p.drawPath(path);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Colour);
        const double d = std::min(w, h) * 0.7;
        p.drawEllipse(QRectF(r.left() + (w - d) / 2.0, r.top() + (h - d) / 2.0 + 0.5, d, d));
    }
    p.restore();
}
}  // namespace smartGlyph
