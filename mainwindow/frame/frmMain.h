#pragma once
// The main window: the frame of the program. It builds its controls and menus,
// draws what MainFramePresenter decides, lays itself out in twips and closes the
// program. The logbook tree, the dive pages, the calendar and the commands are
// separate features that fill the places marked below.

#include "frame/MainFramePresenter.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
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

    MainFramePresenter& presenter() { return m_presenter; }
    QAction* menuItem(const QString& name) const { return m_menuItems.value(name); }
    QAction* toolButton(const QString& key) const { return m_toolButtons.value(key); }
    QTabWidget* tabLeft() const { return m_tabLeft; }
    QTabWidget* tabDive() const { return m_tabDive; }
    QLabel* infoPanel() const { return m_infoPanel; }
    QComboBox* pickList(const QString& name) const;
    QWidget* diveComputerDisplay() const { return DiveComputerDisplay1; }

    // Window state shared by the features of this window; none of it is saved.
    // (The selected dive, `currentDive`, arrives with the dive model of the logbook store.)
    QTreeWidgetItem* currentNode = nullptr;
    QPointer<QWidget> DiveComputerDisplay1;
    QHash<QString, int16_t> dayCounts;
    QSet<QString> markedDays;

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
    void fillComboLists();
    // The filter is applied and the tree built by the filter and tree features.
    void applyFilter();
    void hideListColumns();
    void sync();
    void updateClock();
    // The display control of a class identifier; the display family registers them.
    QWidget* createDisplayByClassIdentifier(const QString& classId, QWidget* container);
    void dispatchMenu(const QString& name);

    MainFramePresenter m_presenter;
    QHash<QString, QAction*> m_menuItems;
    QHash<QString, QAction*> m_menuSeparators;  // keyed by the item they stand before
    QHash<QString, QAction*> m_toolButtons;
    QWidget* m_client = nullptr;
    QFrame* m_coolBar = nullptr;
    QToolBar* m_toolbar = nullptr;
    QTabWidget* m_tabLeft = nullptr;
    QTreeWidget* m_tree = nullptr;
    QToolBar* m_profileToolbar = nullptr;
    QLabel* m_banner = nullptr;
    QLabel* m_bar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_titleShadow = nullptr;
    QTabWidget* m_tabDive = nullptr;
    QTreeWidget* m_listView = nullptr;
    QTreeWidget* m_diveRecord = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_infoPanel = nullptr;
    QLabel* m_datePanel = nullptr;
    QLabel* m_timePanel = nullptr;
    QTimer* m_clock = nullptr;
    QMenu* m_popupImage = nullptr;
    bool m_loaded = false;
};
