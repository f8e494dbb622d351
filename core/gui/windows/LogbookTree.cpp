/*
 * Turns a LogbookChooser into a two-level tree and builds the widgets around it. The key stored in
 * a node's KeyRole is the link back to the chooser: draw compares keys to decide on a rebuild and
 * again to find the selected node. makeTree reports clicks and current-node moves through one
 * callback, and addButton passes a button's key to its own. The chooser is read here, not changed.
 */
#include "gui/windows/LogbookTree.h"

#include "gui/windows/LogbookArtwork.h"
#include "store/LogbookChooser.h"

#include "gui/platform/FormControls.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>

namespace logbookTree {

QString keyOf(const QTreeWidgetItem* node) { return node ? node->data(0, KeyRole).toString() : QString(); }

QToolBar* makeToolbar(QWidget* dialog, const QRect& where) {
    auto* bar = formControls::make<QToolBar>(dialog, "Toolbar1", where);
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    return bar;
}

QAction* addButton(QToolBar* bar, const char* key, const QIcon& icon, int tip,
                   const std::function<void(const QString&)>& pressed) {
    QAction* a = bar->addAction(icon, QString());
    const QString k = QLatin1String(key);
    a->setObjectName(k);
    a->setData(k);
    a->setToolTip(QString::number(tip));
    QObject::connect(a, &QAction::triggered, bar, [pressed, k] { pressed(k); });
    return a;
}

QTreeWidget* makeTree(QWidget* dialog, const QRect& where, const bool& drawing,
                      const std::function<void(QTreeWidgetItem*)>& nodeClick) {
    auto* tree = formControls::make<QTreeWidget>(dialog, "tvTreeView", where);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setIconSize(QSize(16, 16));
    // A mouse click that also moves the current node reaches nodeClick through both connections,
    // so the callback has to bear running twice for one node.
    QObject::connect(tree, &QTreeWidget::itemClicked, dialog, [nodeClick](QTreeWidgetItem* item) { nodeClick(item); });
    // drawing is captured by reference so that its value at the time of the move counts; the bool
    // must therefore outlive the connection. A null item, as when the tree loses its current node,
    // is not reported.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, dialog, [&drawing, nodeClick](QTreeWidgetItem* item) {
        if (!drawing && item) nodeClick(item);
    });
    return tree;
}

void draw(QTreeWidget* tree, const LogbookChooser& chooser) {
    QStringList wanted{chooser.rootKey()};
    for (const auto& n : chooser.logbooks()) wanted << n.key;
    QStringList present;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    if (root) {
        present << keyOf(root);
        for (int i = 0; i < root->childCount(); ++i) present << keyOf(root->child(i));
    }
    // wanted holds at least the root key, so an empty tree always differs and root is non-null
    // after this block. With two logbooks the lists have three keys, and a change of order
    // rebuilds too.
    if (wanted != present) {
        tree->clear();
        root = new QTreeWidgetItem(tree, QStringList{chooser.rootText()});
        root->setData(0, KeyRole, chooser.rootKey());
        root->setIcon(0, logbookArtwork::logBookIcon(2));
        for (const auto& n : chooser.logbooks()) {
            auto* item = new QTreeWidgetItem(root, QStringList{n.text});
            item->setData(0, KeyRole, n.key);
        }
        root->setExpanded(true);
    }
    QTreeWidgetItem* selected = nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* item = root->child(i);
        const bool isSelected = keyOf(item) == chooser.selectedKey();
        item->setIcon(0, logbookArtwork::logBookIcon(isSelected ? 4 : 3));
        if (isSelected) selected = item;
    }
    if (keyOf(root) == chooser.selectedKey()) selected = root;
    if (selected) {
        tree->setCurrentItem(selected);
        tree->scrollToItem(selected);
    } else {
        tree->setCurrentItem(nullptr);
        tree->clearSelection();
    }
}

}  // namespace logbookTree
