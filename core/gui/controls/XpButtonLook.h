#pragma once
// What a push button looks like in each of its states, as a list of drawing
// steps in device pixels. The button widget only replays the steps; tests read
// them directly or replay them into an image.
//
// Coordinates follow the button's own rules: a rectangle excludes its right and
// bottom edge, a line includes its first point and excludes its last; every line
// is horizontal or vertical.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;
class QImage;

namespace xpLook {
// Face states of the drawing routine.
inline constexpr int Normal = 0;
inline constexpr int Pressed = 2;

// The face colour and the two gradient bases.
inline const QColor FaceColor(192, 192, 192);
inline const QColor NormalBase(240, 240, 240);
inline const QColor PressedBase(208, 208, 200);

// Red and green move by `offset`, blue by blue * offset / 192 (truncated toward
// zero); each channel is clamped to 0..255.
QColor shiftColor(const QColor& colour, int offset);

// Where the caption goes: measured with word wrap in (1, 0)-(W-2, H-2), then
// centred in the button with integer halves.
QRect captionRect(int width, int height, const QFont& font, const QString& caption);
// The narrowest button that shows `caption` on one line inside its border
// (captionRect one pixel clear of the border at either side).
int oneLineWidth(const QFont& font, const QString& caption);

struct Step {
    enum Kind { Fill, Frame, Line, Pixel, Caption };
    Kind kind;
    // Fill/Frame/Caption: the rectangle (left, top)-(right, bottom), right and
    // bottom excluded. Line: from (x1, y1) to (x2, y2), the last point excluded.
    // Pixel: (x1, y1).
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QColor colour;
};

struct Input {
    int width = 0;
    int height = 0;
    bool enabled = true;
    int state = Normal;
    bool hover = false;
    // Has the focus or is the window's default button, and shows its focus frame.
    bool focusFrame = false;
    QRect captionRect;  // the pressed look moves it by (1, 1)
};

// The steps of one paint; empty when the button has no height.
std::vector<Step> steps(const Input& in);

// Replays the steps; the caption is drawn word-wrapped and centred in its
// rectangle, with "&" underlining the next character.
void render(QPainter& painter, const std::vector<Step>& steps, const QFont& font, const QString& caption);
// The whole face as an image of width x height (cut corners included: the
// window shape clips them, see region()).
QImage renderImage(const Input& in, const QFont& font, const QString& caption);

// The button's window shape: the rectangle less three pixels at each corner.
QRegion region(int width, int height);
}  // namespace xpLook
