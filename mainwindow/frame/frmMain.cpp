/*
 * Builds and runs the main window: it turns the presenter's tables into menus, toolbar, tabs and
 * status bar, and passes clicks on to command objects, the browser and the page features. The
 * constructor creates the widgets; load() then localizes them, fixes the size, creates the display
 * control and fills the tree. A change in the presenter calls its callback, which runs sync() to
 * redraw. Several commands have the browser store pending edits before they go on. Closing goes
 * through closeEvent(), and the unloading of all windows is queued until it has returned.
 */
#include "frame/frmMain.h"

#include "display/DisplayControl.h"
#include "display/DisplayFactory.h"
#include "DownloadCommand.h"
#include "calendar/CalendarPage.h"
#include "commands/MainWindowCommands.h"
#include "dcsettings/frmDiveComputerSettings.h"
#include "filter/FilterToggle.h"
#include "filter/frmFilter.h"
#include "editing/frmModifyDateTime.h"
#include "frame/FrameArtwork.h"
#include "notes/GeneralInfoPage.h"
#include "notes/NotesPage.h"
#include "frame/MainFrameLayout.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/HourglassCursor.h"
#include "gui/platform/Localize.h"
#include "gui/platform/TabsFit.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/windows/PrintCommand.h"
#include "gui/windows/frmAbout.h"
#include "gui/windows/frmImportDB.h"
#include "gui/stats/StatisticsCommand.h"
#include "model/ProgramVersion.h"
#include "model/Settings.h"
#include "planner/PlannerOpening.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "preferences/frmSettings.h"
#include "profile/ProfilePage.h"
#include "profile/ProfileWindowCommand.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Design-time places in twips. Controls inside a tab control are placed in its
// page, so their tops here are below the tab strip.
constexpr int kCoolBarMinHeight = 450;
constexpr int kBannerLeft = 4160, kBannerWidth = 7390, kBannerHeight = 570;
constexpr int kBarHeight = 285;
// The title keeps this left edge and height for good, as sizeControls() changes only its top and
// width.
constexpr int kTitleLeft = 4260, kTitleHeight = 285;
constexpr int kPageMargin = mainFrameLayout::kMargin;

QRect px(const TwipsRect& r) { return twipsRectToPixels(r.left, r.top, r.width, r.height); }
TwipsRect tw(const QRect& r) {
    return {twips::fromPixels(r.left()), twips::fromPixels(r.top()), twips::fromPixels(r.width()),
            twips::fromPixels(r.height())};
}

// Captions start as the digits of their text number, such as 1303, and stand for the text until
// load() calls localizeForm().
QString numbered(int textNumber) { return QString::number(textNumber); }

QFrame* pageFrame(QWidget* page, const char* name) {
    auto* f = new QFrame(page);
    f->setObjectName(QLatin1String(name));
    return f;
}

// Shows and hides the tabs whose visibility differs from `visible`: a tab
// widget lays itself out and repaints whole at every such call, wanted or not.
// A current tab about to be hidden first hands over to `preferred` (or else to
// the first tab left visible), so no page on the way there is shown. The
// layout the tab bar then asks of its tab widget is done at once, so the tab
// widget is drawn once, not again after the window has been drawn.
template <typename Visible>
void setTabsVisible(QTabWidget& tabs, Visible visible, int preferred) {
    bool changed = false;
    const int count = tabs.count();
    const int current = tabs.currentIndex();
    // With the list (0) current and a dive just selected, tabs 0 and 1 go. A preferred tab of 5 is
    // taken as it stands; a preferred 0 is about to be hidden itself, so the search settles on 2.
    // With no tab left to show, next stays -1 and the current tab is not changed.
    if (current >= 0 && !visible(current)) {
        int next = preferred >= 0 && preferred < count && visible(preferred) ? preferred : -1;
        for (int i = 0; next < 0 && i < count; ++i)
            if (visible(i)) next = i;
        if (next >= 0) {
            // A tab that is still hidden has to be shown before it is made current.
            if (!tabs.isTabVisible(next)) tabs.setTabVisible(next, true);
            tabs.setCurrentIndex(next);
            changed = true;
        }
    }
    for (int i = 0; i < count; ++i)
        if (tabs.isTabVisible(i) != visible(i)) {
            tabs.setTabVisible(i, visible(i));
            changed = true;
        }
    if (changed) QCoreApplication::sendPostedEvents(&tabs, QEvent::LayoutRequest);
}
}  // namespace

