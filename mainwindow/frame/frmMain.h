#pragma once
// The main window: the frame of the program. It builds its controls and menus,
// draws what MainFramePresenter decides, lays itself out in twips and closes the
// program. The logbook tree, the dive pages, the calendar and the commands are
// separate features that fill the places marked below.

#include "DecoModel.h"
#include "browser/BrowserPresenter.h"
#include "editing/EditingCommands.h"
#include "frame/MainFramePresenter.h"
#include "pages/SampleTable.h"
#include "pagewidgets/DivePagesWidgets.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <optional>

class CalendarPage;
struct MainWindowCommandHooks;
class GeneralInfoPage;
class NotesPage;
class SampleExportBar;
class ProfilePage;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class DiveListModel;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The loading sequence; registers the window as loaded.
    void load();
    // Lays the controls out for the current window size (skips what cannot apply).
    void SizeControls();
    // Rebuilds the logbook tree for a model code and the calendar's per-day
    // records, brings the dive whose DIVE_ID is `key` into view (the root when
    // empty or not in the tree) and selects the root.
    void loadTreeView(int32_t code, const QString& key);
    // loadTreeView for the configured dive computer.
    void reloadTreeView(const QString& key);
    // Shows a dive on the profile page: computed, charted, replayed from step 0.
    // `pDives`: earlier dives for the model, or none.
    void setProfileDive(DivePtr cDive, DiveCollectionPtr pDives);
    ProfilePage* profilePage() const { return m_profilePage; }
    // The planner stored (or did not store) a simulated dive: its DIVE_ID, or empty.
    void frmSimulator_SimulationSaved(const QString& diveID);
    // The tab dispatch: fills the page of dive tab `index` and makes it current.
    void changeCurrentTab(int16_t index);
    // The system ends the program (a termination signal): whatever runs winds
    // down as its Cancel would, then the pending edits are stored as Exit
    // stores them, without a question, and the program ends.
    void endSession();
    // The desktop session asks for the data to be committed: the pending edits
    // are stored without a question, and the program goes on (the session's
    // end may still be cancelled).
    void commitSession();
    // The enabling routines of the Settings and Technical Info pages.
    void enableNitroxControls(bool enabled);
    void enableDecoIndicators(bool freeDive);
    void enableTankControls(bool enabled);

    MainFramePresenter& presenter() { return m_presenter; }
    BrowserPresenter& browser() { return m_browser; }
    // The dive of the selected dive node, loaded without its notes; it stays
    // while a logbook or the root is selected; null before the first dive.
    DivePtr currentDive() const { return m_browser.currentDive(); }
    QTreeWidget* treeView() const { return m_tree; }
    // The item of a node. A dive's item is drawn with its logbook's, whose dive
    // nodes are made when they are not yet; null for a node not in the tree.
    QTreeWidgetItem* treeItem(const NodeKey& key);
    QTreeWidget* listView() const { return m_listView; }
    // The dive list: a view of the browser's list, rows drawn as they show.
    QTreeView* diveRecord() const { return m_diveRecord; }
    QTreeWidget* profileInfo() const { return m_profileInfo; }
    QWidget* pageControl(const QString& name) const { return m_pageWidgets.control(name); }
    QAction* menuItem(const QString& name) const { return m_menuItems.value(name); }
    QAction* toolButton(const QString& key) const { return m_toolButtons.value(key); }
    QTabWidget* tabLeft() const { return m_tabLeft; }
    QTabWidget* tabDive() const { return m_tabDive; }
    QLabel* infoPanel() const { return m_infoPanel; }
    QComboBox* pickList(const QString& name) const;
    GeneralInfoPage* generalInfoPage() const { return m_generalInfo; }
    NotesPage* notesPage() const { return m_notes; }
    SampleExportBar* sampleExportBar() const { return m_sampleExport; }
    EditingCommands& editingCommands() { return m_editing; }
    // Shows the date dialog of Change Dive Time modally; replaced by tests.
    std::function<void(ModifyDateTimePresenter&)> showModifyDateTime;
    QWidget* diveComputerDisplay() const { return DiveComputerDisplay1; }
    CalendarPage* calendarPage() const { return m_calendar; }

    // Window state shared by the features of this window; none of it is saved.
    // The selection, the current tab and the dive live in the browser presenter.
    QTreeWidgetItem* currentNode = nullptr;
    QPointer<QWidget> DiveComputerDisplay1;
    // The calendar's per-day records, kept by the browser with the tree.
    const DayCounts& dayCounts() const { return m_browser.dayCounts(); }
    const DayCounts& markedDays() const { return m_browser.markedDays(); }

