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
#include "export/SampleExportBar.h"
#include "frame/FrameArtwork.h"
#include "notes/GeneralInfoPage.h"
#include "notes/NotesPage.h"
#include "frame/MainFrameLayout.h"
#include "pagewidgets/BrowserArtwork.h"
#include "pagewidgets/DiveListModel.h"
#include "pagewidgets/ListColumns.h"
#include "gui/platform/CachedTextDelegate.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/HourglassCursor.h"
#include "gui/platform/Localize.h"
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
#include "store/LogbookChooser.h"
#include "preferences/frmSettings.h"
#include "profile/ProfilePage.h"
#include "profile/ProfileWindowCommand.h"
#include "texts/Texts.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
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
constexpr int kKeyRole = Qt::UserRole + 1;  // list column keys
// The icon of a logbook node: the closed book, the open one while selected.
constexpr int kLogbookNodeIcon = 100 + LogbookTree::IMAGE_LOGBOOK_OPEN;

// Design-time places in twips. Controls inside a tab control are placed in its
// page, so their tops here are below the tab strip.
constexpr int kCoolBarMinHeight = 450;
constexpr int kBannerLeft = 4160, kBannerWidth = 7390, kBannerHeight = 570;
constexpr int kBarHeight = 285;
constexpr int kTitleLeft = 4260, kTitleHeight = 285;
constexpr int kPageMargin = 70;

QRect px(const TwipsRect& r) { return twipsRectToPixels(r.left, r.top, r.width, r.height); }
TwipsRect tw(const QRect& r) {
    return {twips::fromPixels(r.left()), twips::fromPixels(r.top()), twips::fromPixels(r.width()),
            twips::fromPixels(r.height())};
}

QString numbered(int textNumber) { return QString::number(textNumber); }

// The node of a tree item, read from the key it keeps as text.
NodeKey keyOf(const QTreeWidgetItem* item) { return NodeKey::parse(item->data(0, kKeyRole).toString()); }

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
    if (current >= 0 && !visible(current)) {
        int next = preferred >= 0 && preferred < count && visible(preferred) ? preferred : -1;
        for (int i = 0; next < 0 && i < count; ++i)
            if (visible(i)) next = i;
        if (next >= 0) {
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
        ++m_drawing;
        sync();
        --m_drawing;
    };
    m_browser.treeRebuilt = [this] { drawTree(); };
    m_browser.treeChanged = [this](const BrowserPresenter::TreeChange& change) { drawTreeChange(change); };
    m_browser.changed = [this] { drawBrowser(); };
    m_browser.fillGeneralInfoPage = [this] { m_generalInfo->fillGeneralInfoPage(); };
    m_browser.fillNotesPage = [this] { m_notes->fillNotesPage(); };
    m_browser.beforeStore = [this] { m_notes->collectEdits(); };
    m_generalInfo->tabControlPlace = [this] {
        return QPoint(twips::fromPixels(m_tabDive->x()), twips::fromPixels(m_tabDive->y()));
    };
    m_generalInfo->showImagePopup = [this](const QPoint& at, bool deleteEnabled) {
        m_presenter.setEnabled(QStringLiteral("mnuPopupDeleteImage"), deleteEnabled);
        m_popupImage->popup(m_client->mapToGlobal(QPoint(twips::toPixels(at.x()), twips::toPixels(at.y()))));
    };
    showModifyDateTime = [this](ModifyDateTimePresenter& dates) {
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
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { tvTreeView_NodeClick(item); });
    // A click on the node that is already current selects it again (it does nothing unless the
    // last selection failed, when it retries). A click whose selection failed has the highlight
    // back on the node shown by its release: it asks nothing a second time.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item == m_tree->currentItem()) tvTreeView_NodeClick(item);
    });
    // A logbook's dive items are made when it is first opened.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { tvTreeView_Expand(item); });
    connect(m_tabDive, &QTabWidget::currentChanged, this, [this](int index) { tabDive_CurrentChanged(index); });
    sync();
}