// The build order matters: the profile page needs the toolbar and page made by buildLeftTabs() and
// the chart page made by buildDiveTabs(). The presenter's callback is set only after all the
// builds, as sync() touches the widgets they create.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("V.U.M.O. %1.%2").arg(programVersion::kMajor).arg(programVersion::kMinor));
    // Its size is fixed by the load, once the tab strip can be measured.
    setWindowFrame(*this, WindowFrame::FixedSingle);
    setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    buildMenus();
    buildCoolBar();
    buildLeftTabs();
    buildTitle();
    buildDiveTabs();
    buildStatusBar();
    buildProfilePage();
    m_presenter.changed = [this] {
        // A counter rather than a flag, so a redraw inside another stretch that raised it, as in
        // applyFilter(), does not bring it back to zero too early.
        ++m_drawing;
        sync();
        --m_drawing;
    };
    m_browser.fillGeneralInfoPage = [this] { m_generalInfo->fillGeneralInfoPage(); };
    m_browser.fillNotesPage = [this] { m_notes->fillNotesPage(); };
    m_browser.beforeStore = [this] { m_notes->collectEdits(); };
    m_generalInfo->tabControlPlace = [this] {
        return QPoint(twips::fromPixels(m_tabDive->x()), twips::fromPixels(m_tabDive->y()));
    };
    // The point arrives in twips relative to the client area, so it is converted to pixels and
    // then to screen coordinates. The delete entry's state is set first, so that the menu opens
    // with it.
    m_generalInfo->showImagePopup = [this](const QPoint& at, bool deleteEnabled) {
        m_presenter.setEnabled(QStringLiteral("mnuPopupDeleteImage"), deleteEnabled);
        m_popupImage->popup(m_client->mapToGlobal(QPoint(twips::toPixels(at.x()), twips::toPixels(at.y()))));
    };
    showModifyDateTime = [this](ModifyDateTimePresenter& dates) {
        // The pointer turns null if the dialog is deleted while it loads or runs, hence the checks
        // before each use. The hourglass ends with the inner block, before the dialog waits for
        // the user.
        QPointer<frmModifyDateTime> dialog;
        {
            HourglassCursor busy;
            dialog = new frmModifyDateTime(dates, this);
            dialog->load();
        }
        if (dialog) dialog->exec();
        if (dialog) forms::unload(dialog);
    };
    m_browser.availability.planner = true;
    for (const QString& key : {QStringLiteral("SIMULATOR"), QStringLiteral("tblProfile.SIMULATOR")})
        m_presenter.setEnabled(key, m_browser.commandState(key));
    // The browser is drawn from here on, and the tree's and the dive tabs' clicks go to it.
    m_view.attach(m_tabDive, m_calendar);
    sync();
}

// The lambdas capture this window and use its pages. They are cleared before the members and child
// widgets go, so that a change during the teardown does not call into a half-destroyed window.
frmMain::~frmMain() {
    m_presenter.changed = nullptr;
    m_browser.fillGeneralInfoPage = nullptr;
    m_browser.fillNotesPage = nullptr;
    m_browser.beforeStore = nullptr;
}

// Works through the table once. Entries without a parent become menus and are remembered for the
// children that follow; the rest become actions. Both kinds are kept in m_menuItems by name, so
// sync() can show, hide and enable a whole menu in the same way as a single entry.
void frmMain::buildMenus() {
    QHash<QString, QMenu*> menus;
    for (const auto& item : MainFramePresenter::menuItems()) {
        if (item.parent.isEmpty()) {
            QMenu* menu = item.name == QLatin1String("mnuPopupImage") ? new QMenu(this)
                                                                      : menuBar()->addMenu(numbered(item.textNumber));
            menu->setObjectName(item.name);
            menu->menuAction()->setObjectName(item.name);
            menus.insert(item.name, menu);
            m_menuItems.insert(item.name, menu->menuAction());
            if (item.name == QLatin1String("mnuPopupImage")) m_popupImage = menu;
            continue;
        }
        QMenu* menu = menus.value(item.parent);
        // Added before the action because a menu appends in call order. A separator that is not to
        // be shown exists all the same, as a hidden action.
        if (item.separatorBefore) {
            QAction* sep = menu->addSeparator();
            sep->setVisible(item.separatorVisible);
            m_menuSeparators.insert(item.name, sep);
        }
        QAction* a = menu->addAction(numbered(item.textNumber));
        a->setObjectName(item.name);
        if (!item.shortcut.isEmpty()) a->setShortcut(QKeySequence(item.shortcut));
        m_menuItems.insert(item.name, a);
        connect(a, &QAction::triggered, this, [this, name = item.name] { dispatchMenu(name); });
    }
}

