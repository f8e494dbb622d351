#pragma once
// A window drawn to one design grows where a language's texts need more room
// than the design gives them: its controls move and widen as the design's
// places say, and a fixed window keeps its new size fixed. Only controls placed
// by the window itself move; what a layout places (the pages of a tab widget,
// the parts of a list) follows its control.

class QTreeView;
class QWidget;

namespace windowGrowth {

// Opens a gap `extra` pixels wide at x = `column` (the window's coordinates):
// every control right of the column moves right, every control across it
// widens (and the same inside it), and the window widens.
void widenAt(QWidget& window, int column, int extra);

// Widens the window and every control in it by `factor` (at least 1): each
// left edge and width scaled, so the design keeps its proportions.
void widenInProportion(QWidget& window, double factor);

// How many pixels wider than its tree the widest entry needs to be to stand
// on one line, indented by its level (closed branches' entries included: they
// show once opened); 0 when every entry fits.
int entriesOverflow(const QTreeView& tree);

}  // namespace windowGrowth
