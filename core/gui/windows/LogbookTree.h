#pragma once
// Draws the logbook tree of a LogbookChooser into a tree widget, as the
// download dialog and the planner's save dialog show it: the root with the
// model's picture, a logbook with its own picture and another while it is the
// selected one. The caller blocks the widget's signals while it draws.

#include <QString>
#include <Qt>

class LogbookChooser;
class QTreeWidget;
class QTreeWidgetItem;

namespace logbookTree {
// The node's tree key ("DC..." or "LB...") is kept in this role.
inline constexpr int KeyRole = Qt::UserRole + 1;

// Rebuilds the nodes only when they changed, so expansion and scrolling stay;
// then marks and scrolls to the selected node.
void draw(QTreeWidget* tree, const LogbookChooser& chooser);
QString keyOf(const QTreeWidgetItem* node);
}  // namespace logbookTree