frmMain::~frmMain() {
    m_presenter.changed = nullptr;
    m_browser.changed = nullptr;
    m_browser.treeRebuilt = nullptr;
    m_browser.treeChanged = nullptr;
    m_browser.fillGeneralInfoPage = nullptr;
    m_browser.fillNotesPage = nullptr;
    m_browser.beforeStore = nullptr;
    disconnect(m_labelEdit);
}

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
        connect(a, &QAction::triggered, this, [this, key = b.key] { tlbMainToolbar_ButtonClick(key); });
    }
    const int height = qMax(twips::toPixels(kCoolBarMinHeight), m_toolbar->sizeHint().height() + 4);
    m_coolBar->setFixedHeight(height);
    m_toolbar->move(2, 2);
}

void frmMain::buildLeftTabs() {
    m_tabLeft = new QTabWidget(m_client);
    m_tabLeft->setObjectName(QStringLiteral("tabLeft"));
    auto* treePage = new QWidget;
    m_tree = new QTreeWidget(treePage);
    m_tree->setObjectName(QStringLiteral("tvTreeView"));
    m_tree->setHeaderHidden(true);
    // Every node as high as the first (one face, one icon size): the view
    // measures no row to lay out or draw a logbook of thousands of dives.
    m_tree->setUniformRowHeights(true);
    m_tree->setItemDelegate(new CachedTextDelegate(m_tree));
    m_tree->setGeometry(px({105, 90, mainFrameLayout::kTreeColumnWidth - 30, 3000}));
    auto* displayPage = new QWidget;
    m_profileToolbar = new QToolBar(displayPage);
    m_profileToolbar->setObjectName(QStringLiteral("tblProfile"));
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
    for (const auto& t : tabs) pages << new QWidget, m_tabDive->addTab(pages.back(), numbered(t.textNumber));

    // Tab 0: the logbook list and the dive list share one place; one shows at a time.
    m_listView = new QTreeWidget(pages[0]);
    m_listView->setObjectName(QStringLiteral("lvListView"));
    m_listView->setRootIsDecorated(false);
    m_listView->setUniformRowHeights(true);
    m_listView->setItemDelegate(new CachedTextDelegate(m_listView));
    const std::pair<const char*, int> columns[]{
        {"LOGBOOK", 1490}, {"DIVES_NUMBER", 1491}, {"MAX_DEPTH", 1492}, {"MIN_TEMPERATURE", 1493}};
    m_listView->setColumnCount(4);
    for (int c = 0; c < 4; ++c) {
        m_listView->headerItem()->setData(c, localize::kTagRole, numbered(columns[c].second));
        m_listView->headerItem()->setData(c, kKeyRole, QLatin1String(columns[c].first));
    }
    m_diveRecord = new QTreeView(pages[0]);
    m_diveRecord->setObjectName(QStringLiteral("lvDiveRecord"));
    m_diveRecord->setRootIsDecorated(false);
    // Every row as high as the first: the view asks only for the rows it shows.
    m_diveRecord->setUniformRowHeights(true);
    m_diveRecord->setItemDelegate(new CachedTextDelegate(m_diveRecord));
    m_diveListModel = new DiveListModel([this]() -> const listPages::DiveList& { return m_browser.diveList(); },
                                        [this](int image) { return logBookIcon(image); }, m_diveRecord);
    for (int c = 0; c < DiveListModel::kColumns; ++c)
        m_diveListModel->setHeaderData(c, Qt::Horizontal, numbered(1500 + c), localize::kTagRole);
    m_diveRecord->setModel(m_diveListModel);
    m_diveRecord->hide();
    m_listView->move(twips::toPixels(kPageMargin), twips::toPixels(kPageMargin));
    // Tab 1: the calendar.
    m_calendar = new CalendarPage(m_browser.tree(), pages[1]);
    auto* calendarLayout = new QVBoxLayout(pages[1]);
    calendarLayout->setContentsMargins(0, 0, 0, 0);
    calendarLayout->addWidget(m_calendar);
    // Tabs 2 to 6: the dive pages' frames, filled by the dive page features.
    QFrame* general = pageFrame(pages[2], "frameGeneralInfo");
    m_pageWidgets.build(pageFrame(pages[3], "frameSettings"), pageFrame(pages[4], "frameTechnicalInfo"));
    buildProfileInfo(pageFrame(pages[5], "frameProfileInfo"));
    QFrame* notes = pageFrame(pages[6], "frameNotes");
    for (int i = 2; i <= 6; ++i)
        pages[i]->findChild<QFrame*>()->move(twips::toPixels(kPageMargin), twips::toPixels(kPageMargin));
    // Tab 7 holds the profile chart of the profile page feature.

    const char* lists[]{"cmbActivity", "cmbWeather", "cmbWetsuit"};
    for (int i = 0; i < 3; ++i) {
        auto* combo = new QComboBox(general);
        combo->setObjectName(QLatin1String(lists[i]));
        combo->setGeometry(px({1500, 1800 + i * 420, 2500, 315}));
    }
    m_generalInfo = new GeneralInfoPage(general, m_browser);
    m_notes = new NotesPage(notes, m_browser.cursor());
}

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

