/*
 * Builds the face of a push button as an ordered list of coloured steps and replays that list with
 * a painter. steps() picks the look from the enabled flag, the state, hover and focus; render()
 * turns each shape into filled pixel spans and draws the caption as text. The order of the list
 * matters, since later steps cover earlier ones. captionRect() must be called beforehand, because
 * steps() takes the caption's place as input and does not measure anything.
 */
#include "gui/controls/XpButtonLook.h"

#include "platform/Convert.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace xpLook {
namespace {
// Used both to measure and to draw the caption; if the two differed, the text could wrap
// differently from the rectangle made for it.
constexpr int Flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

int clampChannel(int v) { return std::clamp(v, 0, 255); }

struct Builder {
    std::vector<Step> out;
    void fill(int l, int t, int r, int b, const QColor& c) { out.push_back({Step::Fill, l, t, r, b, c}); }
    void frame(int l, int t, int r, int b, const QColor& c) { out.push_back({Step::Frame, l, t, r, b, c}); }
    void line(int x1, int y1, int x2, int y2, const QColor& c) { out.push_back({Step::Line, x1, y1, x2, y2, c}); }
    void pixel(int x, int y, const QColor& c) { out.push_back({Step::Pixel, x, y, x, y, c}); }
    void caption(const QRect& r, const QColor& c) {
        out.push_back({Step::Caption, r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), c});
    }
    // One pixel diagonally inside each corner: for 83 x 25 these are (1, 1), (1, 23), (81, 1) and
    // (81, 23). region() cuts away the three pixels around each, so these become the visible tips
    // of the border.
    void corners(int w, int h, const QColor& c) {
        pixel(1, 1, c);
        pixel(1, h - 2, c);
        pixel(w - 2, 1, c);
        pixel(w - 2, h - 2, c);
    }
};

// The vertical gradient: 25 steps of darkening spread over the height. The step
// is kept in single precision, as the colours were tuned with it.
int gradientOffset(int row, int height) {
    // The height must not be zero; steps() returns early in that case. At height 25 the step is 1,
    // so row 10 gets offset -10; at height 50 it is 0.5 and row 20 gets the same -10.
    const float step = 25.0f / static_cast<float>(height);
    return static_cast<int>(convert::roundHalfEven(-static_cast<double>(step) * row));
}

void border(Builder& b, int w, int h) {
    b.frame(0, 0, w, h, QColor(0, 60, 115));
    b.corners(w, h, QColor(16, 77, 123));
}

// Hover (orange) and focus (blue) frames share their geometry.
void highlightFrame(Builder& b, int w, int h, const QColor (&c)[5]) {
    // Drawn first and then partly covered: c[3] replaces its top row, so c[0] stays visible on the
    // left and right columns and on row h - 3.
    b.frame(1, 2, w - 1, h - 2, c[0]);
    b.line(2, h - 2, w - 2, h - 2, c[1]);
    b.line(2, 1, w - 2, 1, c[2]);
    b.line(1, 2, w - 1, 2, c[3]);
    b.line(2, 3, 2, h - 3, c[4]);
    b.line(w - 3, 3, w - 3, h - 3, c[4]);
}

// Raised look: light rows at the top, and the darkest shades along the bottom and right edges. It
// is drawn over the gradient and just inside the border.
void normalBevel(Builder& b, int w, int h) {
    const QColor& base = NormalBase;
    b.line(2, h - 2, w - 2, h - 2, shiftColor(base, -48));
    b.line(1, h - 3, w - 2, h - 3, shiftColor(base, -32));
    b.line(w - 2, 2, w - 2, h - 2, shiftColor(base, -36));
    b.line(w - 3, 3, w - 3, h - 3, shiftColor(base, -24));
    b.line(2, 1, w - 2, 1, shiftColor(base, 16));
    b.line(1, 2, w - 2, 2, shiftColor(base, 10));
    b.line(1, 2, 1, h - 2, shiftColor(base, -5));
    b.line(2, 3, 2, h - 3, shiftColor(base, -10));
}

