#pragma once
// The logbook browser as the main window draws it: the tree, the logbook and
// dive lists, the Settings and Technical Info pages, the sample table, which
// dive tab shows and the calendar's selection. It draws what BrowserPresenter
// decides and forwards the tree's clicks, the opening of a logbook, the in-place
// rename and the diver's moves between the dive tabs. The window makes the
// places (its tab controls, the pages' frames, the calendar) and lays them out.

#include "browser/BrowserPresenter.h"
#include "pages/SampleTable.h"
#include "pagewidgets/DivePagesWidgets.h"

#include <QHash>
#include <QIcon>
#include <QObject>

class CalendarPage;
class DiveListModel;
class EditingCommands;
class MainFramePresenter;
class SampleExportBar;
class QTabWidget;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class BrowserView : public QObject {
public:
    // Two pieces of the window's state are shared with the frame: the item of
    // the current node, which the view keeps up to date (null when there is
    // none), and `drawing`, the count of the window's own moves of the tree and
    // the tabs (the frame's too): while it is not 0 their signals are no clicks
    // of the diver's.
    BrowserView(BrowserPresenter& browser, MainFramePresenter& frame, EditingCommands& editing,
                QTreeWidgetItem*& currentNode, int& drawing);
    ~BrowserView() override;

    // The controls, each made where the window makes it, so they keep the
    // window's order of construction (its tab order).
    // The tree, in tab 0 of tabLeft.
    void buildTree(QWidget* page);
    // The logbook list and the dive list, in tab 0 of tabDive.
    void buildLists(QWidget* page);
    // The controls of the Settings and Technical Info pages, in their frames.
    void buildPages(QWidget* frameSettings, QWidget* frameTechnicalInfo);
    // The sample table under its export bar, in frameProfileInfo.
    void buildProfileInfo(QWidget* frame);
    // From now on the browser is drawn here, with the dive tabs and the calendar
    // of the window, and the controls' clicks go to it.
    void attach(QTabWidget* diveTabs, CalendarPage* calendar);

    // The list columns MAX_DEPTH and MIN_TEMPERATURE hidden (width 0).
    void hideListColumns();
    // The dive tabs on tab 0, as the window sets them (no move of the diver's).
    void showFirstDiveTab();
    // The sample table's columns fitted to its longest texts and its width.
    void fitSampleTable();
    // The in-place rename of the current node's label (a logbook's): its
    // editor opens, and the text confirmed goes to the editing commands.
    void editCurrentLabel();

    QTreeWidget* treeView() const { return m_tree; }
    // The item of a node. A dive's item is drawn with its logbook's, whose dive
    // nodes are made when they are not yet; null for a node not in the tree.
    QTreeWidgetItem* treeItem(const NodeKey& key);
    QTreeWidget* listView() const { return m_listView; }
    // The dive list: a view of the browser's list, rows drawn as they show.
    QTreeView* diveRecord() const { return m_diveRecord; }
    QTreeWidget* profileInfo() const { return m_profileInfo; }
    SampleExportBar* sampleExportBar() const { return m_sampleExport; }
    QWidget* pageControl(const QString& name) const { return m_pageWidgets.control(name); }

private:
    // The image list of the tree and the lists, drawn once per window.
    QIcon logBookIcon(int image);
    void drawTree();
    QTreeWidgetItem* makeTreeItem(const LogbookTree::Node& node);
    // The dive items of a logbook item, once.
    void drawDives(QTreeWidgetItem* logbook);
    // A node changed in place: only its item changes.
    void drawTreeChange(const BrowserPresenter::TreeChange& change);
    void tvTreeView_Expand(QTreeWidgetItem* item);
    void drawBrowser();
    void drawList(QTreeWidget* list, const std::vector<listPages::Item>& items);
    void drawSampleTable();
    // The dive list shows the browser's rows anew, its columns fitted to them.
    void refillDiveList();
    // The dive list's columns fitted to its rows in view, once it shows them.
    void fitDiveList();
    void tvTreeView_NodeClick(QTreeWidgetItem* item);
    void tabDive_CurrentChanged(int index);

    BrowserPresenter& m_browser;
    MainFramePresenter& m_frame;
    EditingCommands& m_editing;
    QTreeWidgetItem*& m_currentNode;
    int& m_drawing;
    DivePagesWidgets m_pageWidgets;
    SampleExportBar* m_sampleExport = nullptr;
    QMetaObject::Connection m_labelEdit;  // the in-place rename under way
    QHash<NodeKey, QTreeWidgetItem*> m_treeItems;
    QHash<int, QIcon> m_icons;
    QTreeWidget* m_tree = nullptr;
    QTreeWidget* m_listView = nullptr;
    QTreeView* m_diveRecord = nullptr;
    DiveListModel* m_diveListModel = nullptr;
    QTreeWidget* m_profileInfo = nullptr;
    QTabWidget* m_tabDive = nullptr;
    CalendarPage* m_calendar = nullptr;
    sampleTable::Row m_sampleLongest;  // the sample table's longest texts, for its column widths
    int m_lastShownTab = 0;
    int m_drawnLogbooks = -1, m_drawnDives = -1, m_drawnPages = -1, m_drawnSamples = -1;
    bool m_diveListFitted = false;  // since the dive list was last refilled
};