void frmMain::buildProfileInfo(QWidget* frame) {
    m_profileInfo = new QTreeWidget(frame);
    m_profileInfo->setObjectName(QStringLiteral("lvProfileInfo"));
    m_profileInfo->setRootIsDecorated(false);
    m_profileInfo->setUniformRowHeights(true);
    // The export toolbar of the sample table stands above it.
    m_sampleExport =
        new SampleExportBar(frame, [this]() -> const std::vector<sampleTable::Row>& { return m_browser.sampleRows(); });
    m_profileInfo->move(twips::toPixels(kPageMargin), twips::toPixels(450));
    const int headers[]{1470, 1471, 1472, 1473, 1478, 1479};
    m_profileInfo->setColumnCount(6);
    for (int c = 0; c < 6; ++c) m_profileInfo->headerItem()->setData(c, localize::kTagRole, numbered(headers[c]));
    listColumns::fitSampleTable(*m_profileInfo, m_sampleLongest);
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
    updateClock();
}

QComboBox* frmMain::pickList(const QString& name) const { return findChild<QComboBox*>(name); }

void frmMain::load() {
    m_browser.cursor().setDatabaseName(Settings::instance().databaseName());
    localizeForm(this);
    for (QAction* a : std::as_const(m_toolButtons)) a->setToolTip(MainFramePresenter::toolTipText(a->toolTip()));
    const int strip = twips::fromPixels(m_tabLeft->tabBar()->sizeHint().height());
    setFixedSize(twips::toPixels(MainFramePresenter::kWindowWidth),
                 twips::toPixels(MainFramePresenter::windowHeight(strip)));
    centerForm(this);
    m_infoPanel->setText(MainFramePresenter::infoPanelText(false));
    createDisplayControl();
    fillComboLists();
    sync();  // mnuDownloadSettings and mnuImportDB: enabled as isMenuAvailable says, both hidden
    applyFilter();
    hideListColumns();
    for (int i = 0; i < m_tabLeft->count(); ++i) m_tabLeft->setTabText(i, QLatin1Char(' ') + m_tabLeft->tabText(i));
    m_clock->start();
    m_loaded = true;
    forms::registerLoaded(this);
    SizeControls();
}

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
        for (const auto& item : items) combo->addItem(getString(item.textNumber), item.data);
        combo->setCurrentIndex(-1);  // no choice until a dive's row says otherwise
    }
}

