/*
 * Draws button faces straight into images, with no widget, and compares single pixels with exact
 * colours. An input describes size, state, hover, focus and caption place; from it come the image,
 * the list of drawing steps and the shape of the button. Most greys follow from one colour shift,
 * which is tested first, so a mistake there shows up in the face tests as well. The rest covers
 * the caption's place and ink, the cut corners and very small sizes.
 */
#include "gui/controls/XpButtonLook.h"

#include <QFontMetrics>
#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

namespace {
// The expected colours hold for this size only: the gradient is given by row, and the right and
// bottom probes are counted back from W and H.
constexpr int W = 83;
constexpr int H = 25;

QImage face(int state, bool enabled = true, bool hover = false, bool focus = false) {
    xpLook::Input in;
    in.width = W;
    in.height = H;
    in.state = state;
    in.enabled = enabled;
    in.hover = hover;
    in.focusFrame = focus;
    // No probe falls inside this rectangle: those at x 40 lie in the top three or bottom three
    // rows, the others further left or right.
    in.captionRect = QRect(30, 6, 20, 13);
    // No caption: the checks look at the face around it.
    return xpLook::renderImage(in, QFont(), QString());
}

struct Probe {
    int x, y;
    QColor colour;
};

// Reports every wrong pixel rather than stopping at the first. QColor's comparison includes alpha,
// so a probed pixel has to be opaque as well.
void expectPixels(const QImage& img, std::initializer_list<Probe> probes, const char* look) {
    for (const Probe& p : probes)
        EXPECT_EQ(img.pixelColor(p.x, p.y), p.colour)
            << look << " at " << p.x << "," << p.y << ": got " << img.pixelColor(p.x, p.y).name().toStdString();
}
}  // namespace

TEST(XpButtonLook, ShiftColorMovesBlueFasterAndClamps) {
    // Red and green move by the offset itself, blue by blue * offset / 192, cut toward zero. For
    // 240 and -32 that is 240 - 32 = 208 and 240 - 40 = 200. Results are held within 0 to 255:
    // with +16 blue would reach 260 and stops at 255.
    const struct {
        QColor from;
        int offset;
        QColor to;
    } cases[] = {
        {QColor(192, 192, 192), 48, QColor(240, 240, 240)},
        {QColor(240, 240, 240), -32, QColor(208, 208, 200)},
        {QColor(240, 240, 240), -24, QColor(216, 216, 210)},
        {QColor(240, 240, 240), -104, QColor(136, 136, 110)},
        {QColor(240, 240, 240), -84, QColor(156, 156, 135)},
        {QColor(240, 240, 240), -72, QColor(168, 168, 150)},
        {QColor(208, 208, 200), -25, QColor(183, 183, 174)},  // truncated toward zero: -26.04 -> -26
        {QColor(240, 240, 240), 16, QColor(255, 255, 255)},
        {QColor(10, 10, 10), -20, QColor(0, 0, 9)},  // blue: 10 - 200/192 truncated
    };
    for (const auto& c : cases)
        EXPECT_EQ(xpLook::shiftColor(c.from, c.offset), c.to) << c.from.name().toStdString() << " " << c.offset;
}

TEST(XpButtonLook, NormalFaceHasGradientBorderAndBevel) {
    // The greys are 240 shifted as above. Row 12 with offset -12 gives 228 and, in blue, 240 - 15
    // = 225; the bottom bevel's 192, 192, 180 is an offset of -48. On the left bevel -5 gives 235
    // and 234, since 6.25 is cut to 6.
    expectPixels(face(xpLook::Normal),
                 {{5, 12, QColor(228, 228, 225)},  // gradient row 12 of 25: offset -12
                  {5, 4, QColor(236, 236, 235)},   // row 4: offset -4
                  {0, 10, QColor(0, 60, 115)},     // border
                  {40, 0, QColor(0, 60, 115)},
                  {W - 1, 10, QColor(0, 60, 115)},
                  {40, H - 1, QColor(0, 60, 115)},
                  {1, 1, QColor(16, 77, 123)},  // rounded corner pixels
                  {W - 2, H - 2, QColor(16, 77, 123)},
                  {40, 1, QColor(255, 255, 255)},  // bevel
                  {40, 2, QColor(250, 250, 252)},
                  {40, H - 2, QColor(192, 192, 180)},
                  {40, H - 3, QColor(208, 208, 200)},
                  {W - 2, 10, QColor(204, 204, 195)},
                  {W - 3, 10, QColor(216, 216, 210)},
                  {1, 10, QColor(235, 235, 234)},
                  {2, 10, QColor(230, 230, 228)}},
                 "normal");
}

