/*
 * Holds the fixed tables the main window is built from and sets up the state that changes later.
 * Captions are given as text numbers, and names and keys tie the tables to the window's actions.
 * The constructor copies the load-time flags of the menu table into two lookup maps; setEnabled()
 * then changes an entry and tells the window to redraw through the changed callback.
 */
#include "frame/MainFramePresenter.h"

#include "texts/Texts.h"

namespace {
using M = MainFramePresenter::MenuItem;
}

// The order is the order on screen, and a parent must stand before its children: the window builds
// the menus in one pass and looks the parent up by name. Names must also match the window's
// command table, odd spellings such as munHelpSupport included.
const std::vector<MainFramePresenter::MenuItem>& MainFramePresenter::menuItems() {
    // name, parent, text, shortcut, visible, enabled, separator before, separator shown
    static const std::vector<MenuItem> items{
        M{"mnuFile", "", 1321, "", true, true, false, false},
        M{"mnuImportDB", "mnuFile", 2200, "", false, false, false, false},
        M{"mnuPrint", "mnuFile", 1303, "Ctrl+P", true, true, true, false},
        M{"mnuViewPreference", "mnuFile", 1314, "", true, true, false, false},
        M{"mnuExit", "mnuFile", 1307, "Ctrl+X", true, true, true, true},
        M{"mnuLB", "", 1300, "", true, true, false, false},
        M{"mnuLBRename", "mnuLB", 1301, "Ctrl+R", true, true, false, false},
        M{"mnuLBDelete", "mnuLB", 1302, "Ctrl+D", true, false, false, false},
        M{"mnuLBStatistics", "mnuLB", 1304, "", true, true, true, true},
        M{"mnuLBFilter", "mnuLB", 1305, "", true, true, false, false},
        M{"mnuLBModifyDiveTime", "mnuLB", 1306, "", true, true, false, false},
        M{"mnuDownload", "", 1308, "", true, true, false, false},
        M{"mnuDownloadDCPC", "mnuDownload", 1309, "", true, true, false, false},
        M{"mnuDownloadSettings", "mnuDownload", 1310, "", false, true, true, false},
        M{"mnuView", "", 1311, "", true, true, false, false},
        M{"mnuViewProfile", "mnuView", 1312, "Ctrl+G", true, true, false, false},
        M{"mnuViewSimulator", "mnuView", 1313, "Ctrl+S", true, true, false, false},
        M{"mnuHelp", "", 1315, "", true, true, false, false},
        M{"mnuHelpContents", "mnuHelp", 1316, "", true, true, false, false},
        M{"mnuHelpSearchForHelpOn", "mnuHelp", 1317, "", true, true, false, false},
        M{"mnuHelpUpgrade", "mnuHelp", 1324, "", true, true, true, true},
        M{"munHelpSupport", "mnuHelp", 1325, "", true, true, false, false},
        M{"mnuHelpAbout", "mnuHelp", 1318, "", true, true, true, true},
        M{"mnuPopupImage", "", 0, "", false, true, false, false},
        M{"mnuPopupDeleteImage", "mnuPopupImage", 1320, "", true, true, false, false},
    };
    return items;
}

const std::vector<MainFramePresenter::ToolButton>& MainFramePresenter::toolButtons() {
    static const std::vector<ToolButton> buttons{
        {"DOWNLOAD", 1309, false}, {"SETTINGS", 1314, false}, {"FILTER", 1305, true},     {"PRINT", 1303, false},
        {"PREVIEW", 1319, false},  {"PROFILE", 1312, false},  {"SIMULATOR", 1313, false}, {"HELP", 1315, false},
    };
    return buttons;
}

const std::vector<MainFramePresenter::HelpEntry>& MainFramePresenter::helpEntries() {
    static const std::vector<HelpEntry> entries{
        {"HELP_E", 2067, 0}, {"HELP_F", 2068, 1}, {"HELP_D", 2069, 2},
        {"HELP_I", 2070, 3}, {"HELP_P", 2071, 4}, {"HELP_S", 2072, 5},
    };
    return entries;
}

const std::vector<MainFramePresenter::Tab>& MainFramePresenter::leftTabs() {
    static const std::vector<Tab> tabs{{1322, "tvTreeView"}, {1323, "DiveComputerDisplay1"}};
    return tabs;
}

// Positions matter: isDiveTabVisible() treats 0 and 1 as the pages shown without a dive and the
// rest as dive pages, and 7 is the tab that brings the left profile tab into view.
const std::vector<MainFramePresenter::Tab>& MainFramePresenter::diveTabs() {
    static const std::vector<Tab> tabs{
        {1400, "lvListView"},         {1407, "MonthView1"},       {1402, "frameGeneralInfo"}, {1403, "frameSettings"},
        {1404, "frameTechnicalInfo"}, {1405, "frameProfileInfo"}, {1406, "frameNotes"},       {1453, "DiveGraph1"},
    };
    return tabs;
}

namespace {
// The numbers are consecutive and the data counts from 0: run(1150, 1155) gives 1150 with 0 up to
// 1155 with 5. As the data is what a dive row stores, a text added in the middle would shift the
// meaning of rows already stored.
std::vector<MainFramePresenter::PickItem> run(int first, int last) {
    std::vector<MainFramePresenter::PickItem> items;
    for (int n = first; n <= last; ++n) items.push_back({n, n - first});
    return items;
}
}  // namespace

std::vector<MainFramePresenter::PickItem> MainFramePresenter::weatherList() { return run(1150, 1155); }
std::vector<MainFramePresenter::PickItem> MainFramePresenter::activityList() { return run(1100, 1112); }
std::vector<MainFramePresenter::PickItem> MainFramePresenter::wetsuitList() { return run(1180, 1182); }

bool MainFramePresenter::isMenuAvailable(const QString& name) { return name != QLatin1String("mnuImportDB"); }

QString MainFramePresenter::toolTipText(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    // "A&&B" gives "A&B" and "&Print" gives "Print"; a single mark at the very end is dropped too.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            text += caption[i];
            continue;
        }
        // "&&" is a literal ampersand; a single mark is dropped.
        if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            text += QLatin1Char('&');
            ++i;
        }
    }
    return text;
}

QString MainFramePresenter::infoPanelText(bool filterOn) {
    return getString(1055) + QStringLiteral(": ") + getString(filterOn ? 1056 : 1057);
}

MainFramePresenter::MainFramePresenter() {
    // Toolbar keys get no entry here, so isEnabled() answers true for them until setEnabled() is
    // called.
    for (const MenuItem& m : menuItems()) {
        m_visible.insert(m.name, m.visibleAtLoad);
        m_enabled.insert(m.name, m.enabledAtLoad && isMenuAvailable(m.name));
    }
}

void MainFramePresenter::setEnabled(const QString& nameOrKey, bool enabled) {
    // Stored before notify(), because the redraw reads the map. A name not seen before is simply
    // added.
    m_enabled.insert(nameOrKey, enabled);
    notify();
}