void frmMain::applyFilter() {
    HourglassCursor busy;
    const int32_t code = Settings::instance().currentDiveComputer();
    m_presenter.setShowingDisplayTab(false);
    // The bound rows run Settings.currentFilter and the tree is built from them.
    loadTreeView(code, QString());
    if (const auto tanks = filterToggle::tankControlsFor(code)) enableTankControls(*tanks);
    m_presenter.showDiveTabs(false);
    m_calendar->showToday();
    m_browser.changeCurrentTab(0);
    ++m_drawing;
    m_tabLeft->setCurrentIndex(0);
    m_tabDive->setCurrentIndex(0);
    m_lastShownTab = 0;
    --m_drawing;
}

void frmMain::toggleFilter(std::optional<bool> buttonDown) {
    FilterToggleHooks hooks;
    hooks.storePendingEdits = [this] { return m_browser.storePendingEdits(QStringLiteral("toggleFilter")); };
    hooks.showFilterDialog = [this] {
        QPointer<frmFilter> dialog = new frmFilter(this);
        dialog->load();
        if (dialog) dialog->exec();
        const bool ok = dialog && dialog->isOk();
        // A fresh dialog with its first entries every time.
        if (dialog) forms::unload(dialog);
        return ok;
    };
    hooks.applyFilter = [this] { applyFilter(); };
    filterToggle::toggle(m_presenter, buttonDown, hooks);
    QAction* menu = m_menuItems.value(QStringLiteral("mnuLBFilter"));
    menu->setCheckable(true);
    menu->setChecked(m_presenter.isFilterOn());
    m_infoPanel->setText(MainFramePresenter::infoPanelText(m_presenter.isFilterOn()));
}

void frmMain::hideListColumns() {
    QHeaderView* header = m_listView->header();
    header->setMinimumSectionSize(0);
    header->setStretchLastSection(false);  // a hidden last column must stay hidden
    for (int c = 0; c < m_listView->columnCount(); ++c) {
        const QString key = m_listView->headerItem()->data(c, kKeyRole).toString();
        if (key == QLatin1String("MAX_DEPTH") || key == QLatin1String("MIN_TEMPERATURE")) header->resizeSection(c, 0);
    }
}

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
    setTabsVisible(
        *m_tabDive, [this](int i) { return m_presenter.isDiveTabVisible(i); }, m_presenter.currentTab());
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
        if (inTab) r.top += strip;
        widgets.insert(w->objectName(), w);
        rects.insert(w->objectName(), r);
    };
    for (QWidget* w :
         {static_cast<QWidget*>(m_tabLeft), static_cast<QWidget*>(m_banner), static_cast<QWidget*>(m_title),
          static_cast<QWidget*>(m_titleShadow), static_cast<QWidget*>(m_tabDive)})
        add(w, false);
    add(m_tree, true);
    add(m_listView, true);
    add(m_diveRecord, true);
    for (const char* name :
         {"frameProfileInfo", "frameNotes", "lvProfileInfo", "txtNotes", "DiveGraph1", "DisplayTissue1"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) add(w, true);

    mainFrameLayout::sizeControls(m, rects);

    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        QWidget* w = widgets.value(it.key());
        TwipsRect r = it.value();
        if (w->parentWidget() != m_client) r.top -= strip;
        w->setGeometry(px(r));
    }
    // The bar picture stays under the banner; the other dive pages fill their tab like the list.
    m_bar->setGeometry(m_banner->x(), m_banner->y() + m_banner->height(), m_banner->width(), m_bar->height());
    for (const char* name : {"frameGeneralInfo", "frameSettings", "frameTechnicalInfo"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->resize(m_listView->size());
    m_banner->setPixmap(frameArtwork::titleBanner(m_banner->size()));
    m_bar->setPixmap(frameArtwork::titleBar(m_bar->size()));
    const TwipsRect dive = tw(m_tabDive->geometry());
    m_calendar->sizeMonthGrid(dive.width, dive.height, strip + twips::fromPixels(m_calendar->monthView()->y()));
    listColumns::fitSampleTable(*m_profileInfo, m_sampleLongest);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (m_loaded) SizeControls();
}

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
        if (!m_browser.storePendingEdits(
                QStringLiteral("Form_QueryUnload"),
                byUser ? BrowserPresenter::OnFailure::AskToDiscard : BrowserPresenter::OnFailure::EndWithout) &&
            byUser) {
            event->ignore();
            return;
        }
        m_presenter.closeGoesAhead();
        // Every window is unloaded once this close has finished: unloading the
        // main window from inside its own close would delete it under its feet.
        QMetaObject::invokeMethod(
            qApp, [] { forms::unloadAllForms(); }, Qt::QueuedConnection);
    }
    m_clock->stop();
    event->accept();
}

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
        auto* window = new frmDiveComputerSettings(nullptr);
        window->load();
        window->show();
    };
    hooks.rebuildTree = [this] { reloadTreeView(QString()); };
    hooks.closeWindow = [this] {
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

void frmMain::commitSession() {
    // The session may still be cancelled: the program stays as it is.
    m_browser.storePendingEdits(QStringLiteral("commitDataRequest"), BrowserPresenter::OnFailure::KeepPending);
}

void frmMain::tvTreeView_NodeClick(QTreeWidgetItem* item) {
    if (m_drawing || !item) return;
    if (m_browser.tvTreeview_nodeClic(keyOf(item), false)) return;
    // The view selects the clicked item (or the one a key moved to) after it
    // has told of the new current item: the highlight goes back to the node
    // shown once the click is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QTreeWidgetItem* shown = treeItem(m_browser.treeSelection());
            if (!shown || (m_tree->currentItem() == shown && m_tree->selectedItems() == QList{shown})) return;
            ++m_drawing;
            m_tree->setCurrentItem(shown);
            --m_drawing;
        },
        Qt::QueuedConnection);
}