void frmMain::buildCoolBar() {
    m_coolBar = new QFrame(m_client);
    m_coolBar->setObjectName(QStringLiteral("coolbarMainCoolbar"));
    m_coolBar->setFrameShape(QFrame::StyledPanel);
    m_coolBar->setProperty("Key", QStringLiteral("MAIN"));
    m_toolbar = new QToolBar(m_coolBar);
    m_toolbar->setObjectName(QStringLiteral("tlbMainToolbar"));
    m_toolbar->setIconSize(QSize(24, 24));
    m_toolbar->setMovable(false);
    for (const auto& b : MainFramePresenter::toolButtons()) {
        QAction* a = m_toolbar->addAction(frameArtwork::toolbarIcon(b.key), QString());
        a->setProperty("Key", b.key);
        a->setToolTip(numbered(b.toolTipNumber));
        a->setCheckable(b.checkable);
        m_toolButtons.insert(b.key, a);
        // HELP has two parts: a click on the button itself arrives at
        // tlbMainToolbar_ButtonClick(), while its arrow opens the language menu, whose entries
        // report to tlbMainToolbar_ButtonMenuClick(). The entries have no text yet, only a number
        // in their Tag property.
        if (b.key == QLatin1String("HELP")) {
            auto* languages = new QMenu(this);
            languages->setObjectName(QStringLiteral("tlbMainToolbar_HELP"));
            for (const auto& e : MainFramePresenter::helpEntries()) {
                QAction* entry = languages->addAction(QString());
                entry->setProperty("Key", e.key);
                entry->setProperty("Tag", numbered(e.textNumber));
                connect(entry, &QAction::triggered, this, [this, key = e.key] { tlbMainToolbar_ButtonMenuClick(key); });
            }
            a->setMenu(languages);
            if (auto* button = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(a)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        // The triggered signal is sent for a user's click but not for setChecked(), so sync() can
        // press or release the FILTER button without starting the filter command again.
        connect(a, &QAction::triggered, this, [this, key = b.key] { tlbMainToolbar_ButtonClick(key); });
    }
    const int height = qMax(twips::toPixels(kCoolBarMinHeight), m_toolbar->sizeHint().height() + 4);
    m_coolBar->setFixedHeight(height);
    m_toolbar->move(2, 2);
}

// Page 0 holds the tree; page 1 holds the profile toolbar and later the display control. Other
// methods use these two positions as plain indices, and the presenter's isLeftTabVisible() relies
// on them too.
void frmMain::buildLeftTabs() {
    m_tabLeft = new QTabWidget(m_client);
    m_tabLeft->setObjectName(QStringLiteral("tabLeft"));
    auto* treePage = new QWidget;
    m_view.buildTree(treePage);
    auto* displayPage = new QWidget;
    m_profileToolbar = new QToolBar(displayPage);
    m_profileToolbar->setObjectName(QStringLiteral("tblProfile"));
    // Top 75 plus height 330 ends at 405; createDisplayControl() puts the display 10 twips below
    // that, at about 415.
    m_profileToolbar->setGeometry(px({90, 75, 3900, 330}));
    const auto& tabs = MainFramePresenter::leftTabs();
    m_tabLeft->addTab(treePage, numbered(tabs[0].textNumber));
    m_tabLeft->addTab(displayPage, numbered(tabs[1].textNumber));
}

void frmMain::buildTitle() {
    m_banner = new QLabel(m_client);
    m_banner->setObjectName(QStringLiteral("imgTitles"));
    m_banner->setGeometry(px({kBannerLeft, kCoolBarMinHeight, kBannerWidth, kBannerHeight}));
    m_bar = new QLabel(m_client);
    m_bar->setObjectName(QStringLiteral("Image1"));
    m_bar->setGeometry(px({kBannerLeft, kCoolBarMinHeight + kBannerHeight, kBannerWidth, kBarHeight}));

    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(9);
    titleFont.setBold(true);
    // The shadow is created first so that the title is drawn over it.
    m_titleShadow = new QLabel(m_client);
    m_titleShadow->setObjectName(QStringLiteral("lblTitleShadow"));
    m_title = new QLabel(m_client);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    for (auto [label, colour] :
         {std::pair{m_title, QColor(0xFF, 0xFF, 0x80)}, std::pair{m_titleShadow, QColor(0x40, 0x40, 0x40)}}) {
        label->setFont(titleFont);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(colour.name()));
    }
    m_title->setGeometry(px({kTitleLeft, kCoolBarMinHeight + kBannerHeight, 7000, kTitleHeight}));
    m_titleShadow->setGeometry(px({kTitleLeft + 30, kCoolBarMinHeight + kBannerHeight + 30, 7000, kTitleHeight}));
}

void frmMain::buildDiveTabs() {
    m_tabDive = new QTabWidget(m_client);
    m_tabDive->setObjectName(QStringLiteral("tabDive"));
    const auto& tabs = MainFramePresenter::diveTabs();
    QList<QWidget*> pages;
    // Adds the pages in table order, so pages[i], tab i and the presenter's tab numbers all agree.
    // addTab() gives each new page its parent.
    for (const auto& t : tabs) pages << new QWidget, m_tabDive->addTab(pages.back(), numbered(t.textNumber));

    // Tab 0: the logbook list and the dive list.
    m_view.buildLists(pages[0]);
    // Tab 1: the calendar.
    m_calendar = new CalendarPage(m_browser.tree(), pages[1]);
    auto* calendarLayout = new QVBoxLayout(pages[1]);
    calendarLayout->setContentsMargins(0, 0, 0, 0);
    calendarLayout->addWidget(m_calendar);
    // Tabs 2 to 6: the dive pages' frames, filled by the dive page features.
    QFrame* general = pageFrame(pages[2], "frameGeneralInfo");
    m_view.buildPages(pageFrame(pages[3], "frameSettings"), pageFrame(pages[4], "frameTechnicalInfo"));
    m_view.buildProfileInfo(pageFrame(pages[5], "frameProfileInfo"));
    QFrame* notes = pageFrame(pages[6], "frameNotes");
    for (int i = 2; i <= 6; ++i)
        pages[i]->findChild<QFrame*>()->move(twips::toPixels(kPageMargin), twips::toPixels(kPageMargin));
    // Tab 7 holds the profile chart of the profile page feature.

    const char* lists[]{"cmbActivity", "cmbWeather", "cmbWetsuit"};
    // The lists stand one under the other at 1800, 2220 and 2640 twips. They are made before
    // GeneralInfoPage is handed their frame, and pickList() finds them again by object name.
    for (int i = 0; i < 3; ++i) {
        auto* combo = new QComboBox(general);
        combo->setObjectName(QLatin1String(lists[i]));
        combo->setGeometry(px({1500, 1800 + i * 420, 2500, 315}));
    }
    m_generalInfo = new GeneralInfoPage(general, m_browser);
    m_notes = new NotesPage(notes, m_browser.cursor());
}

// Joins the profile page with the rest of the window. The browser hands it dives through
// setProfileDive, and the page's replay reaches the planner and the storing of edits through the
// hooks set here.
void frmMain::buildProfilePage() {
    m_profilePage = new ProfilePage(this, m_profileToolbar, m_tabDive->widget(7), m_tabLeft->widget(1));
    m_browser.setProfileDive = [this](DivePtr dive) { setProfileDive(std::move(dive), nullptr); };
    m_browser.availability.profileWindow = true;
    ProfileReplay& replay = m_profilePage->replay();
    replay.storePendingEdits = [this](const QString& routine) { return m_browser.storePendingEdits(routine); };
    replay.planner.isLoaded = [] { return forms::isFormLoaded(QStringLiteral("frmSimulator")); };
    replay.planner.bringToFront = [] {
        for (QWidget* w : forms::loaded()) {
            if (w->objectName() != QLatin1String("frmSimulator")) continue;
            w->raise();
            w->activateWindow();
        }
    };
    // The profile page's SIMULATOR continues the shown dive in the planner.
    replay.planner.openWith = [this](DivePtr dive) {
        openPlanner(
            this, [this](const QString& diveID) { frmSimulator_SimulationSaved(diveID); }, std::move(dive));
    };
}

void frmMain::setProfileDive(DivePtr cDive, DiveCollectionPtr pDives) {
    m_profilePage->setProfileDive(std::move(cDive), std::move(pDives));
}

void frmMain::buildStatusBar() {
    m_statusBar = new QStatusBar(m_client);
    m_statusBar->setObjectName(QStringLiteral("sbStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    auto panel = [this](const char* name, int stretch) {
        auto* l = new QLabel(m_statusBar);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setContentsMargins(4, 0, 4, 0);
        m_statusBar->addPermanentWidget(l, stretch);
        return l;
    };
    panel("Status", 3)->setText(QStringLiteral("Status"));
    m_infoPanel = panel("INFO_PANEL", 2);
    m_datePanel = panel("DATE_PANEL", 1);
    m_timePanel = panel("TIME_PANEL", 1);
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &frmMain::updateClock);
    // Fills the date and time at once; the timer itself starts only in load().
    updateClock();
}

QComboBox* frmMain::pickList(const QString& name) const { return findChild<QComboBox*>(name); }

// The order counts here. The database name is set before applyFilter() loads the tree, and the
// captions are localized before the tool tips are cleaned and the tab strip is measured. m_loaded
// stays false until the display control, the lists and the tree are in place, which keeps
// resizeEvent() from laying out a half-filled window.
void frmMain::load() {
    m_browser.cursor().setDatabaseName(Settings::instance().databaseName());
    localizeForm(this);
    for (QAction* a : std::as_const(m_toolButtons)) a->setToolTip(MainFramePresenter::toolTipText(a->toolTip()));
    const int strip = twips::fromPixels(m_tabLeft->tabBar()->sizeHint().height());
    // A strip of 315 twips gives a height of 2 * 315 + 7700 = 8330 twips, with the width fixed at
    // 11550.
    setFixedSize(twips::toPixels(MainFramePresenter::kWindowWidth),
                 twips::toPixels(MainFramePresenter::windowHeight(strip)));
    centerForm(this);
    m_infoPanel->setText(MainFramePresenter::infoPanelText(false));
    createDisplayControl();
    fillComboLists();
    sync();  // mnuDownloadSettings and mnuImportDB: enabled as isMenuAvailable says, both hidden
    applyFilter();
    m_view.hideListColumns();
    for (int i = 0; i < m_tabLeft->count(); ++i) m_tabLeft->setTabText(i, QLatin1Char(' ') + m_tabLeft->tabText(i));
    m_clock->start();
    m_loaded = true;
    forms::registerLoaded(this);
    // setFixedSize() ran while m_loaded was still false, so the controls have had no layout yet.
    SizeControls();
    // The dive's six pages share the bar, as do the list and the calendar.
    fitTabs(*m_tabDive, {{0, 1}, {2, 3, 4, 5, 6, 7}});
}

// Left tab 1 is hidden unless the Profile tab is current, so the presenter is told to show it
// first, and only then is it made current. It stays shown on every way out, the early returns
// included, until applyFilter(), which load() calls later, takes that back.
void frmMain::createDisplayControl() {
    m_presenter.setShowingDisplayTab(true);
    m_tabLeft->setCurrentIndex(1);
    const auto classId = displayClassIdentifier(Settings::instance().currentDiveComputer());
    if (!classId) return;  // a code that names no model has no display
    QWidget* page = m_tabLeft->widget(1);
    DiveComputerDisplay1 = createDisplayByClassIdentifier(*classId, page);
    if (!DiveComputerDisplay1) return;
    DiveComputerDisplay1->setObjectName(QStringLiteral("DiveComputerDisplay1"));
    const TwipsRect bar = tw(m_profileToolbar->geometry());
    DiveComputerDisplay1->setGeometry(px({90, bar.top + bar.height + 10, 3975, 4830}));
    DiveComputerDisplay1->show();
    m_profilePage->setDisplay(qobject_cast<DisplayControl*>(DiveComputerDisplay1.data()));
}

// The leading :: names the free function; without it this method would call itself without end.
QWidget* frmMain::createDisplayByClassIdentifier(const QString& classId, QWidget* container) {
    return ::createDisplayByClassIdentifier(classId, container);
}

void frmMain::fillComboLists() {
    const std::pair<const char*, std::vector<MainFramePresenter::PickItem>> lists[]{
        {"cmbWeather", MainFramePresenter::weatherList()},
        {"cmbActivity", MainFramePresenter::activityList()},
        {"cmbWetsuit", MainFramePresenter::wetsuitList()},
    };
    for (const auto& [name, items] : lists) {
        QComboBox* combo = pickList(QLatin1String(name));
        combo->clear();
        // The value for the dive row travels as item data, so it need not equal the position in
        // the list. Qt selects the first entry added to an empty box, which is why the choice is
        // cleared afterwards.
        for (const auto& item : items) combo->addItem(getString(item.textNumber), item.data);
        combo->setCurrentIndex(-1);  // no choice until a dive's row says otherwise
    }
}

// Brings the window back to its starting view for the current model: tree loaded with an empty
// key, list and calendar tabs shown, calendar on today and tab 0 current on both sides. load()
// calls it directly, and toggleFilter() hands it on as a hook.
void frmMain::applyFilter() {
    HourglassCursor busy;
    const int32_t code = Settings::instance().currentDiveComputer();
    // Ends the state createDisplayControl() set; the left profile tab goes away again unless the
    // Profile tab is current.
    m_presenter.setShowingDisplayTab(false);
    // The bound rows run Settings.currentFilter and the tree is built from them.
    loadTreeView(code, QString());
    if (const auto tanks = filterToggle::tankControlsFor(code)) enableTankControls(*tanks);
    m_presenter.showDiveTabs(false);
    m_calendar->showToday();
    m_browser.changeCurrentTab(0);
    ++m_drawing;
    m_tabLeft->setCurrentIndex(0);
    m_view.showFirstDiveTab();
    --m_drawing;
}

// buttonDown carries the state of the toolbar button after the click; the menu entry passes
// nothing, having no such state. filterToggle::toggle() works through the three hooks, and the
// presenter holds the outcome, from which the menu's tick and the status panel are drawn at the
// end.
void frmMain::toggleFilter(std::optional<bool> buttonDown) {
    FilterToggleHooks hooks;
    hooks.storePendingEdits = [this] { return m_browser.storePendingEdits(QStringLiteral("toggleFilter")); };
    hooks.showFilterDialog = [this] {
        QPointer<frmFilter> dialog = new frmFilter(this);
        dialog->load();
        if (dialog) dialog->exec();
        // Read before the dialog is unloaded, because the answer lives inside it. A dialog that
        // vanished on the way counts as not OK.
        const bool ok = dialog && dialog->isOk();
        // A fresh dialog with its first entries every time.
        if (dialog) forms::unload(dialog);
        return ok;
    };
    hooks.applyFilter = [this] { applyFilter(); };
    filterToggle::toggle(m_presenter, buttonDown, hooks);
    QAction* menu = m_menuItems.value(QStringLiteral("mnuLBFilter"));
    menu->setCheckable(true);
    // A checkable entry flips its own tick on a click; setting it from the presenter puts it right
    // when the filter did not change.
    menu->setChecked(m_presenter.isFilterOn());
    m_infoPanel->setText(MainFramePresenter::infoPanelText(m_presenter.isFilterOn()));
}

// Redraws the frame from the presenter's state. It must not call a presenter setter, since those
// notify and would land here again.
void frmMain::sync() {
    for (auto it = m_menuItems.cbegin(); it != m_menuItems.cend(); ++it) {
        it.value()->setVisible(m_presenter.isVisible(it.key()));
        it.value()->setEnabled(m_presenter.isEnabled(it.key()));
    }
    for (auto it = m_toolButtons.cbegin(); it != m_toolButtons.cend(); ++it)
        it.value()->setEnabled(m_presenter.isEnabled(it.key()));
    if (QAction* simulator = m_profileToolbar->findChild<QAction*>(QStringLiteral("SIMULATOR")))
        simulator->setEnabled(m_presenter.isEnabled(QStringLiteral("tblProfile.SIMULATOR")));
    m_toolButtons.value(QStringLiteral("FILTER"))->setChecked(m_presenter.isFilterOn());
    // If the current tab must go, the presenter's current tab is the first choice, so that a newly
    // chosen dive opens directly on that page.
    setTabsVisible(
        *m_tabDive, [this](int i) { return m_presenter.isDiveTabVisible(i); }, m_presenter.currentTab());
    // No preference is needed on the left: tab 0 is visible in every state, so leaving the Profile
    // tab falls back to the tree.
    setTabsVisible(
        *m_tabLeft, [this](int i) { return m_presenter.isLeftTabVisible(i); }, -1);
    m_title->setText(m_presenter.title());
    m_titleShadow->setText(m_presenter.title());
    if (m_loaded) m_infoPanel->setText(MainFramePresenter::infoPanelText(m_presenter.isFilterOn()));
}

void frmMain::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    m_datePanel->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
    m_timePanel->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

// Collects the present places of the controls in twips, lets mainFrameLayout::sizeControls()
// change them and writes them back. What depends on the result comes after that: the bar under the
// banner, the other dive frames, the pictures and the calendar's month grid.
void frmMain::SizeControls() {
    const int stripPx = m_tabLeft->tabBar()->sizeHint().height();
    const int strip = twips::fromPixels(stripPx);
    const int clientH = m_client->height();
    const int statusH = m_statusBar->sizeHint().height();
    // The bars are always visible: they span the window at its top and bottom.
    m_coolBar->setGeometry(0, 0, m_client->width(), m_coolBar->height());
    m_statusBar->setGeometry(0, clientH - statusH, m_client->width(), statusH);

    MainFrameMetrics m;
    m.scaleHeight = twips::fromPixels(clientH);
    m.windowWidth = twips::fromPixels(width());
    m.coolBarHeight = twips::fromPixels(m_coolBar->height());
    m.statusBarHeight = twips::fromPixels(statusH);
    m.tabStripHeight = strip;

    // Controls inside a tab control are measured from the tab control's top.
    QHash<QString, QWidget*> widgets;
    QHash<QString, TwipsRect> rects;
    const auto add = [&](QWidget* w, bool inTab) {
        TwipsRect r = tw(w->geometry());
        // With a strip of 315, a list at 70 in its page is entered at 385, so its height becomes
        // that of tabDive less 385 and the margin of 70. On the way back the strip comes off again
        // and the list stays at 70.
        if (inTab) r.top += strip;
        widgets.insert(w->objectName(), w);
        rects.insert(w->objectName(), r);
    };
    for (QWidget* w :
         {static_cast<QWidget*>(m_tabLeft), static_cast<QWidget*>(m_banner), static_cast<QWidget*>(m_title),
          static_cast<QWidget*>(m_titleShadow), static_cast<QWidget*>(m_tabDive)})
        add(w, false);
    add(m_view.treeView(), true);
    add(m_view.listView(), true);
    add(m_view.diveRecord(), true);
    // A control that does not exist, such as DisplayTissue1 when no display was created, is left
    // out of the table, and the steps that name it are then skipped.
    for (const char* name :
         {"frameProfileInfo", "frameNotes", "lvProfileInfo", "txtNotes", "DiveGraph1", "DisplayTissue1"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) add(w, true);

    mainFrameLayout::sizeControls(m, rects);

    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        QWidget* w = widgets.value(it.key());
        TwipsRect r = it.value();
        // This test has to pick the same controls that were added with inTab true; the five others
        // are direct children of the client area.
        if (w->parentWidget() != m_client) r.top -= strip;
        w->setGeometry(px(r));
    }
    // The bar picture stays under the banner; the other dive pages fill their tab like the list.
    m_bar->setGeometry(m_banner->x(), m_banner->y() + m_banner->height(), m_banner->width(), m_bar->height());
    // Runs after the loop, as it copies the list's new size.
    for (const char* name : {"frameGeneralInfo", "frameSettings", "frameTechnicalInfo"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->resize(m_view.listView()->size());
    m_banner->setPixmap(frameArtwork::titleBanner(m_banner->size()));
    m_bar->setPixmap(frameArtwork::titleBar(m_bar->size()));
    const TwipsRect dive = tw(m_tabDive->geometry());
    // The month view's y is measured below the tab strip, while the tab control's height includes
    // it, so the strip is added to the top.
    m_calendar->sizeMonthGrid(dive.width, dive.height, strip + twips::fromPixels(m_calendar->monthView()->y()));
    m_view.fitSampleTable();
}

// Resizes during the load, such as the one from setFixedSize(), cause no layout; load() calls
// SizeControls() itself near its end.
void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (m_loaded) SizeControls();
}

// A close already agreed on passes straight through to the end. Otherwise a refused question, or a
// failed store when the user is closing, keeps the window open, and anything else marks the window
// as unloading and goes ahead. A close sent by the window system counts as the user's; one made by
// close() in code does not and brings no question.
void frmMain::closeEvent(QCloseEvent* event) {
    if (!m_presenter.isUnloading()) {
        const auto reason =
            event->spontaneous() ? MainFramePresenter::CloseReason::User : MainFramePresenter::CloseReason::Code;
        if (m_presenter.asksBeforeClosing(reason) &&
            msgBox(getString(3000), MsgStyle::YesNo + MsgStyle::Question, getString(1002)) != MsgResult::Yes) {
            event->ignore();
            return;
        }
        // What the diver typed is stored first; when that fails, a window the
        // user closes stays open unless the diver discards the changes. A
        // closing by the system asks nothing: the diver is only told.
        const bool byUser = reason == MainFramePresenter::CloseReason::User;
        // The store is tried for either reason; byUser stands after it, so a failure holds the
        // window open only when the user is closing.
        if (!m_browser.storePendingEdits(
                QStringLiteral("Form_QueryUnload"),
                byUser ? BrowserPresenter::OnFailure::AskToDiscard : BrowserPresenter::OnFailure::EndWithout) &&
            byUser) {
            event->ignore();
            return;
        }
        // Set before the forms are unloaded, so that a further close of this window on the way
        // neither asks nor stores again.
        m_presenter.closeGoesAhead();
        // Every window is unloaded once this close has finished: unloading the
        // main window from inside its own close would delete it under its feet.
        QMetaObject::invokeMethod(
            qApp, [] { forms::unloadAllForms(); }, Qt::QueuedConnection);
    }
    m_clock->stop();
    event->accept();
}

// The table is built on first use. A name without an entry yields a null pointer, and the click
// does nothing.
void frmMain::dispatchMenu(const QString& name) {
    static const QHash<QString, void (frmMain::*)()> commands{
        {"mnuExit", &frmMain::mnuExit_Click},
        {"mnuViewPreference", &frmMain::mnuViewPreference_Click},
        {"mnuDownloadDCPC", &frmMain::mnuDownloadDCPC_Click},
        {"mnuDownloadSettings", &frmMain::mnuDownloadSettings_Click},
        {"mnuImportDB", &frmMain::mnuImportDB_Click},
        {"mnuPrint", &frmMain::mnuPrint_Click},
        {"mnuLBRename", &frmMain::mnuLBRename_Click},
        {"mnuLBDelete", &frmMain::mnuLBDelete_Click},
        {"mnuLBStatistics", &frmMain::mnuLBStatistics_Click},
        {"mnuLBFilter", &frmMain::mnuLBFilter_Click},
        {"mnuLBModifyDiveTime", &frmMain::mnuLBModifyDiveTime_Click},
        {"mnuViewProfile", &frmMain::mnuViewProfile_Click},
        {"mnuViewSimulator", &frmMain::mnuViewSimulator_Click},
        {"mnuHelpContents", &frmMain::mnuHelpContents_Click},
        {"mnuHelpSearchForHelpOn", &frmMain::mnuHelpSearchForHelpOn_Click},
        {"mnuHelpUpgrade", &frmMain::mnuHelpUpgrade_Click},
        {"munHelpSupport", &frmMain::munHelpSupport_Click},
        {"mnuHelpAbout", &frmMain::mnuHelpAbout_Click},
        {"mnuPopupDeleteImage", &frmMain::mnuPopupDeleteImage_Click},
    };
    if (const auto command = commands.value(name)) (this->*command)();
}

// Apart from FILTER and PREVIEW, each known key runs the handler of a menu command, so both ways
// behave alike. FILTER passes the button's state, which Qt has already flipped by the time the
// click arrives. An unknown key does nothing.
void frmMain::tlbMainToolbar_ButtonClick(const QString& key) {
    if (key == QLatin1String("DOWNLOAD"))
        mnuDownloadDCPC_Click();
    else if (key == QLatin1String("SETTINGS"))
        mnuViewPreference_Click();
    else if (key == QLatin1String("PRINT"))
        mnuPrint_Click();
    else if (key == QLatin1String("PROFILE"))
        mnuViewProfile_Click();
    else if (key == QLatin1String("HELP"))
        mnuHelpContents_Click();
    else if (key == QLatin1String("FILTER"))
        toggleFilter(m_toolButtons.value(key)->isChecked());
    else if (key == QLatin1String("PREVIEW"))
        runPreviewCommand(
            this, {[this] { m_browser.storePendingEdits(QStringLiteral("tlbMainToolbar_ButtonClick")); }, {}, nullptr});
    else if (key == QLatin1String("SIMULATOR"))
        mnuViewSimulator_Click();
}

void frmMain::tlbMainToolbar_ButtonMenuClick(const QString& key) {
    if (const auto language = MainWindowCommands::helpLanguage(key))
        MainWindowCommands(commandHooks()).helpLanguage(*language);
}

MainWindowCommandHooks frmMain::commandHooks() {
    MainWindowCommandHooks hooks;
    hooks.storePendingEdits = [this](const QString& routine) { return m_browser.storePendingEdits(routine); };
    hooks.showImport = [this] {
        QPointer<frmImportDB> dialog = new frmImportDB(this);
        dialog->load();
        if (dialog) dialog->exec();
        const bool imported = dialog && dialog->hadImported();
        if (dialog) forms::unload(dialog);
        return imported;
    };
    hooks.showPreferences = [this] {
        QPointer<frmSettings> dialog;
        {
            HourglassCursor busy;
            dialog = new frmSettings(this);
            dialog->load();
        }
        if (dialog) dialog->exec();  // the dialog unloads itself
    };
    hooks.showAbout = [this] {
        QPointer<frmAbout> about = new frmAbout(this);
        about->load();
        if (about) about->exec();  // it unloads itself however it closes
    };
    hooks.showDiveComputerSettings = [] {
        // This window has no parent and is not waited for, unlike the dialogs above: show()
        // returns at once and the hook ends.
        auto* window = new frmDiveComputerSettings(nullptr);
        window->load();
        window->show();
    };
    hooks.rebuildTree = [this] { reloadTreeView(QString()); };
    hooks.closeWindow = [this] {
        // Marked first, so closeEvent() neither asks nor stores during the close() below; whoever
        // uses this hook has to have done both already. The unloading is queued for the same
        // reason as in closeEvent().
        m_presenter.closeGoesAhead();
        QMetaObject::invokeMethod(
            qApp, [] { forms::unloadAllForms(); }, Qt::QueuedConnection);
        close();
    };
    return hooks;
}

void frmMain::mnuExit_Click() { MainWindowCommands(commandHooks()).exit(); }

void frmMain::mnuViewPreference_Click() { MainWindowCommands(commandHooks()).preferences(); }

void frmMain::mnuDownloadDCPC_Click() {
    DownloadCommandHooks hooks;
    // The pending edit of the bound dive record is stored here (dive pages feature).
    hooks.storePendingEdit = [this] { m_browser.storePendingEdits(QStringLiteral("mnuDownloadDCPC_Click")); };
    hooks.loadTreeView = [this](int32_t code, const QString& key) { loadTreeView(code, key); };
    hooks.showPreferences = [](QWidget* owner) {
        QPointer<frmSettings> dialog = new frmSettings(owner);
        dialog->load();
        // Chosen after load() and before exec(), so the dialog opens on that node.
        if (dialog) dialog->tvSettings_NodeClick(dialog->node(QStringLiteral("A2")));
        if (dialog) dialog->exec();  // the dialog unloads itself
    };
    runDownloadCommand(this, hooks);
}

void frmMain::loadTreeView(int32_t code, const QString& key) { m_browser.loadTreeView(code, key); }

void frmMain::reloadTreeView(const QString& key) { m_browser.reloadTreeView(key); }

void frmMain::frmSimulator_SimulationSaved(const QString& diveID) { reloadTreeView(diveID); }

void frmMain::changeCurrentTab(int16_t index) { m_browser.changeCurrentTab(index); }

void frmMain::enableNitroxControls(bool enabled) { m_browser.enableNitroxControls(enabled); }
void frmMain::enableDecoIndicators(bool freeDive) { m_browser.enableDecoIndicators(freeDive); }
void frmMain::enableTankControls(bool enabled) { m_browser.enableTankControls(enabled); }

void frmMain::endSession() {
    // Every event loop ends, a modal window's too, and any later one returns at
    // once; each wait that runs its own loop (a download's poll, its store) sees
    // the request noted and ends as its Cancel would. Once everything has
    // unwound, the start-up unloads every window, this one last: its close
    // stores the pending edits as Exit stores them, without a question, after
    // the windows loaded later have rolled back what they held open.
    QCoreApplication::exit(0);
}

// One of three ways to meet a failed store: here the edit stays pending, whereas closeEvent() lets
// the user discard it or ends without it.
void frmMain::commitSession() {
    // The session may still be cancelled: the program stays as it is.
    m_browser.storePendingEdits(QStringLiteral("commitDataRequest"), BrowserPresenter::OnFailure::KeepPending);
}

void frmMain::mnuDownloadSettings_Click() { MainWindowCommands(commandHooks()).diveComputerSettings(); }
void frmMain::mnuImportDB_Click() { MainWindowCommands(commandHooks()).importDB(); }
void frmMain::mnuPrint_Click() {
    runPrintCommand(this, {[this] { m_browser.storePendingEdits(QStringLiteral("mnuPrint_Click")); }, {}, nullptr});
}
void frmMain::mnuLBRename_Click() {
    if (m_editing.mnuLBRename_Click()) m_view.editCurrentLabel();
}
void frmMain::mnuLBDelete_Click() { m_editing.mnuLBDelete_Click(); }
void frmMain::mnuLBStatistics_Click() {
    // The statistics read the stored dives: an edit still pending on the pages goes in first.
    if (!m_browser.storePendingEdits(QStringLiteral("mnuLBStatistics_Click"))) return;
    runStatisticsCommand(this);
}
void frmMain::mnuLBFilter_Click() { toggleFilter(std::nullopt); }
void frmMain::mnuLBModifyDiveTime_Click() { m_editing.mnuLBModifyDiveTime_Click(showModifyDateTime); }
// The store is handed over as a callback that returns its result, so the profile command runs it
// and can tell whether it worked.
void frmMain::mnuViewProfile_Click() {
    runProfileWindowCommand(this,
                            [this] { return m_browser.storePendingEdits(QStringLiteral("mnuViewProfile_Click")); });
}
// A store that does not succeed ends the command before a planner is opened.
void frmMain::mnuViewSimulator_Click() {
    // A new plan; the profile page's SIMULATOR continues the shown dive through openPlanner.
    if (!m_browser.storePendingEdits(QStringLiteral("mnuViewSimulator_Click"))) return;
    openPlanner(this, [this](const QString& diveID) { frmSimulator_SimulationSaved(diveID); });
}
void frmMain::mnuHelpContents_Click() { MainWindowCommands(commandHooks()).helpContents(); }
void frmMain::mnuHelpSearchForHelpOn_Click() { MainWindowCommands(commandHooks()).helpIndex(); }
void frmMain::mnuHelpUpgrade_Click() { MainWindowCommands(commandHooks()).upgradePage(); }
void frmMain::munHelpSupport_Click() { MainWindowCommands(commandHooks()).supportPage(); }
void frmMain::mnuHelpAbout_Click() { MainWindowCommands(commandHooks()).about(); }
void frmMain::mnuPopupDeleteImage_Click() { m_generalInfo->mnuPopupDeleteImage_Click(); }