public slots:
    // Commands of the menus and the toolbar.
    void mnuExit_Click();
    void mnuViewPreference_Click();
    void mnuDownloadDCPC_Click();
    void mnuDownloadSettings_Click();
    void mnuImportDB_Click();
    void mnuPrint_Click();
    void mnuLBRename_Click();
    void mnuLBDelete_Click();
    void mnuLBStatistics_Click();
    void mnuLBFilter_Click();
    void mnuLBModifyDiveTime_Click();
    void mnuViewProfile_Click();
    void mnuViewSimulator_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuHelpUpgrade_Click();
    void munHelpSupport_Click();
    void mnuHelpAbout_Click();
    void mnuPopupDeleteImage_Click();
    void tlbMainToolbar_ButtonClick(const QString& key);
    void tlbMainToolbar_ButtonMenuClick(const QString& key);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildCoolBar();
    void buildLeftTabs();
    void buildTitle();
    void buildDiveTabs();
    void buildStatusBar();
    void createDisplayControl();
    void buildProfilePage();
    void fillComboLists();
    // Runs Settings.currentFilter: requery, tree, tank controls, calendar, first tabs.
    void applyFilter();
    // Switches the filter on or off; `buttonDown` is the FILTER button as the
    // toolbar flipped it, none when the menu asks.
    void toggleFilter(std::optional<bool> buttonDown);
    // The windows the menu and toolbar commands open.
    MainWindowCommandHooks commandHooks();
    void hideListColumns();
    void sync();
    void updateClock();
    // The display control of a class identifier; the display family registers them.
    QWidget* createDisplayByClassIdentifier(const QString& classId, QWidget* container);
    void dispatchMenu(const QString& name);
    void buildProfileInfo(QWidget* frame);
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

    MainFramePresenter m_presenter;
    BrowserPresenter m_browser{m_presenter};
    DivePagesWidgets m_pageWidgets;
    EditingCommands m_editing{m_browser};
    GeneralInfoPage* m_generalInfo = nullptr;
    NotesPage* m_notes = nullptr;
    SampleExportBar* m_sampleExport = nullptr;
    QMetaObject::Connection m_labelEdit;  // the in-place rename under way
    QHash<NodeKey, QTreeWidgetItem*> m_treeItems;
    QHash<int, QIcon> m_icons;
    QTreeWidget* m_profileInfo = nullptr;
    sampleTable::Row m_sampleLongest;  // the sample table's longest texts, for its column widths
    int m_drawing = 0;                 // the window itself moves the tree and the tabs
    int m_lastShownTab = 0;
    int m_drawnLogbooks = -1, m_drawnDives = -1, m_drawnPages = -1, m_drawnSamples = -1;
    bool m_diveListFitted = false;  // since the dive list was last refilled
    QHash<QString, QAction*> m_menuItems;
    QHash<QString, QAction*> m_menuSeparators;  // keyed by the item they stand before
    QHash<QString, QAction*> m_toolButtons;
    QWidget* m_client = nullptr;
    QFrame* m_coolBar = nullptr;
    QToolBar* m_toolbar = nullptr;
    QTabWidget* m_tabLeft = nullptr;
    QTreeWidget* m_tree = nullptr;
    QToolBar* m_profileToolbar = nullptr;
    ProfilePage* m_profilePage = nullptr;
    QLabel* m_banner = nullptr;
    QLabel* m_bar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_titleShadow = nullptr;
    QTabWidget* m_tabDive = nullptr;
    QTreeWidget* m_listView = nullptr;
    QTreeView* m_diveRecord = nullptr;
    DiveListModel* m_diveListModel = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_infoPanel = nullptr;
    QLabel* m_datePanel = nullptr;
    QLabel* m_timePanel = nullptr;
    QTimer* m_clock = nullptr;
    QMenu* m_popupImage = nullptr;
    CalendarPage* m_calendar = nullptr;
    bool m_loaded = false;
};