void frmMain::tabDive_CurrentChanged(int index) {
    const int left = m_lastShownTab;
    m_lastShownTab = index;
    if (m_drawing || index < 0) return;
    m_browser.tabDive_Click(left, index);
}

QIcon frmMain::logBookIcon(int image) {
    auto it = m_icons.find(image);
    if (it != m_icons.end()) return it.value();
    QIcon icon;
    if (image == kLogbookNodeIcon) {
        // A logbook node: closed, and open while it is selected.
        icon = browserArtwork::logBookIcon(LogbookTree::IMAGE_LOGBOOK_CLOSED);
        icon.addPixmap(browserArtwork::logBookIcon(LogbookTree::IMAGE_LOGBOOK_OPEN).pixmap(16, 16), QIcon::Selected);
    } else {
        icon = browserArtwork::logBookIcon(image);
    }
    return m_icons.insert(image, icon).value();
}

QTreeWidgetItem* frmMain::makeTreeItem(const LogbookTree::Node& n) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, n.text);
    item->setData(0, kKeyRole, n.key.text());
    item->setIcon(0, logBookIcon(n.image == LogbookTree::IMAGE_LOGBOOK_CLOSED ? kLogbookNodeIcon : n.image));
    if (n.bold) {
        QFont bold = m_tree->font();
        bold.setBold(true);
        item->setFont(0, bold);
    }
    m_treeItems.insert(n.key, item);
    return item;
}

void frmMain::drawTree() {
    ++m_drawing;
    LogbookTree& tree = m_browser.tree();
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    m_treeItems.clear();
    currentNode = nullptr;
    if (!tree.isEmpty()) {
        QTreeWidgetItem* root = makeTreeItem(tree.root());
        QList<QTreeWidgetItem*> logbooks;
        for (const NodeKey& key : tree.logbookKeys()) {
            QTreeWidgetItem* item = makeTreeItem(*tree.node(key));
            // A logbook shows that it can be opened before its dive items exist.
            if (tree.diveCount(key) > 0) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            logbooks << item;
        }
        root->addChildren(logbooks);
        m_tree->addTopLevelItem(root);
        for (QTreeWidgetItem* item : std::as_const(logbooks))
            if (tree.hasDiveNodes(keyOf(item))) drawDives(item);
        // The node in view: its logbook opens with it.
        QTreeWidgetItem* inView = m_treeItems.value(tree.nodeInView(), root);
        for (QTreeWidgetItem* p = inView->parent(); p; p = p->parent()) p->setExpanded(true);
        inView->setExpanded(true);
        m_tree->scrollToItem(inView);
    }
    // The dive list reads its rows from the tree built anew.
    m_diveListModel->refill();
    m_diveListFitted = false;
    m_calendar->treeRebuilt();
    m_tree->setUpdatesEnabled(true);
    --m_drawing;
}

