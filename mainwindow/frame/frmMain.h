#pragma once
// The main window: the frame of the program. It builds its controls, menus and
// pages, draws what MainFramePresenter decides, lays itself out in twips,
// forwards the commands and closes the program. The logbook browser (drawn by
// BrowserView), the dive pages, the calendar and the commands are separate
// features that fill the places marked below.

#include "DecoModel.h"
#include "browser/BrowserPresenter.h"
#include "browser/BrowserView.h"
#include "editing/EditingCommands.h"
#include "frame/MainFramePresenter.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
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
    QTreeWidget* treeView() const { return m_view.treeView(); }
    QTreeWidgetItem* treeItem(const NodeKey& key) { return m_view.treeItem(key); }
    QTreeWidget* listView() const { return m_view.listView(); }
    QTreeView* diveRecord() const { return m_view.diveRecord(); }
    QTreeWidget* profileInfo() const { return m_view.profileInfo(); }
    QWidget* pageControl(const QString& name) const { return m_view.pageControl(name); }
    QAction* menuItem(const QString& name) const { return m_menuItems.value(name); }
    QAction* toolButton(const QString& key) const { return m_toolButtons.value(key); }
    QTabWidget* tabLeft() const { return m_tabLeft; }
    QTabWidget* tabDive() const { return m_tabDive; }
    QLabel* infoPanel() const { return m_infoPanel; }
    QComboBox* pickList(const QString& name) const;
    GeneralInfoPage* generalInfoPage() const { return m_generalInfo; }
    NotesPage* notesPage() const { return m_notes; }
    SampleExportBar* sampleExportBar() const { return m_view.sampleExportBar(); }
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
    void sync();
    void updateClock();
    // The display control of a class identifier; the display family registers them.
    QWidget* createDisplayByClassIdentifier(const QString& classId, QWidget* container);
    void dispatchMenu(const QString& name);

    MainFramePresenter m_presenter;
    BrowserPresenter m_browser{m_presenter};
    EditingCommands m_editing{m_browser};
    int m_drawing = 0;  // the window itself moves the tree and the tabs
    BrowserView m_view{m_browser, m_presenter, m_editing, currentNode, m_drawing};
    GeneralInfoPage* m_generalInfo = nullptr;
    NotesPage* m_notes = nullptr;
    QHash<QString, QAction*> m_menuItems;
    QHash<QString, QAction*> m_menuSeparators;  // keyed by the item they stand before
    QHash<QString, QAction*> m_toolButtons;
    QWidget* m_client = nullptr;
    QFrame* m_coolBar = nullptr;
    QToolBar* m_toolbar = nullptr;
    QTabWidget* m_tabLeft = nullptr;
    QToolBar* m_profileToolbar = nullptr;
    ProfilePage* m_profilePage = nullptr;
    QLabel* m_banner = nullptr;
    QLabel* m_bar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_titleShadow = nullptr;
    QTabWidget* m_tabDive = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_infoPanel = nullptr;
    QLabel* m_datePanel = nullptr;
    QLabel* m_timePanel = nullptr;
    QTimer* m_clock = nullptr;
    QMenu* m_popupImage = nullptr;
    CalendarPage* m_calendar = nullptr;
    bool m_loaded = false;
};
