#pragma once
// Draws the logbook tree of a LogbookChooser into a tree widget, as the
// download dialog and the planner's save dialog show it: the root with the
// model's picture, a logbook with its own picture and another while it is the
// selected one. The caller blocks the widget's signals while it draws.

#include <QString>
#include <Qt>
#include <functional>

class LogbookChooser;
class QAction;
class QIcon;
class QRect;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace logbookTree {
// The node's tree key ("DC..." or "LB...") is kept in this role.
inline constexpr int KeyRole = Qt::UserRole + 1;

// Rebuilds the nodes only when they changed, so expansion and scrolling stay;
// then marks and scrolls to the selected node.
void draw(QTreeWidget* tree, const LogbookChooser& chooser);
QString keyOf(const QTreeWidgetItem* node);

// The dialog's toolbar "Toolbar1" at `where` (pixels): small icons, fixed.
QToolBar* makeToolbar(QWidget* dialog, const QRect& where);
// A toolbar button named and keyed `key`, its tool tip the text number `tip`
// (translated by localizeForm); a press runs `pressed` with the key.
QAction* addButton(QToolBar* bar, const char* key, const QIcon& icon, int tip,
                   const std::function<void(const QString&)>& pressed);
// The tree widget "tvTreeView" at `where` (pixels). A click on a node, or the
// current node moved by the keyboard, runs `nodeClick`; a move made while
// `drawing` is true (the dialog drawing its own selection) does not.
QTreeWidget* makeTree(QWidget* dialog, const QRect& where, const bool& drawing,
                      const std::function<void(QTreeWidgetItem*)>& nodeClick);
}  // namespace logbookTree