void frmMain::drawDives(QTreeWidgetItem* logbook) {
    if (!logbook || logbook->childCount() > 0) return;
    const NodeKey key = keyOf(logbook);
    LogbookTree& tree = m_browser.tree();
    if (!tree.hasDiveNodes(key)) return;
    const std::vector<LogbookTree::Node>& dives = tree.dives(key);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(dives.size()));
    // One icon object per image, shared by every item.
    QHash<int, QIcon> icons;
    for (const LogbookTree::Node& n : dives) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, n.text);
        item->setData(0, kKeyRole, n.key.text());
        auto icon = icons.find(n.image);
        if (icon == icons.end()) icon = icons.insert(n.image, logBookIcon(n.image));
        item->setIcon(0, *icon);
        m_treeItems.insert(n.key, item);
        items << item;
    }
    logbook->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    logbook->addChildren(items);
}

void frmMain::tvTreeView_Expand(QTreeWidgetItem* item) {
    if (!item || item->childCount() > 0) return;
    const NodeKey key = keyOf(item);
    if (!key.isLogbook()) return;
    if (!m_browser.openLogbook(key)) return;
    ++m_drawing;
    m_tree->setUpdatesEnabled(false);
    drawDives(item);
    m_tree->setUpdatesEnabled(true);
    --m_drawing;
}

QTreeWidgetItem* frmMain::treeItem(const NodeKey& key) {
    if (QTreeWidgetItem* item = m_treeItems.value(key)) return item;
    if (!key.isDive()) return nullptr;
    const LogbookTree::Node* node = nullptr;
    try {
        node = m_browser.tree().findDive(key);
    } catch (const AppError&) {
        return nullptr;
    }
    if (!node) return nullptr;
    ++m_drawing;
    drawDives(m_treeItems.value(node->parent));
    --m_drawing;
    return m_treeItems.value(key);
}

void frmMain::drawTreeChange(const BrowserPresenter::TreeChange& change) {
    ++m_drawing;
    bool rowsMoved = false;
    QTreeWidgetItem* item = m_treeItems.value(change.key);
    const LogbookTree::Node* node = m_browser.tree().node(change.key);
    switch (change.kind) {
    case BrowserPresenter::TreeChange::Kind::Removed:
        if (item) {
            // The parent becomes the tree's selected node first, then the node
            // goes: the view never looks for another current row among the
            // node's siblings.
            for (QTreeWidgetItem* c = m_tree->currentItem(); c; c = c->parent())
                if (c == item) {
                    m_tree->setCurrentItem(item->parent());
                    break;
                }
            for (int c = 0; c < item->childCount(); ++c) m_treeItems.remove(keyOf(item->child(c)));
            m_treeItems.remove(change.key);
            if (currentNode == item) currentNode = nullptr;
            delete item;  // leaves its parent, with its children
        }
        break;
    case BrowserPresenter::TreeChange::Kind::Relabelled:
        if (item && node) item->setText(0, node->text);
        break;
    case BrowserPresenter::TreeChange::Kind::Opened:
        if (item) {
            m_tree->setUpdatesEnabled(false);
            drawDives(item);
            m_tree->setUpdatesEnabled(true);
        }
        --m_drawing;
        return;
    case BrowserPresenter::TreeChange::Kind::Moved:
        if (item && node) {
            item->setText(0, node->text);
            if (QTreeWidgetItem* logbook = item->parent(); logbook && logbook->indexOfChild(item) != change.position) {
                const bool selected = m_tree->currentItem() == item;
                logbook->takeChild(logbook->indexOfChild(item));
                logbook->insertChild(change.position, item);
                if (selected) m_tree->setCurrentItem(item);
                rowsMoved = true;
            }
        }
        break;
    }
    // The dive list reads its rows from the tree, where a dive has gone or
    // moved: the view lets go of the rows it held. A logbook's new name is not
    // among them. The selection that follows fits the columns when it fills
    // the list again.
    if (change.kind != BrowserPresenter::TreeChange::Kind::Relabelled) {
        m_diveListModel->refill();
        m_diveListFitted = false;
    }
    // The tree lays out its rows now: laid out while it is drawn, it would ask
    // to be drawn a second time.
    if (change.kind == BrowserPresenter::TreeChange::Kind::Removed || rowsMoved) m_tree->doItemsLayout();
    m_calendar->treeRebuilt();
    --m_drawing;
}

