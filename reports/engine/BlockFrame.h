#pragma once
// What the three framed blocks of the data page share: the frame with its
// header rule, column rule and title, the label and value rows, the grey rules
// between label groups and the check mark.

#include "page/PageRect.h"

#include <QString>
#include <QStringList>

class PageDevice;

namespace block {

inline constexpr int32_t GREY = 0x808080;
inline constexpr int32_t BLACK = 0;

// y of row n (1-based) of a block whose top is `top`.
inline double rowY(const PageRect& r, int n) { return r.top + 800 + 250.0 * (n - 1); }

// Where a block's column rule and values stand and how wide it is, with the
// size of its labels' face; offsets from the block's left edge, in twips.
struct Columns {
    int rule = 0;
    int values = 0;
    int width = 0;
    double labelPoints = 8;
};

// The designed columns, moved right and the block widened where the
// language's labels (written 300 twips in, ending 100 twips before the rule)
// or the values (ending 100 twips before the edge) need it, the block no wider
// than `widest`; beyond that the labels' face shrinks, half a point at a time
// (to 6 points at the least).
Columns fitColumns(PageDevice& d, Columns designed, int widest, const QStringList& labels, const QStringList& values);

// The widest a block at `r` may be: to 100 twips before the page's right edge.
int roomOnPage(const PageDevice& d, const PageRect& r);

// Frame, rules and title; `column` is the column rule's offset from the left.
void drawFrame(PageDevice& d, const PageRect& r, const QString& title, int column);
// Switches to the label font (of `points` points) / value font.
void labelFont(PageDevice& d, double points = 8);
void valueFont(PageDevice& d);
// A label or a value written at row n (the line ends).
void label(PageDevice& d, const PageRect& r, int n, const QString& text);
void value(PageDevice& d, const PageRect& r, int column, int n, const QString& text);
// A check mark for yes, an empty text for no, at row n of the value column.
void check(PageDevice& d, const PageRect& r, int column, int n, bool yes);
// A grey rule one line below the label just written.
void rule(PageDevice& d, const PageRect& r);

}  // namespace block
