/*
 * Widens windows whose controls sit at fixed positions, and measures how far a tree's entries
 * stick out of it. widenAt inserts a strip at one column and widenInProportion stretches the
 * horizontal positions; both go down through the nested controls, then set the window's width, and
 * leave heights alone. entriesOverflow changes nothing and returns the missing pixels.
 */
#include "gui/platform/WindowGrowth.h"

#include <QFontMetricsF>
#include <QLayout>
#include <QStyle>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>

namespace windowGrowth {

namespace {

// The controls a window placed itself: children not laid out by a layout and
// not windows of their own.
QList<QWidget*> placedChildren(QWidget& parent) {
    QList<QWidget*> out;
    // A layout would put its children back at its next pass, so such a parent counts as having
    // none and the descent ends there.
    if (parent.layout()) return out;
    for (QWidget* w : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow()) out << w;
    return out;
}

// With column 100 and extra 20, a control at 120 moves to 140. One from 50 to 150 becomes 120 wide
// and is searched inside at column 50, since children count from their parent's edge. One that
// ends at 100 stays as it is.
void widenInside(QWidget& parent, int column, int extra) {
    for (QWidget* w : placedChildren(parent)) {
        const QRect g = w->geometry();
        if (g.left() >= column) {
            w->move(g.left() + extra, g.top());
        } else if (g.left() + g.width() > column) {
            w->resize(g.width() + extra, g.height());
            widenInside(*w, column - g.left(), extra);
        }
    }
}

void scaleInside(QWidget& parent, double factor) {
    for (QWidget* w : placedChildren(parent)) {
        const QRect g = w->geometry();
        // The edges are rounded, not the width, so controls that touch still touch: at factor 1.5,
        // 0 to 5 and 5 to 10 become 0 to 8 and 8 to 15.
        const int left = static_cast<int>(std::lround(g.left() * factor));
        const int right = static_cast<int>(std::lround((g.left() + g.width()) * factor));
        w->setGeometry(left, g.top(), right - left, g.height());
        scaleInside(*w, factor);
    }
}

// A fixed window stays fixed, at its new width.
void setWidth(QWidget& window, int width) {
    // Equal minimum and maximum sizes mark a fixed window, which a plain resize could not widen.
    const bool fixed = window.minimumSize() == window.maximumSize();
    if (fixed)
        window.setFixedSize(width, window.height());
    else
        window.resize(width, window.height());
}

}  // namespace

void widenAt(QWidget& window, int column, int extra) {
    if (extra <= 0) return;
    widenInside(window, column, extra);
    setWidth(window, window.width() + extra);
}

void widenInProportion(QWidget& window, double factor) {
    // Written as a negation so that NaN is turned away too.
    if (!(factor > 1)) return;
    scaleInside(window, factor);
    setWidth(window, static_cast<int>(std::lround(window.width() * factor)));
}

int entriesOverflow(const QTreeView& tree) {
    const QAbstractItemModel* model = tree.model();
    if (!model) return 0;
    // A view draws an entry's text between margins of the focus frame's width and one.
    const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1;
    const int room = tree.width() - 2 * tree.frameWidth();
    // With a decorated root, even the top entries stand one indentation in, behind their branch
    // marks.
    const int firstLevel = tree.rootIsDecorated() ? 1 : 0;
    int worst = 0;
    // Expansion is not asked about, so entries in collapsed branches count as well; a hidden row
    // is skipped with everything below it.
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int level) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            if (tree.isRowHidden(r, parent)) continue;
            const QModelIndex index = model->index(r, 0, parent);
            QFont font = tree.font();
            if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font = f.value<QFont>();
            // A view shortens ("...") a text whose exact width is more than its room.
            const double text = QFontMetricsF(font).horizontalAdvance(index.data(Qt::DisplayRole).toString());
            // With indentation 20, level 2, margin 3 and a text of 80.2, the entry needs 40 + 3 +
            // 81 + 3 = 127 pixels; a room of 120 makes the overflow 7.
            int needs = tree.indentation() * level + margin + static_cast<int>(std::ceil(text)) + margin;
            if (!index.data(Qt::DecorationRole).isNull()) needs += tree.iconSize().width() + 2 * margin;
            worst = std::max(worst, needs - room);
            walk(index, level + 1);
        }
    };
    walk(tree.rootIndex(), firstLevel);
    return worst;
}

}  // namespace windowGrowth