void frmMain::drawList(QTreeWidget* list, const std::vector<listPages::Item>& items) {
    list->setUpdatesEnabled(false);
    list->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(items.size()));
    for (const listPages::Item& i : items) {
        auto* row = new QTreeWidgetItem;
        row->setText(0, i.text);
        row->setData(0, kKeyRole, i.key.text());
        row->setIcon(0, logBookIcon(i.icon));
        for (int c = 0; c < i.subItems.size(); ++c) row->setText(c + 1, i.subItems[c]);
        rows << row;
    }
    list->addTopLevelItems(rows);
    listColumns::fitToContents(*list, listColumns::Measured::AllRows);
    list->setUpdatesEnabled(true);
}

void frmMain::refillDiveList() {
    m_diveListModel->refill();
    m_diveListFitted = false;
    fitDiveList();
}

void frmMain::fitDiveList() {
    // Measured only while shown: a hidden list would read rows nobody sees.
    if (m_diveListFitted || !m_diveRecord->isVisible()) return;
    listColumns::fitToContents(*m_diveRecord, listColumns::Measured::RowsInView);
    m_diveListFitted = true;
}

void frmMain::drawSampleTable() {
    m_profileInfo->setUpdatesEnabled(false);
    m_profileInfo->clear();
    QList<QTreeWidgetItem*> rows;
    const auto& samples = m_browser.sampleRows();
    rows.reserve(static_cast<qsizetype>(samples.size()));
    for (const sampleTable::Row& r : samples) {
        auto* row = new QTreeWidgetItem;
        for (int c = 0; c < 6; ++c) row->setText(c, r[static_cast<size_t>(c)]);
        rows << row;
    }
    m_profileInfo->addTopLevelItems(rows);
    // Sized for the longest texts, not by measuring every row.
    m_sampleLongest = sampleTable::longestTexts(samples);
    listColumns::fitSampleTable(*m_profileInfo, m_sampleLongest);
    m_profileInfo->setUpdatesEnabled(true);
}

