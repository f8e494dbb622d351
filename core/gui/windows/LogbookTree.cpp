#include "gui/windows/LogbookTree.h"

#include "gui/windows/LogbookArtwork.h"
#include "store/LogbookChooser.h"

#include <QTreeWidget>

namespace logbookTree {

QString keyOf(const QTreeWidgetItem* node) { return node ? node->data(0, KeyRole).toString() : QString(); }

void draw(QTreeWidget* tree, const LogbookChooser& chooser) {
    QStringList wanted{chooser.rootKey()};
    for (const auto& n : chooser.logbooks()) wanted << n.key;
    QStringList present;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    if (root) {
        present << keyOf(root);
        for (int i = 0; i < root->childCount(); ++i) present << keyOf(root->child(i));
    }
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
