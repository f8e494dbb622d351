#pragma once
// The outlines that divide a dive computer screen into panels, in pixels, as
// they are drawn: the rounded frames (the layout's shapes) and the round glass
// of a face drawn as a picture. The text layout keeps every legend inside its
// panel and clear of the line; the control cuts an opaque label's ground to
// the inside, so that no outline is covered.

#include "display/ScreenLayout.h"

#include <QPainterPath>
#include <QRectF>
#include <optional>

struct ScreenFrame {
    QRectF line;         // the rectangle the pen's centre runs along
    bool round = false;  // a circle in `line` (the glass), else a rounded rectangle
    double radius = 0;   // the corners of a rounded rectangle
    double width = 1;    // of the pen

    // The path the pen draws along.
    QPainterPath path() const;
    // Everything inside the line, `clearance` pixels away from its inner edge.
    QPainterPath inside(double clearance = 0) const;
    // Whether a point lies inside the line (a frame's corners not looked at).
    bool encloses(const QPointF& p) const;
    // Whether a rectangle lies inside the line, clear of a frame's rounded
    // corners (a quick test: false may still be inside).
    bool holds(const QRectF& r) const;
};

namespace screenFrames {
// The pens: a frame's line is one pixel, the glass's rim a pixel and a half.
inline constexpr double FrameWidth = 1;
inline constexpr double GlassWidth = 1.5;

// The frame of a shape element whose box is `pixelRect`.
ScreenFrame frameOf(const QRect& pixelRect);
// The glass of a face drawn as a picture; none when the screen has no glass.
std::optional<ScreenFrame> glassOf(const ScreenLayout& layout);
}  // namespace screenFrames