void frmMain::drawBrowser() {
    ++m_drawing;
    QTreeWidgetItem* selected = treeItem(m_browser.treeSelection());
    if (selected && m_tree->currentItem() != selected) m_tree->setCurrentItem(selected);
    currentNode = m_browser.currentNode() ? treeItem(*m_browser.currentNode()) : nullptr;

    const bool logbooks = m_browser.listShown() == BrowserPresenter::ListShown::Logbooks;
    m_listView->setVisible(logbooks);
    m_diveRecord->setVisible(!logbooks);
    if (m_drawnLogbooks != m_browser.logbookListVersion()) {
        m_drawnLogbooks = m_browser.logbookListVersion();
        drawList(m_listView, m_browser.logbookList());
    }
    if (m_drawnDives != m_browser.diveListVersion()) {
        m_drawnDives = m_browser.diveListVersion();
        refillDiveList();
    }
    if (m_drawnPages != m_browser.pagesVersion()) {
        m_drawnPages = m_browser.pagesVersion();
        m_pageWidgets.draw(m_browser.pages());
    }
    if (m_drawnSamples != m_browser.samplesVersion()) {
        m_drawnSamples = m_browser.samplesVersion();
        drawSampleTable();
    }
    if (m_tabDive->isTabEnabled(7) != m_browser.isProfileTabEnabled())
        m_tabDive->setTabEnabled(7, m_browser.isProfileTabEnabled());
    if (m_tabDive->currentIndex() != m_browser.shownDiveTab()) m_tabDive->setCurrentIndex(m_browser.shownDiveTab());
    m_lastShownTab = m_tabDive->currentIndex();
    // A list filled while it was hidden is fitted when it shows.
    fitDiveList();
    m_calendar->selectionChanged(m_presenter.isEnabled(QStringLiteral("chkCurrentLogbook")));
    // Widgets just shown (a page, a tab bar's scroll buttons) ask to be drawn
    // through posted events, which come after the window's next drawing and
    // would draw them a second time: they join that drawing now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    --m_drawing;
}
void frmMain::mnuDownloadSettings_Click() { MainWindowCommands(commandHooks()).diveComputerSettings(); }
void frmMain::mnuImportDB_Click() { MainWindowCommands(commandHooks()).importDB(); }
void frmMain::mnuPrint_Click() {
    runPrintCommand(this, {[this] { m_browser.storePendingEdits(QStringLiteral("mnuPrint_Click")); }, {}, nullptr});
}
void frmMain::mnuLBRename_Click() {
    if (!m_editing.mnuLBRename_Click() || !currentNode) return;
    QTreeWidgetItem* item = currentNode;
    const NodeKey key = keyOf(item);
    const QString oldText = item->text(0);
    disconnect(m_labelEdit);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // The edit ends when its editor closes: confirmed (also unchanged) or
    // left with Escape. The check runs once the editor has let go of the
    // item, since a stored name rebuilds the tree.
    m_labelEdit = connect(m_tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                          [this, key, oldText](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                              disconnect(m_labelEdit);
                              if (QTreeWidgetItem* node = m_treeItems.value(key))
                                  node->setFlags(node->flags() & ~Qt::ItemIsEditable);
                              if (hint == QAbstractItemDelegate::RevertModelCache) return;
                              const QString newText = editor->property("text").toString();
                              QMetaObject::invokeMethod(
                                  this,
                                  [this, key, oldText, newText] {
                                      if (!m_editing.tvTreeView_AfterLabelEdit(newText)) return;
                                      if (QTreeWidgetItem* node = m_treeItems.value(key)) node->setText(0, oldText);
                                  },
                                  Qt::QueuedConnection);
                          });
    m_tree->editItem(item, 0);
    // The label's line takes what a logbook's name holds.
    for (QLineEdit* line : m_tree->viewport()->findChildren<QLineEdit*>()) line->setMaxLength(LogbookChooser::MAX_NAME);
}
void frmMain::mnuLBDelete_Click() { m_editing.mnuLBDelete_Click(); }
void frmMain::mnuLBStatistics_Click() {
    // The statistics read the stored dives: an edit still pending on the pages goes in first.
    if (!m_browser.storePendingEdits(QStringLiteral("mnuLBStatistics_Click"))) return;
    runStatisticsCommand(this);
}
void frmMain::mnuLBFilter_Click() { toggleFilter(std::nullopt); }
void frmMain::mnuLBModifyDiveTime_Click() { m_editing.mnuLBModifyDiveTime_Click(showModifyDateTime); }
void frmMain::mnuViewProfile_Click() {
    runProfileWindowCommand(this,
                            [this] { return m_browser.storePendingEdits(QStringLiteral("mnuViewProfile_Click")); });
}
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