TEST(XpButtonLook, HoverWinsOverFocusAndFocusOverBevel) {
    // Hover and focus are both set, and only hover colours may appear. The frame takes the place
    // of the bevel in the two lines inside the border, while the border keeps its colour.
    expectPixels(face(xpLook::Normal, true, true, true),
                 {{1, 10, QColor(255, 178, 49)},
                  {W - 2, 10, QColor(255, 178, 49)},
                  {40, H - 3, QColor(255, 178, 49)},
                  {40, H - 2, QColor(231, 150, 0)},
                  {40, 1, QColor(255, 243, 206)},
                  {40, 2, QColor(255, 219, 140)},
                  {2, 10, QColor(255, 203, 107)},
                  {W - 3, 10, QColor(255, 203, 107)},
                  {0, 10, QColor(0, 60, 115)}},
                 "hover");
    // The same pixels with hover off. The probe at (5, 12) shows that the frame leaves the
    // gradient inside as it was.
    expectPixels(face(xpLook::Normal, true, false, true),
                 {{1, 10, QColor(140, 174, 231)},
                  {40, H - 2, QColor(107, 130, 239)},
                  {40, 1, QColor(206, 231, 255)},
                  {40, 2, QColor(189, 215, 247)},
                  {2, 10, QColor(181, 209, 240)},
                  {W - 3, 10, QColor(181, 209, 240)},
                  {5, 12, QColor(228, 228, 225)}},
                 "focus");
}

TEST(XpButtonLook, PressedFaceIsInvertedAndDarker) {
    // Here the shifts start from 208, 208, 200 and the gradient runs the other way, lighter toward
    // the bottom. Row 12 has offset -13: 208 - 13 = 195, and 200 - 13 = 187 as 13.54 is cut to 13.
    // Hover and focus are set too, but a pressed face shows neither.
    expectPixels(face(xpLook::Pressed, true, true, true),
                 {{5, 12, QColor(195, 195, 187)},  // row 12 = H - 13: offset -13
                  {5, 20, QColor(203, 203, 195)},  // row 20 = H - 5: offset -5
                  {0, 10, QColor(0, 60, 115)},
                  {1, 1, QColor(16, 77, 123)},
                  {40, H - 2, QColor(224, 224, 216)},
                  {40, H - 3, QColor(218, 218, 210)},
                  {W - 2, 10, QColor(213, 213, 205)},
                  {W - 3, 10, QColor(208, 208, 200)},
                  {40, 1, QColor(176, 176, 167)},
                  {40, 2, QColor(184, 184, 175)},
                  {1, 10, QColor(176, 176, 167)},
                  {2, 10, QColor(186, 186, 178)}},
                 "pressed: no hover or focus frame");
}

TEST(XpButtonLook, DisabledFaceIsFlatGreyWhateverElseHolds) {
    // Hover and focus are set in both rounds, so being disabled has to win over all of them. Rows
    // 1 and 12 having the same grey shows that bevel and gradient are gone.
    for (int state : {xpLook::Normal, xpLook::Pressed})
        expectPixels(face(state, false, true, true),
                     {{5, 12, QColor(216, 216, 210)},
                      {40, 1, QColor(216, 216, 210)},
                      {0, 10, QColor(156, 156, 135)},
                      {40, H - 1, QColor(156, 156, 135)},
                      {1, 1, QColor(168, 168, 150)},
                      {1, H - 2, QColor(168, 168, 150)},
                      {W - 2, 1, QColor(168, 168, 150)},
                      {W - 2, H - 2, QColor(168, 168, 150)}},
                     "disabled");
}

