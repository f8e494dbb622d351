/*
 * Builds one ElementLayout per call, so that a screen's layout can be written as a table with one
 * line per element. Each builder fixes the element kind and sets the fields that kind needs; the
 * rest keep the defaults of ElementLayout. The results are plain values, and the caller's order of
 * adding them decides the drawing order.
 */
#pragma once
// Short forms for the layout tables of the screens (places in twips).

#include "display/ScreenLayout.h"

namespace layoutBuilders {

inline constexpr int32_t kBlack = 0x000000;
inline constexpr int32_t kWhite = 0xFFFFFF;

// Filled by position from a braced list, so the order of the members matters: {345, 15, 2880,
// 2790} is left 345, top 15, width 2880, height 2790.
struct Place {
    int left, top, width, height;
};

// A digit label in a seven-segment face.
inline ElementLayout digits(const char* name, Place p, const char* face, double points, bool boldItalic,
                            Alignment align, const char* caption, bool visible, int toolTip = 0) {
    ElementLayout e;
    e.name = QLatin1String(name);
    e.kind = ElementKind::Label;
    e.left = p.left, e.top = p.top, e.width = p.width, e.height = p.height;
    e.face = QLatin1String(face);
    e.points = points;
    e.bold = e.italic = boldItalic;
    e.alignment = align;
    // Captions are read as UTF-8 because some hold signs such as the degree sign; names are read
    // as Latin-1.
    e.caption = QString::fromUtf8(caption);
    e.visible = visible;
    e.toolTip = toolTip;
    return e;
}

// A text label in the surface's text face.
inline ElementLayout words(const char* name, Place p, double points, bool bold, const char* caption, bool visible,
                           Alignment align = Alignment::Left, int32_t fore = kDefaultColor,
                           int32_t back = kDefaultColor) {
    ElementLayout e;
    e.name = QLatin1String(name);
    e.kind = ElementKind::Label;
    e.left = p.left, e.top = p.top, e.width = p.width, e.height = p.height;
    e.face = QStringLiteral("Tahoma");
    e.points = points;
    e.bold = bold;
    e.alignment = align;
    e.caption = QString::fromUtf8(caption);
    e.visible = visible;
    // Left at kDefaultColor unless given; white on black makes an inverted plate.
    e.foreColor = fore;
    e.backColor = back;
    return e;
}

inline ElementLayout picture(const char* name, Place p, bool visible, int pic = designPicture::None, int toolTip = 0,
                             bool stretch = false) {
    ElementLayout e;
    e.name = QLatin1String(name);
    e.kind = ElementKind::Picture;
    e.left = p.left, e.top = p.top, e.width = p.width, e.height = p.height;
    e.visible = visible;
    e.picture = pic;
    e.toolTip = toolTip;
    e.stretch = stretch;
    return e;
}

// A rounded frame.
inline ElementLayout shape(const char* name, Place p, bool visible) {
    ElementLayout e;
    e.name = QLatin1String(name);
    e.kind = ElementKind::Shape;
    e.left = p.left, e.top = p.top, e.width = p.width, e.height = p.height;
    e.visible = visible;
    return e;
}

}  // namespace layoutBuilders
