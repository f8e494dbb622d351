#pragma once
// What the main window frame shows and allows, without widgets: its menus,
// toolbar and tabs with their states, the status text of the filter, the pick
// lists, the display control for the configured model, the layout in twips and
// the closing question. frmMain draws this and forwards input to it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class MainFramePresenter {
public:
    // One entry of the menu bar (or of the hidden pop-up menu), in order.
    struct MenuItem {
        QString name;
        QString parent;    // empty for a menu of the bar
        int textNumber;    // 0: no text of its own
        QString shortcut;  // portable key sequence text, empty for none
        bool visibleAtLoad;
        bool enabledAtLoad;
        bool separatorBefore;   // a separator stands just before this item
        bool separatorVisible;  // ... and it is shown
    };
    struct ToolButton {
        QString key;
        int toolTipNumber;
        bool checkable;  // FILTER stays down while a filter is on
    };
    struct HelpEntry {
        QString key;
        int textNumber;
        int16_t language;
    };
    struct Tab {
        int textNumber;
        QString page;  // the control the tab holds
    };
    struct PickItem {
        int textNumber;
        int data;  // the value stored in the dive row
    };

    static const std::vector<MenuItem>& menuItems();
    static const std::vector<ToolButton>& toolButtons();
    static const std::vector<HelpEntry>& helpEntries();
    static const std::vector<Tab>& leftTabs();
    static const std::vector<Tab>& diveTabs();
    // Texts 1150..1155, 1100..1112 (data 0..12), 1180..1182.
    static std::vector<PickItem> weatherList();
    static std::vector<PickItem> activityList();
    static std::vector<PickItem> wetsuitList();
    // False only for the import item, which never becomes available.
    static bool isMenuAvailable(const QString& name);
    // Status panel INFO_PANEL: "Dive filter: Enabled" / "Dive filter: Disabled".
    static QString infoPanelText(bool filterOn);
    // The tool tip of a toolbar button from its text, which is a menu caption:
    // a tool tip underlines nothing, so the access-key marks go ("&Download
    // Data" shows "Download Data") and a doubled "&&" shows one "&".
    static QString toolTipText(const QString& caption);

    // Window size at load, twips.
    static constexpr int kWindowWidth = 11550;
    static int windowHeight(int tabStripHeight) { return 2 * tabStripHeight + 7700; }

    MainFramePresenter();

    // Menu items and toolbar buttons by name or key.
    bool isEnabled(const QString& nameOrKey) const { return m_enabled.value(nameOrKey, true); }
    bool isVisible(const QString& nameOrKey) const { return m_visible.value(nameOrKey, true); }
    void setEnabled(const QString& nameOrKey, bool enabled);

    // Tab visibility: the list and calendar while no dive is selected, the six
    // dive pages while one is; the left profile tab only with the Profile tab current.
    bool isDiveTabVisible(int tab) const { return (tab <= 1) != m_hasDive; }
    bool isLeftTabVisible(int tab) const { return tab == 0 || m_currentTab == 7 || m_showingDisplayTab; }
    int currentTab() const { return m_currentTab; }
    void showDiveTabs(bool hasDive) {
        m_hasDive = hasDive;
        notify();
    }
    void setCurrentTab(int tab) {
        m_currentTab = tab;
        notify();
    }
    // While the display control is created, the left profile tab is shown and current.
    void setShowingDisplayTab(bool on) {
        m_showingDisplayTab = on;
        notify();
    }

    // The title is drawn twice, the second copy as its shadow.
    QString title() const { return m_title; }
    void setTitle(const QString& title) {
        m_title = title;
        notify();
    }

    bool isFilterOn() const { return m_filterOn; }
    void setFilterOn(bool on) {
        m_filterOn = on;
        notify();
    }

    // Closing. The question is asked only when the user closes the window; the
    // Exit command asks it itself and then closes without a second question.
    enum class CloseReason { User, Code };
    bool asksBeforeClosing(CloseReason reason) const { return reason == CloseReason::User && !m_unloading; }
    // True once a close went ahead: every later close of this window is silent.
    bool isUnloading() const { return m_unloading; }
    void closeGoesAhead() { m_unloading = true; }

    std::function<void()> changed;  // told after any state change a window draws

private:
    void notify() {
        if (changed) changed();
    }

    QHash<QString, bool> m_enabled;
    QHash<QString, bool> m_visible;
    int m_currentTab = 0;
    bool m_hasDive = false;
    bool m_showingDisplayTab = false;
    bool m_filterOn = false;
    bool m_unloading = false;
    QString m_title;
};
