/*
 * Works out the geometry of panel outlines, built from a shape's pixel box or from the glass's
 * twips. A frame stores the line of the pen's centre, so each test and inner path first moves in
 * by half the pen's width to reach the inner edge.
 */
#include "display/ScreenFrames.h"

#include "platform/Twips.h"

#include <algorithm>

QPainterPath ScreenFrame::path() const {
    QPainterPath p;
    if (round)
        p.addEllipse(line);
    else
        p.addRoundedRect(line, radius, radius);
    return p;
}

QPainterPath ScreenFrame::inside(double clearance) const {
    const double in = width / 2 + clearance;
    const QRectF r = line.adjusted(in, in, -in, -in);
    QPainterPath p;
    // A box too small for the inset gives an empty path, not an inverted one.
    if (r.width() <= 0 || r.height() <= 0) return p;
    if (round) {
        p.addEllipse(r);
    } else {
        // The corner shrinks with the inset to stay concentric: radius 6 less an inset of 1.5
        // leaves 4.5.
        const double corner = std::max(0.0, radius - in);
        p.addRoundedRect(r, corner, corner);
    }
    return p;
}

bool ScreenFrame::encloses(const QPointF& p) const {
    const double in = width / 2;
    if (!round) return line.adjusted(in, in, -in, -in).contains(p);
    const QPointF d = p - line.center();
    // The glass is taken as a circle of its width; the height is not looked at.
    const double r = line.width() / 2 - in;
    return d.x() * d.x() + d.y() * d.y() <= r * r;
}

bool ScreenFrame::holds(const QRectF& r) const {
    if (round) return false;
    const double in = width / 2;
    const QRectF inner = line.adjusted(in, in, -in, -in);
    if (!inner.contains(r)) return false;
    const double corner = std::max(0.0, radius - in);
    // One band leaves out the corner columns, the other the corner rows; a rectangle wholly in
    // either misses the curves.
    return inner.adjusted(corner, 0, -corner, 0).contains(r) || inner.adjusted(0, corner, 0, -corner).contains(r);
}

namespace screenFrames {

ScreenFrame frameOf(const QRect& pixelRect) {
    ScreenFrame f;
    // A one-pixel line just inside the box: its pixels are the box's outermost ones.
    f.line = QRectF(pixelRect).adjusted(FrameWidth / 2, FrameWidth / 2, -FrameWidth / 2, -FrameWidth / 2);
    f.radius = static_cast<double>(kFrameCornerRadius) / twips::PerPixel;
    f.width = FrameWidth;
    return f;
}

std::optional<ScreenFrame> glassOf(const ScreenLayout& layout) {
    if (layout.glass.isEmpty()) return std::nullopt;
    ScreenFrame f;
    const QRect& g = layout.glass;
    constexpr double perPixel = twips::PerPixel;
    f.line = QRectF(g.left() / perPixel, g.top() / perPixel, g.width() / perPixel, g.height() / perPixel);
    f.round = true;
    f.width = GlassWidth;
    return f;
}

}  // namespace screenFrames