TEST(XpButtonLook, CaptionIsDrawnInItsColourAndMovesWhenPressed) {
    xpLook::Input in;
    in.width = W;
    in.height = H;
    QFont font;
    font.setPixelSize(14);
    // Computed with the same font and text that are drawn later, since renderImage takes the place
    // from the input.
    in.captionRect = xpLook::captionRect(W, H, font, "MMMM");
    // Finds the darkest pixel and where it is. Only a strictly darker one replaces it, so among
    // equals the first in reading order wins, which makes positions comparable between two images.
    const auto darkest = [](const QImage& img, const QRect& r) {
        QColor best = Qt::white;
        QPoint at;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixelColor(x, y).lightness() < best.lightness()) {
                    best = img.pixelColor(x, y);
                    at = {x, y};
                }
        return std::make_pair(best, at);
    };
    // Leaves out three pixels on each side. The dark border would otherwise be found instead of
    // the grey caption of the disabled button.
    const QRect inner(3, 3, W - 6, H - 6);
    const auto [normalInk, normalAt] = darkest(xpLook::renderImage(in, font, "MMMM"), inner);
    EXPECT_EQ(normalInk, QColor(Qt::black));
    in.state = xpLook::Pressed;
    const auto [pressedInk, pressedAt] = darkest(xpLook::renderImage(in, font, "MMMM"), inner);
    EXPECT_EQ(pressedInk, QColor(Qt::black));
    // A pressed caption moves one pixel right and one down, so its first black pixel must move by
    // the same amount.
    EXPECT_EQ(pressedAt, normalAt + QPoint(1, 1));
    in.state = xpLook::Normal;
    in.enabled = false;
    const auto [greyInk, greyAt] = darkest(xpLook::renderImage(in, font, "MMMM"), inner);
    // The shift of 240 by -104: 240 - 104 = 136, and for blue 240 - 130 = 110.
    EXPECT_EQ(greyInk, QColor(136, 136, 110));
}

TEST(XpButtonLook, CaptionRectangleIsCentredWithIntegerHalves) {
    QFont font;
    font.setPixelSize(12);
    const QRect r = xpLook::captionRect(W, H, font, "OK");
    const QFontMetrics fm(font);
    // Measured with the same area and flags the look is expected to use, so the test holds for
    // whatever font is installed.
    const QRect text =
        fm.boundingRect(QRect(1, 0, W - 3, H - 2), Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, "OK");
    EXPECT_EQ(r.size(), text.size());
    // Integer division drops the half pixel: a text 15 wide gives 1 + 67 / 2 = 34, where 34.5
    // would be exact.
    EXPECT_EQ(r.left(), 1 + (W - 1 - text.width()) / 2);
    EXPECT_EQ(r.top(), (H - text.height()) / 2);
    // A long caption wraps at word boundaries inside the button's width.
    const QRect wrapped = xpLook::captionRect(W, 60, font, "several words that cannot fit on one line");
    // Wrapping has to show as more than one line's height while the width stays within the 80
    // pixels allowed.
    EXPECT_LE(wrapped.width(), W - 3);
    EXPECT_GT(wrapped.height(), fm.height());
}

TEST(XpButtonLook, ShapeCutsThreePixelsAtEachCorner) {
    const QRegion r = xpLook::region(W, H);
    // Three pixels at each of the four corners: the corner itself and its two neighbours along the
    // edges.
    for (QPoint cut : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(W - 1, 0), QPoint(W - 2, 0), QPoint(W - 1, 1),
                       QPoint(0, H - 1), QPoint(1, H - 1), QPoint(0, H - 2), QPoint(W - 1, H - 1), QPoint(W - 2, H - 1),
                       QPoint(W - 1, H - 2)})
        EXPECT_FALSE(r.contains(cut)) << cut.x() << "," << cut.y();
    // The nearest pixels that must stay, such as (1, 1) right beside a cut, so a region that cuts
    // too much fails as well.
    for (QPoint kept : {QPoint(2, 0), QPoint(1, 1), QPoint(0, 2), QPoint(W - 3, 0), QPoint(W - 2, 1), QPoint(W - 1, 2),
                        QPoint(2, H - 1), QPoint(0, H - 3), QPoint(40, 12)})
        EXPECT_TRUE(r.contains(kept)) << kept.x() << "," << kept.y();
}

TEST(XpButtonLook, NoHeightNoSteps) {
    xpLook::Input in;
    in.width = 50;
    // Only the width has been given, and without a height there must be no drawing steps at all.
    EXPECT_TRUE(xpLook::steps(in).empty());
    // Tiny buttons draw without touching pixels outside themselves.
    for (int size : {1, 2, 3, 4}) {
        // These sizes are too small for two borders with a bevel between them. The image still has
        // to come out in exactly the size asked for.
        in.width = size;
        in.height = size;
        EXPECT_EQ(xpLook::renderImage(in, QFont(), "x").size(), QSize(size, size));
    }
}
