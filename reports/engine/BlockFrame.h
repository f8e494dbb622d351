#pragma once
// What the three framed blocks of the data page share: the frame with its
// header rule, column rule and title, the label and value rows, the grey rules
// between label groups and the check mark.

#include "page/PageRect.h"

#include <QString>

class PageDevice;

namespace block {

inline constexpr int32_t GREY = 0x808080;
inline constexpr int32_t BLACK = 0;

// y of row n (1-based) of a block whose top is `top`.
inline double rowY(const PageRect& r, int n) { return r.top + 800 + 250.0 * (n - 1); }

// Frame, rules and title; `column` is the column rule's offset from the left.
void drawFrame(PageDevice& d, const PageRect& r, const QString& title, int column);
// Switches to the label font / value font.
void labelFont(PageDevice& d);
void valueFont(PageDevice& d);
// A label or a value written at row n (the line ends).
void label(PageDevice& d, const PageRect& r, int n, const QString& text);
void value(PageDevice& d, const PageRect& r, int column, int n, const QString& text);
// A check mark for yes, an empty text for no, at row n of the value column.
void check(PageDevice& d, const PageRect& r, int column, int n, bool yes);
// A grey rule one line below the label just written.
void rule(PageDevice& d, const PageRect& r);

}  // namespace block
