#pragma once
// Where a floating window opens: its left, top and (for a sizable window) width
// and height in twips, kept in the settings store as decimal text. A stored
// value can be anything a user or an old version left there, and the screens
// may have changed since it was written, so reading always yields a rectangle
// that is usable: the defaults for values that are not numbers (or, for a size,
// not positive), at least a minimum size, and moved onto one of the screens.
//
// Widget-free: the caller passes the screens' available areas, in twips.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

struct WindowPlacementKeys {
    QString left;
    QString top;
    // Empty names: the window has a fixed size that is not stored.
    QString width;
    QString height;
};

namespace windowPlacement {

// The rectangle (twips) from the settings store: each value that is missing or
// not a whole number within range takes its default, a width or height that is
// not positive too; then fitted by fitOnScreens. Without width and height keys
// the defaults' size is used.
QRect restore(const WindowPlacementKeys& keys, const QRect& defaults, const QSize& minimum,
              const QList<QRect>& screens);

// The rectangle made usable: at least `minimum` in size, no larger than the
// screen it lands on, and lying wholly on the screen it overlaps most (the first
// screen when it overlaps none). An empty screen list leaves the place as it is.
QRect fitOnScreens(const QRect& wanted, const QSize& minimum, const QList<QRect>& screens);

// Writes left and top, and width and height when they have keys, as decimal text.
void save(const WindowPlacementKeys& keys, const QRect& place);

}  // namespace windowPlacement
