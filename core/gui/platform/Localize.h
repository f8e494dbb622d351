#pragma once
// Windows are designed with text numbers in place of their texts; localizeForm
// replaces them with the texts of the current language when the window loads.
//
// Marks, kept as the designer wrote them:
//  - a window and every control with a caption: dynamic property "Tag" with the
//    base number of its caption (labels: the whole Tag; other controls: the number
//    the Tag begins with);
//  - menu items (QAction in a QMenu or menu bar) and the pages of a QTabWidget:
//    the number in the first four characters of their text ("1321 File");
//  - tool tips of controls, toolbar buttons and tab-bar tabs: the bare number;
//  - tabs of a stand-alone QTabBar: tab data holds the Tag;
//  - toolbar drop-down menu entries: action property "Tag";
//  - list column headers: header data in role kTagRole.

#include <Qt>

class QWidget;

namespace localize {
inline constexpr int kTagRole = Qt::UserRole + 0x7A6;
}

void localizeForm(QWidget* form);