// Sunken look: the shading of normalBevel turned round, dark at the top and left, light at the
// bottom and right.
void pressedBevel(Builder& b, int w, int h) {
    const QColor& base = PressedBase;
    b.line(2, h - 2, w - 2, h - 2, shiftColor(base, 16));
    b.line(1, h - 3, w - 2, h - 3, shiftColor(base, 10));
    b.line(w - 2, 2, w - 2, h - 2, shiftColor(base, 5));
    // Offset 0 is not a wasted step: it puts the plain base colour over the gradient in this
    // column.
    b.line(w - 3, 3, w - 3, h - 3, shiftColor(base, 0));
    b.line(2, 1, w - 2, 1, shiftColor(base, -32));
    b.line(1, 2, w - 2, 2, shiftColor(base, -24));
    b.line(1, 2, 1, h - 2, shiftColor(base, -32));
    b.line(2, 2, 2, h - 2, shiftColor(base, -22));
}

void fillSpan(QPainter& p, int l, int t, int r, int b, const QColor& c) {
    // On very small buttons the inset coordinates can cross over, and such spans are skipped.
    if (r > l && b > t) p.fillRect(QRect(l, t, r - l, b - t), c);
}
}  // namespace

QColor shiftColor(const QColor& colour, int offset) {
    const int blue = colour.blue();
    // NormalBase (240, 240, 240) with offset -48 gives red and green 192, and blue 240 - 60 = 180,
    // so darker shades turn slightly yellow.
    return QColor(clampChannel(colour.red() + offset), clampChannel(colour.green() + offset),
                  clampChannel(blue + (blue * offset) / 192));
}

QRect captionRect(int width, int height, const QFont& font, const QString& caption) {
    const QFontMetrics fm(font);
    const int measureWidth = std::max(0, width - 3);
    const int measureHeight = std::max(0, height - 2);
    const QRect measured = fm.boundingRect(QRect(1, 0, measureWidth, measureHeight), Flags, caption);
    // Only the measured size is used, not its position. A text 40 wide in a button 83 wide gives
    // right = 41, dx = 21 and a left edge of 22; in a button 30 wide dx is -5 and the left edge
    // -4, so the text sticks out at both sides.
    const int right = 1 + measured.width();
    const int bottom = measured.height();
    // Integer halves truncated toward zero, also when the text is wider than the button.
    const int dx = (width - right) / 2;
    const int dy = (height - bottom) / 2;
    return QRect(1 + dx, dy, measured.width(), measured.height());
}

int oneLineWidth(const QFont& font, const QString& caption) {
    const QFontMetrics fm(font);
    const int oneLine = fm.height();
    int width = fm.horizontalAdvance(caption) + 3;
    // The first width at which the caption, measured and centred as the button
    // does, stands on one line a pixel clear of the border at either side (a
    // caption of several lines never does: a few pixels more are enough).
    for (const int most = width + 16; width < most; ++width) {
        // For a plain caption measuring 40, the search starts at 43, where the text would span 2
        // to 42 and miss the limit of 41; 44 passes. If no width passes, the loop ends 16 above
        // the start and that width is returned.
        const QRect r = captionRect(width, 2 * oneLine, font, caption);
        if (r.height() <= oneLine && r.left() >= 1 && r.left() + r.width() <= width - 2) break;
    }
    return width;
}

