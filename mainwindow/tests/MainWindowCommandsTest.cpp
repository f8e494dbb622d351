// The main window's commands and the filter switch without windows: what each
// needs first, the order of its steps, and that a failed store of the diver's
// typing stops the command.
#include "commands/MainWindowCommands.h"
#include "filter/FilterToggle.h"
#include "frame/MainFramePresenter.h"
#include "model/Settings.h"
#include "platform/ScriptedDesktopService.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records the steps the commands take, in order.
struct Recorder {
    QStringList steps;
    // Both answers are read through the captured this at the moment a hook runs, so a test can set
    // them before or after it calls hooks().
    bool storeOk = true;
    bool imported = false;

    // Each hook appends to steps through this, so the recorder must stay in place for as long as
    // commands built from these hooks are used; a copy of the recorder would not receive their
    // steps.
    MainWindowCommandHooks hooks() {
        MainWindowCommandHooks h;
        // The routine name becomes part of the step, so a test sees not just that a store was
        // asked for but which command asked for it, as in "store mnuExit_Click".
        h.storePendingEdits = [this](const QString& routine) {
            steps << QStringLiteral("store ") + routine;
            return storeOk;
        };
        h.showImport = [this] {
            // The step is noted before the answer is given, so an import that ends without
            // importing still shows up as "import".
            steps << QStringLiteral("import");
            return imported;
        };
        h.showPreferences = [this] { steps << QStringLiteral("preferences"); };
        h.showAbout = [this] { steps << QStringLiteral("about"); };
        h.showDiveComputerSettings = [this] { steps << QStringLiteral("dc settings"); };
        h.rebuildTree = [this] { steps << QStringLiteral("rebuild"); };
        h.closeWindow = [this] { steps << QStringLiteral("close"); };
        return h;
    }
};

TEST(MainWindowCommandsTest, ExitAsksThenStoresThenCloses) {
    TestEnvironment env;
    // The language is stored before the command runs because the question is compared with literal
    // English text further down.
    env.store(QStringLiteral("Language"), QStringLiteral("0"));
    struct Case {
        MsgResult answer;
        bool storeOk;
        QStringList steps;
        bool closes;
    };
    // The first row has a store that would succeed, so its empty step list can come from the
    // answer No alone. The second row answers Yes and still must not reach "close", because the
    // store reports false.
    const Case cases[] = {
        {MsgResult::No, true, {}, false},
        {MsgResult::Yes, false, {"store mnuExit_Click"}, false},  // the typing could not be stored: stay open
        {MsgResult::Yes, true, {"store mnuExit_Click", "close"}, true},
    };
    for (const Case& c : cases) {
        ScriptedMessageService boxes;
        boxes.queueAnswer(c.answer);
        Recorder r;
        r.storeOk = c.storeOk;
        EXPECT_EQ(MainWindowCommands(r.hooks()).exit(), c.closes);
        EXPECT_EQ(r.steps, c.steps);
        // One box in each case also means that a failed store brings no further message from the
        // command itself. The assertion ends the test before shown()[0] is read from an empty
        // list.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Do you really want to exit the application?"));
        EXPECT_EQ(boxes.shown()[0].style, MsgStyle::YesNo + MsgStyle::Question);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Confirm"));
    }
}

TEST(MainWindowCommandsTest, ImportStoresFirstAndRebuildsOnlyAfterAnImport) {
    struct Case {
        bool storeOk, imported;
        QStringList steps;
    };
    // Importing is set to succeed in the first row although the store fails, so a command that
    // ignored the store's answer would show up with "import" and "rebuild" as extra steps.
    const Case cases[] = {
        {false, true, {"store mnuImportDB_Click"}},
        {true, false, {"store mnuImportDB_Click", "import"}},
        {true, true, {"store mnuImportDB_Click", "import", "rebuild"}},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.storeOk = c.storeOk;
        r.imported = c.imported;
        MainWindowCommands(r.hooks()).importDB();
        EXPECT_EQ(r.steps, c.steps);
    }
}

TEST(MainWindowCommandsTest, WindowsOpenWithoutStoring) {
    Recorder r;
    MainWindowCommands commands(r.hooks());
    commands.preferences();
    commands.about();
    commands.diveComputerSettings();
    // The whole list is compared, so a store step slipped in anywhere fails the test. The outer
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(r.steps, (QStringList{"preferences", "about", "dc settings"}));
    // A window that does not exist: nothing happens, nothing is stored.
    MainWindowCommands none{MainWindowCommandHooks{}};
    // With no hook set at all, the store hook is missing as well as the import window, so
    // importDB() has to cope with both.
    none.importDB();
    none.about();
}

TEST(MainWindowCommandsTest, HelpLanguagesOfTheDropDown) {
    const std::pair<const char*, int> keys[] = {{"HELP_E", 0}, {"HELP_F", 1}, {"HELP_D", 2},
                                                {"HELP_I", 3}, {"HELP_P", 4}, {"HELP_S", 5}};
    for (const auto& [key, language] : keys)
        EXPECT_EQ(MainWindowCommands::helpLanguage(QLatin1String(key)), language) << key;
    // A key has to match whole and in its case: HELP without a language letter and the lower-case
    // help_e both give no language.
    EXPECT_FALSE(MainWindowCommands::helpLanguage(QStringLiteral("HELP")));
    EXPECT_FALSE(MainWindowCommands::helpLanguage(QStringLiteral("help_e")));
}