std::vector<Step> steps(const Input& in) {
    Builder b;
    const int w = in.width, h = in.height;
    if (h <= 0 || w <= 0) return {};
    b.fill(0, 0, w, h, FaceColor);
    // A disabled button ignores state, hover and focus, and has a flat fill without gradient or
    // bevel.
    if (!in.enabled) {
        const QColor& base = NormalBase;
        b.fill(0, 0, w, h, shiftColor(base, -24));
        b.caption(in.captionRect, shiftColor(base, -104));
        b.frame(0, 0, w, h, shiftColor(base, -84));
        b.corners(w, h, shiftColor(base, -72));
        return b.out;
    }
    if (in.state == Normal) {
        // Row 0 is left out because the border covers it, and the line at row h falls just below
        // the face.
        for (int i = 1; i <= h; ++i) b.line(0, i, w, i, shiftColor(NormalBase, gradientOffset(i, h)));
        // The caption comes before the border and bevel, so they cover any text that reaches the
        // edge.
        b.caption(in.captionRect, Qt::black);
        border(b, w, h);
        static const QColor hover[5] = {QColor(255, 178, 49), QColor(231, 150, 0), QColor(255, 243, 206),
                                        QColor(255, 219, 140), QColor(255, 203, 107)};
        static const QColor focus[5] = {QColor(140, 174, 231), QColor(107, 130, 239), QColor(206, 231, 255),
                                        QColor(189, 215, 247), QColor(181, 209, 240)};
        // Hover wins over focus: a focused button under the pointer shows the orange frame.
        if (in.hover)
            highlightFrame(b, w, h, hover);
        else if (in.focusFrame)
            highlightFrame(b, w, h, focus);
        else
            normalBevel(b, w, h);
    } else if (in.state == Pressed) {
        // The gradient runs the other way here: row 0 gets the full offset of -25 and the bottom
        // row the smallest.
        for (int i = 1; i <= h; ++i) b.line(0, h - i, w, h - i, shiftColor(PressedBase, gradientOffset(i, h)));
        b.caption(in.captionRect.translated(1, 1), Qt::black);
        border(b, w, h);
        pressedBevel(b, w, h);
    }
    // An enabled button in any other state gets only the plain face fill.
    return b.out;
}

void render(QPainter& p, const std::vector<Step>& list, const QFont& font, const QString& caption) {
    for (const Step& s : list) {
        switch (s.kind) {
        case Step::Fill: fillSpan(p, s.x1, s.y1, s.x2, s.y2, s.colour); break;
        case Step::Frame:
            fillSpan(p, s.x1, s.y1, s.x2, s.y1 + 1, s.colour);
            fillSpan(p, s.x1, s.y2 - 1, s.x2, s.y2, s.colour);
            fillSpan(p, s.x1, s.y1, s.x1 + 1, s.y2, s.colour);
            fillSpan(p, s.x2 - 1, s.y1, s.x2, s.y2, s.colour);
            break;
        case Step::Line:
            if (s.x1 == s.x2 && s.y1 == s.y2) break;  // a line to its own start draws nothing
            // The min and max let a line run in either direction: from 2 to 5 it fills 2, 3 and 4,
            // and from 5 to 2 it fills 5, 4 and 3. The first point is always drawn and the last
            // never.
            if (s.y1 == s.y2)
                fillSpan(p, std::min(s.x1, s.x2 + 1), s.y1, std::max(s.x1 + 1, s.x2), s.y1 + 1, s.colour);
            else
                fillSpan(p, s.x1, std::min(s.y1, s.y2 + 1), s.x1 + 1, std::max(s.y1 + 1, s.y2), s.colour);
            break;
        case Step::Pixel: fillSpan(p, s.x1, s.y1, s.x1 + 1, s.y1 + 1, s.colour); break;
        case Step::Caption:
            p.setFont(font);
            p.setPen(s.colour);
            p.drawText(QRect(s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1), Flags, caption);
            break;
        }
    }
}

QImage renderImage(const Input& in, const QFont& font, const QString& caption) {
    // A QImage without width or height is null and cannot be painted on, so the size is at least 1
    // x 1.
    QImage img(std::max(in.width, 1), std::max(in.height, 1), QImage::Format_RGB32);
    img.fill(FaceColor);
    QPainter p(&img);
    render(p, steps(in), font, caption);
    return img;
}

QRegion region(int w, int h) {
    QRegion r(0, 0, w, h);
    if (w <= 0 || h <= 0) return r;
    // Two pixels of the outer rows and one of the next rows at each end.
    r -= QRegion(0, 0, 2, 1);
    r -= QRegion(w - 2, 0, 2, 1);
    r -= QRegion(0, h - 1, 2, 1);
    r -= QRegion(w - 2, h - 1, 2, 1);
    r -= QRegion(0, 1, 1, 1);
    r -= QRegion(w - 1, 1, 1, 1);
    r -= QRegion(0, h - 2, 1, 1);
    r -= QRegion(w - 1, h - 2, 1, 1);
    return r;
}
}  // namespace xpLook