TEST(MainWindowCommandsTest, WebPagesARefusingBrowserCannotOpenAreNamed) {
    TestEnvironment env;
    ScriptedDesktopService desktop;
    ScriptedMessageService boxes;
    // One refusal is queued for each of the two pages opened below.
    desktop.queueResult(false);
    desktop.queueResult(false);
    Recorder r;
    MainWindowCommands commands(r.hooks());
    commands.upgradePage();
    commands.supportPage();
    // The service lists an address even when opening it was refused, which lets the messages be
    // compared with exactly what was tried.
    EXPECT_EQ(desktop.opened(), (QStringList{"https://www.vumo.example/download_computers.php?region=ALL",
                                             "https://www.vumo.example/support?version=240"}));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[0].text.contains(desktop.opened()[0]));
    EXPECT_TRUE(boxes.shown()[1].text.contains(desktop.opened()[1]));
    // Opening a web page neither stores the typing nor takes any other recorded step.
    EXPECT_TRUE(r.steps.empty());
}

// The filter switch: the toolbar's button (already flipped) or the menu.
TEST(FilterToggleTest, OnOffCancelAndAFailedStore) {
    TestEnvironment env;
    const QString unfiltered = Settings::instance().unfilteredQuery();
    const QString filter =
        QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND DECO_FLAG = 0  ORDER BY [DATETIME] DESC");
    struct Case {
        const char* name;
        bool wasOn;
        // The state the toolbar button has already flipped to, or nullopt for the menu, where the
        // new state has to come from the opposite of wasOn.
        std::optional<bool> button;
        bool storeOk, dialogOk;
        QStringList steps;
        bool onAfter;
        // Whether the settings hold the unfiltered query afterwards; in each row this is the
        // opposite of onAfter, so the frame and the settings must end up agreeing.
        bool unfilteredAfter;
    };
    // Switching on goes through store, dialog and apply; switching off skips the dialog, so
    // dialogOk plays no part there. In "toolbar on, store fails" the button is already down, yet
    // the steps end at "store" and the filter is off afterwards.
    const Case cases[] = {
        {"toolbar on, OK", false, true, true, true, {"store", "dialog", "apply"}, true, false},
        {"menu on, OK", false, std::nullopt, true, true, {"store", "dialog", "apply"}, true, false},
        {"toolbar on, Cancel", false, true, true, false, {"store", "dialog"}, false, true},
        {"toolbar off", true, false, true, true, {"store", "apply"}, false, true},
        {"menu while on switches off", true, std::nullopt, true, true, {"store", "apply"}, false, true},
        {"toolbar on, store fails", false, true, false, true, {"store"}, false, true},
        {"toolbar off, store fails", true, false, false, true, {"store"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainFramePresenter frame;
        // The frame and the settings are set to the same state before the switch, since both are
        // checked after it.
        frame.setFilterOn(c.wasOn);
        Settings::instance().setCurrentFilter(c.wasOn ? filter : unfiltered);
        QStringList steps;
        FilterToggleHooks hooks;
        hooks.storePendingEdits = [&] {
            steps << QStringLiteral("store");
            return c.storeOk;
        };
        hooks.showFilterDialog = [&] {
            steps << QStringLiteral("dialog");
            if (c.dialogOk) Settings::instance().setCurrentFilter(filter);
            return c.dialogOk;
        };
        hooks.applyFilter = [&] { steps << QStringLiteral("apply"); };
        int drawn = 0;
        // Connected after setFilterOn(), so that preparing the case cannot add to the count.
        frame.changed = [&] { ++drawn; };
        EXPECT_EQ(filterToggle::toggle(frame, c.button, hooks), c.onAfter);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(frame.isFilterOn(), c.onAfter);
        EXPECT_EQ(Settings::instance().currentFilter() == unfiltered, c.unfilteredAfter);
        EXPECT_EQ(Settings::instance().isFilterOn(), !c.unfilteredAfter);
        // The button is drawn again in every case, so a flipped button shows the filter state.
        EXPECT_GE(drawn, 1);
    }
}

TEST(FilterToggleTest, TankControlsByModelCode) {
    // Codes are matched as whole numbers, not as bit flags: 3 is 1 + 2, and both of those give
    // false, yet 3 itself gives no answer. No answer is distinct from false.
    const std::pair<int, std::optional<bool>> cases[] = {
        {1, false}, {2, false}, {4, false},        {32, false},       {64, false},         {128, false},
        {8, true},  {16, true}, {0, std::nullopt}, {3, std::nullopt}, {255, std::nullopt},
    };
    for (const auto& [code, tanks] : cases) EXPECT_EQ(filterToggle::tankControlsFor(code), tanks) << code;
}

}  // namespace
