// The selection of tree nodes and the tab dispatch, driven without a window.

#include "BrowserTestSupport.h"
#include "browser/BrowserPresenter.h"
#include "browser/GeneralDate.h"
#include "platform/LogbookFaults.h"
#include "platform/ScriptedMessageService.h"
#include "platform/WithoutRights.h"
#include "store/DBVersion.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Two groups of sixteen characters; the sample table shows them as two rows, which TabClicks
// counts.
const QString kSamples = QStringLiteral("0010000000000000") + QStringLiteral("0020000000010000");

// A logbook with four dives on four successive days, already loaded into a presenter. The order of
// the members matters: the database fixture comes first and the frame before the browser, which is
// built on a reference to it, and destruction runs the other way round. The tests reach the same
// database past the presenter through fx, which is how they play another program.
struct Browser {
    LogbookFixture fx;
    ScriptedMessageService boxes;
    MainFramePresenter frame;
    BrowserPresenter browser{frame};
    int64_t book = 0, a = 0, b = 0, bare = 0, session = 0;
    std::vector<DivePtr> profiles;

    Browser() {
        configure(fx, 32);
        book = fx.addLogbook(QStringLiteral("Elba"), 32);
        a = fx.addDive(book, QStringLiteral("2009-07-14 10:30:00"), kSamples,
                       {{QStringLiteral("DIVER"), QStringLiteral("Anna")}});
        b = fx.addDive(book, QStringLiteral("2009-07-15 11:00:00"), kSamples, {{QStringLiteral("DIVE_MODE"), 1}});
        // The dive without samples; the profile tab and the PROFILE command depend on this
        // difference.
        bare = fx.addDive(book, QStringLiteral("2009-07-16 12:00:00"), QString());
        // DIVE_MODE 2 makes this the free dive, and its samples are laid out differently, in
        // twelve characters.
        session = fx.addDive(book, QStringLiteral("2009-07-17 13:00:00"), QStringLiteral("010000100001"),
                             {{QStringLiteral("DIVE_MODE"), 2}});
        // The cursor must know its database before loadTreeView reads from it. The callback below
        // is also set first, so that profiles records each dive handed over from the start.
        browser.cursor().setDatabaseName(Settings::instance().databaseName());
        browser.setProfileDive = [this](DivePtr d) { profiles.push_back(d); };
        browser.loadTreeView(32, QString());
    }
    NodeKey dive(int64_t id) const { return NodeKey::dive(static_cast<int32_t>(id)); }
    NodeKey logbook() const { return NodeKey::logbook(static_cast<int32_t>(book)); }
    NodeKey root() const { return browser.tree().root().key; }
    bool shows(int tab) const { return frame.isDiveTabVisible(tab); }
};
}  // namespace

// With no logbook in the database the load still ends in a full selection: the root is current,
// both current ids are -1, both lists are empty, and no box appears, since an empty database is no
// error.
TEST(BrowserPresenter, EmptyLogbookSelectsTheRoot) {
    LogbookFixture fx;
    configure(fx, 32);
    ScriptedMessageService boxes;
    MainFramePresenter frame;
    BrowserPresenter browser(frame);
    browser.cursor().setDatabaseName(Settings::instance().databaseName());
    browser.loadTreeView(32, QString());
    EXPECT_TRUE(browser.tree().logbookKeys().isEmpty()) << "the root alone";
    EXPECT_EQ(frame.title(), QLatin1Char(' ') + getString(3008) + QStringLiteral(": Tarsel/Mirel"));
    EXPECT_TRUE(browser.logbookList().empty());
    EXPECT_TRUE(browser.diveList().empty());
    EXPECT_EQ(Settings::instance().currentLogbookID(), -1);
    EXPECT_EQ(Settings::instance().currentDiveID(), -1);
    EXPECT_EQ(browser.currentNode(), browser.tree().root().key);
    EXPECT_TRUE(boxes.shown().empty());
}

// Walks one presenter through logbook, dive, dive and root, and checks everything a selection
// sets. The rows depend on their order: each starts from the state the row before left, so moving
// one changes the tabs expected after it.
TEST(BrowserPresenter, SelectionTable) {
    Browser t;
    Settings& s = Settings::instance();
    struct Step {
        NodeKey key;
        int logbook, diveId;
        QString title;
        bool hasDive;
        int tab;
        bool profile, rename, del, currentLogbook;
    };
    const QString lb = QLatin1Char(' ') + getString(3009) + QStringLiteral(": Elba");
    const QString dc = QLatin1Char(' ') + getString(3008) + QStringLiteral(": Tarsel/Mirel");
    auto diveTitle = [](const char* iso) {
        return QLatin1Char(' ') + getString(1000) + QStringLiteral(": ") + generalDate::text(QLatin1String(iso));
    };
    const int book = static_cast<int>(t.book);
    // The columns follow the members of Step. The tab goes from 0 on the logbook to 2 on the first
    // dive, stays at the 4 chosen by hand for the second, and falls back to 0 on the root.
    const std::vector<Step> steps{
        {t.logbook(), book, -1, lb, false, 0, false, true, true, true},
        {t.dive(t.a), book, static_cast<int>(t.a), diveTitle("2009-07-14 10:30:00"), true, 2, true, false, true, true},
        {t.dive(t.b), book, static_cast<int>(t.b), diveTitle("2009-07-15 11:00:00"), true, 4, true, false, true, true},
        {t.root(), -1, -1, dc, false, 0, false, false, false, false},
    };
    int k = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(k++);
        // Done while the first dive is still selected. Without it the second dive would open on
        // tab 2, and the test could not tell a kept tab from the default one.
        if (step.key == t.dive(t.b)) t.browser.changeCurrentTab(4);  // the tab is kept from dive to dive
        ASSERT_TRUE(t.browser.tvTreeview_nodeClic(step.key, false));
        EXPECT_EQ(s.currentLogbookID(), step.logbook);
        EXPECT_EQ(s.currentDiveID(), step.diveId);
        EXPECT_EQ(t.frame.title(), step.title);
        // Tabs 2 to 7 show exactly when a dive is selected and tabs 0 and 1 exactly when none is.
        // For a dive, tab 0 gives false and must not equal true, so it is hidden; tab 2 gives true
        // and is shown.
        for (int tab = 0; tab < 8; ++tab) EXPECT_EQ(t.shows(tab), (tab >= 2) == step.hasDive) << tab;
        EXPECT_EQ(t.browser.currentTab(), step.tab);
        EXPECT_EQ(t.browser.shownDiveTab(), step.tab);
        EXPECT_EQ(t.browser.commandState("PROFILE"), step.profile);
        EXPECT_EQ(t.browser.commandState("PREVIEW"), step.profile);
        EXPECT_EQ(t.browser.commandState("mnuLBRename"), step.rename);
        EXPECT_EQ(t.browser.commandState("mnuLBDelete"), step.del);
        EXPECT_EQ(t.browser.commandState("chkCurrentLogbook"), step.currentLogbook);
        EXPECT_EQ(t.frame.isEnabled("mnuLBDelete"), step.del);
        EXPECT_EQ(t.browser.currentNode(), step.key);
    }
    EXPECT_EQ(t.browser.listShown(), BrowserPresenter::ListShown::Logbooks);
    EXPECT_EQ(t.browser.currentDive()->diveID(), t.b) << "the last dive stays loaded while the root is selected";
    EXPECT_TRUE(t.boxes.shown().empty());
}

// commandState says what the selection allows, the frame's isEnabled what the user can press. The
// second also needs the window behind the command, so PROFILE and SIMULATOR are allowed but
// disabled here, while PREVIEW does not wait for such a window.
TEST(BrowserPresenter, CommandsOfMissingWindowsStayDisabled) {
    Browser t;
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
    EXPECT_TRUE(t.browser.commandState("PROFILE"));
    EXPECT_TRUE(t.browser.commandState("SIMULATOR"));
    EXPECT_FALSE(t.frame.isEnabled("PROFILE"));
    EXPECT_FALSE(t.frame.isEnabled("SIMULATOR"));
    EXPECT_FALSE(t.frame.isEnabled("tblProfile.SIMULATOR"));
    EXPECT_TRUE(t.frame.isEnabled("PREVIEW"));
    // The flags are followed by another selection before the frame is checked, because it is the
    // selection that carries the command states to the frame.
    t.browser.availability.profileWindow = true;
    t.browser.availability.planner = true;
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.b), false));
    EXPECT_TRUE(t.frame.isEnabled("PROFILE"));
    EXPECT_TRUE(t.frame.isEnabled("SIMULATOR"));
}

TEST(BrowserPresenter, SameNodeTwiceDoesNothingUnlessForced) {
    Browser t;
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
    t.browser.changeCurrentTab(3);
    const int before = t.browser.pagesVersion();
    // Changed past the presenter, so that the page text tells whether the dive was read again: P0
    // is the old value and P2 the new one. The plain click must leave both the text and
    // pagesVersion alone; the forced one must read the row.
    t.fx.exec(QStringLiteral("UPDATE DIVE SET ALTITUDE_FLAG = 2 WHERE DIVE_ID = %1").arg(t.a));
    EXPECT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
    EXPECT_EQ(t.browser.pagesVersion(), before);
    EXPECT_EQ(t.browser.pages().control("lblProgram").text, QStringLiteral("P0"));
    EXPECT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), true));
    EXPECT_EQ(t.browser.pages().control("lblProgram").text, QStringLiteral("P2"))
        << "a forced selection refreshes the page";
}

// Tab 7 needs samples. Going from a dive that has them to one that has none cannot keep the tab,
// so the selection falls back to tab 6 and hides the left tab that came with the profile.
// SIMULATOR stays allowed, because planning does not need the recorded samples.
TEST(BrowserPresenter, DiveWithoutSamplesOnTheProfileTabGoesToNotes) {
    Browser t;
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
    t.browser.changeCurrentTab(7);
    EXPECT_EQ(t.browser.currentTab(), 7);
    EXPECT_TRUE(t.frame.isLeftTabVisible(1));
    // Opening the tab hands the dive over once. The count is checked again at the end, where it
    // must still be 1.
    ASSERT_EQ(t.profiles.size(), 1u);
    EXPECT_EQ(t.profiles[0]->diveID(), t.a);
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.bare), false));
    EXPECT_FALSE(t.browser.isProfileTabEnabled());
    EXPECT_EQ(t.browser.currentTab(), 6);
    EXPECT_FALSE(t.frame.isLeftTabVisible(1));
    EXPECT_FALSE(t.browser.commandState("PROFILE"));
    EXPECT_FALSE(t.browser.commandState("PREVIEW"));
    EXPECT_TRUE(t.browser.commandState("SIMULATOR"));
    EXPECT_EQ(t.profiles.size(), 1u) << "the profile page is not given the dive without samples";
}

// This dive has samples, and the dive without samples keeps SIMULATOR in the test above, so the
// dive's mode alone is what disables it here. The check of isFreeDive comes first, to show that
// the fixture gave the mode intended.
TEST(BrowserPresenter, FreeDiveDisablesBothSimulatorButtons) {
    Browser t;
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.session), false));
    ASSERT_TRUE(t.browser.currentDive()->isFreeDive());
    EXPECT_FALSE(t.browser.commandState("SIMULATOR"));
    EXPECT_FALSE(t.browser.commandState("tblProfile.SIMULATOR"));
    EXPECT_FALSE(t.browser.commandState("PROFILE")) << "kept as the logbook's selection left it";
}

// The arguments are the tab left and the tab clicked. Between tabs 0 and 1 currentTab stays 0 and
// shownDiveTab alone follows the click; among a dive's tabs currentTab follows too.
TEST(BrowserPresenter, TabClicks) {
    Browser t;
    t.browser.tabDive_Click(0, 1);
    EXPECT_EQ(t.browser.currentTab(), 0) << "from the list to the calendar the current tab stays 0";
    EXPECT_EQ(t.browser.shownDiveTab(), 1);
    t.browser.tabDive_Click(1, 0);
    EXPECT_EQ(t.browser.currentTab(), 0);
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
    t.browser.tabDive_Click(2, 5);
    EXPECT_EQ(t.browser.currentTab(), 5);
    EXPECT_EQ(t.browser.sampleRows().size(), 2u);
    // The bound row moving while the sample table shows refills it.
    const int filled = t.browser.samplesVersion();
    // Moves the bound row without a click on a node. The version must rise by exactly one: no rise
    // would leave the old dive's samples on show, and two would mean that the table was filled
    // twice.
    t.browser.cursor().findDive(static_cast<int32_t>(t.b));
    EXPECT_EQ(t.browser.samplesVersion(), filled + 1);
}

// An edit belongs to the row that was current when it was typed. Selecting another node stores it
// first and moves afterwards; the other way round, the text would land in the newly selected dive.
// Both rows are read back, the first for the new name and the second for its untouched NULL.
TEST(BrowserPresenter, PendingEditIsStoredOnNodeChangeAndNeverReachesAnotherRow) {
    Browser t;
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
    t.browser.cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.b), false));
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(t.a)),
              QStringLiteral("Bruno"));
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(t.b)),
              QStringLiteral("NULL"));
    // ... and on a rebuild of the tree.
    t.browser.cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Carla"));
    // A rebuild reads the rows again and would lose what is still pending, so it stores first as a
    // change of node does. The second dive is the current one by now and takes this edit.
    t.browser.reloadTreeView(QString());
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(t.b)),
              QStringLiteral("Carla"));
    EXPECT_TRUE(t.boxes.shown().empty());
}

// A store that fails must stop the selection before anything has changed: the current id, node and
// dive, the pending edit and the database are all compared with what they were.
TEST(BrowserPresenter, FailedStoreChangesNothingAndKeepsTheEdit) {
    Browser t;
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
    t.browser.cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
    // Taken before the lock and compared after the rollback, so that the lock itself plays no part
    // in the comparison.
    const QStringList before = t.fx.snapshot();
    t.fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));  // another program holds the file
    EXPECT_FALSE(t.browser.tvTreeview_nodeClic(t.dive(t.b), false));
    t.fx.exec(QStringLiteral("ROLLBACK"));
    // No answer was queued for this box, and the outcome is that of No: the edit is kept and the
    // selection stays.
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const MessageRequest& box = t.boxes.shown()[0];
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("[frmMain.tvTreeview_nodeClic] "))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("\n[3045]")));
    EXPECT_EQ(box.style, MsgStyle::YesNo + MsgStyle::Critical + MsgStyle::DefaultButton2);
    EXPECT_EQ(box.title, getString(1005));
    EXPECT_EQ(Settings::instance().currentDiveID(), t.a);
    EXPECT_EQ(t.browser.currentNode(), t.dive(t.a));
    EXPECT_EQ(t.browser.currentDive()->diveID(), t.a);
    EXPECT_TRUE(t.browser.cursor().hasPendingEdit(static_cast<int32_t>(t.a)));
    EXPECT_EQ(t.fx.snapshot(), before);
    // Clicking again retries, now with success.
    EXPECT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.b), false));
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(t.a)),
              QStringLiteral("Bruno"));
}

// The tree was built before this dive existed. Reloading with its id must read it in and bring it
// into view, which is not the same as selecting it: nodeInView changes while currentNode stays on
// the root until the click.
TEST(BrowserPresenter, DiveStoredAfterTheBuildIsSelectedWithoutABox) {
    Browser t;
    // Stored by another part of the program (a download, the planner) after the tree was built.
    Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
    RowWriter w = db.addNew(QStringLiteral("DIVE"));
    w.setField(QStringLiteral("FILE_ID"), static_cast<qlonglong>(t.book));
    w.setField(QStringLiteral("DATETIME"), QStringLiteral("2009-08-01 09:00:00"));
    w.setField(QStringLiteral("SAMPLE"), kSamples);
    w.setField(QStringLiteral("IS_SIMUL"), true);
    const int64_t id = w.update();
    // The connection is closed before the reload, so that the tree reads a finished row with no
    // other user of the file.
    db.close();
    t.browser.reloadTreeView(QString::number(id));
    const LogbookTree::Node* node = t.browser.tree().node(t.dive(id));
    ASSERT_NE(node, nullptr) << "the dive in view has its node";
    // Image 11 marks a simulated dive, which comes from the IS_SIMUL set above.
    EXPECT_EQ(node->image, 11);
    EXPECT_EQ(t.browser.tree().nodeInView(), t.dive(id));
    EXPECT_EQ(t.browser.currentNode(), t.root()) << "the root stays the selected node";
    EXPECT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(id), false));
    EXPECT_EQ(Settings::instance().currentDiveID(), id);
    EXPECT_TRUE(t.boxes.shown().empty());
}

// The tree still has a node for a row that is gone. The click must fail, take that node out and
// leave the first dive shown in all places at once: settings, current dive, current node and
// cursor.
TEST(BrowserPresenter, DiveDeletedBehindTheWindow) {
    Browser t;
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
    t.fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(t.b));
    EXPECT_FALSE(t.browser.tvTreeview_nodeClic(t.dive(t.b), false));
    EXPECT_EQ(Settings::instance().currentDiveID(), t.a);
    EXPECT_EQ(t.browser.currentDive()->diveID(), t.a);
    EXPECT_EQ(t.browser.currentNode(), t.dive(t.a));
    EXPECT_EQ(t.browser.tree().node(t.dive(t.b)), nullptr) << "its node left the tree";
    // Three of the four dives are left. The deleted one was alone on its day, so the day
    // disappears from the counts and does not stay with a zero.
    EXPECT_EQ(t.browser.tree().diveCount(t.logbook()), 3);
    EXPECT_FALSE(t.browser.tree().dayCounts().contains(QStringLiteral("20090715")));
    EXPECT_EQ(t.browser.cursor().currentRow()->diveID, t.a);
    // The dive was already gone from the rows: no box at all, or the loader's own.
    for (const MessageRequest& box : t.boxes.shown()) EXPECT_NE(box.text, getString(3031));
}

TEST(BrowserPresenter, BrowsingEveryDiveThroughEveryTabWritesNothing) {
    Browser t;
    // Every optional column of one dive Null.
    QStringList nulls;
    // Asks the database for its nullable columns, so that a column added later is covered without
    // a change here. The id and the date are left out, since the tree needs them to show the dive.
    // The names are joined into one UPDATE of the form A = NULL, B = NULL.
    for (const QString& column :
         t.fx.rows(QStringLiteral("SELECT name FROM pragma_table_info('DIVE') WHERE \"notnull\" = 0 "
                                  "AND name NOT IN ('DIVE_ID', 'DATETIME')")))
        nulls << column + QStringLiteral(" = NULL");
    t.fx.exec(QStringLiteral("UPDATE DIVE SET %1 WHERE DIVE_ID = %2").arg(nulls.join(QStringLiteral(", "))).arg(t.a));
    // Taken after the columns were emptied, so that the comparison covers nothing but the
    // browsing.
    const QStringList before = t.fx.snapshot();
    t.browser.availability = {true, true};
    QList<NodeKey> keys{t.root(), t.logbook()};
    for (const LogbookTree::Node& n : t.browser.tree().dives(t.logbook())) keys << n.key;
    // The root, the logbook and four dives. A smaller number would mean that the loop below passes
    // without visiting them all.
    ASSERT_EQ(keys.size(), 6);
    for (const NodeKey& key : keys) {
        ASSERT_TRUE(t.browser.tvTreeview_nodeClic(key, false)) << key.text().toStdString();
        // Goes through all eight tabs for all six nodes, 48 changes, including tabs the node does
        // not show. Each next click would also store a pending edit, so a page that marks a field
        // as changed while filling it is caught by the snapshot.
        for (int tab = 0; tab < 8; ++tab) t.browser.changeCurrentTab(tab);
    }
    EXPECT_EQ(t.fx.snapshot(), before);
    EXPECT_TRUE(t.boxes.shown().empty());
}

// Checks the texts and icons of both list pages. The rows are changed in the database first and
// the logbook is clicked afterwards, so the dive list is built from the new values.
TEST(BrowserPresenter, ListPages) {
    Browser t;
    ASSERT_EQ(t.browser.logbookList().size(), 1u);
    const listPages::Item& lb = t.browser.logbookList()[0];
    EXPECT_EQ(lb.key, t.logbook());
    EXPECT_EQ(lb.icon, 3);
    EXPECT_EQ(lb.text, QStringLiteral("Elba"));
    EXPECT_EQ(lb.subItems, (QStringList{"4", "nd", "nd"}));
    t.fx.exec(QStringLiteral("UPDATE DIVE SET ACTIVITY = 4, LOCATION = 'Capo' WHERE DIVE_ID = %1").arg(t.a));
    t.fx.exec(QStringLiteral("UPDATE DIVE SET ACTIVITY = NULL, DIVE_MODE = 3 WHERE DIVE_ID = %1").arg(t.b));
    t.fx.exec(QStringLiteral("UPDATE DIVE SET SAMPLE = NULL, DIVE_MODE = 7 WHERE DIVE_ID = %1").arg(t.bare));
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.logbook(), false));
    EXPECT_EQ(t.browser.listShown(), BrowserPresenter::ListShown::Dives);
    const auto& dives = t.browser.diveList();
    ASSERT_EQ(dives.size(), 4);
    struct Row {
        int64_t id;
        int icon;
        QStringList sub;
    };
    // Newest first. Icon 5 belongs to the dive without samples and 6 to those with them. A null
    // activity and the unlisted mode 7 give empty texts, while activity 4 gives string 1104 and
    // modes 2 and 3 give their names.
    const Row expected[]{
        {t.session, 6, {"", "", "", "Free Dive"}},
        {t.bare, 5, {"", "", "", ""}},
        {t.b, 6, {"", "", "", "Bottom Time"}},
        {t.a, 6, {"Anna", "Capo", getString(1104), "Air"}},
    };
    for (int k = 0; k < 4; ++k) {
        const listPages::Item item = dives.item(k);
        EXPECT_EQ(item.key, t.dive(expected[k].id)) << k;
        EXPECT_EQ(item.icon, expected[k].icon) << k;
        EXPECT_EQ(item.subItems, expected[k].sub) << k;
    }
    // Tested on its own, because the dive that had mode 1 was changed to 3 above and no row shows
    // this text any more.
    EXPECT_EQ(listPages::modeText(1), QStringLiteral("Nitrox"));
}

TEST(BrowserPresenter, ReadOnlyLogbookShowsTheErrorBoxAndKeepsTheEdit) {
    Browser t;
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
    t.browser.cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
    const QStringList before = t.fx.snapshot();
    // The fixture's own connection is closed before the file becomes read-only, so that no
    // connection opened with write access remains on its side.
    t.fx.closeDirect();
    QFile::setPermissions(t.fx.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Others may list and enter the folder, so that a process which is no longer the owner still
    // reaches the file and fails on writing, not on opening it.
    QFile::setPermissions(t.fx.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                             QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    // Permissions do not bind the superuser: the selection runs in a child that
    // gives up its rights first. Each failed check sets one bit of the exit code.
    const pid_t pid = fork();
    if (pid == 0) {
        // 64 lies outside the four bits used below, so a child that could not give up its rights
        // is told apart from a failed check. _exit leaves without running destructors or the test
        // framework's own ending, which belong to the parent.
        if (!giveUpRights()) _exit(64);
        int failed = 0;
        if (t.browser.tvTreeview_nodeClic(t.dive(t.b), false)) failed |= 1;
        const auto& shown = t.boxes.shown();
        // The size is tested first, so that shown[0] is not read when no box appeared. The mask
        // compares the icon alone and leaves the buttons out.
        if (shown.size() != 1 || !shown[0].text.contains(QStringLiteral("\n[3027]")) ||
            (shown[0].style & MsgStyle::IconMask) != MsgStyle::Critical)
            failed |= 2;
        if (Settings::instance().currentDiveID() != t.a || t.browser.currentNode() != t.dive(t.a)) failed |= 4;
        if (!t.browser.cursor().hasPendingEdit(static_cast<int32_t>(t.a))) failed |= 8;
        // The bits add up: 10, for instance, is 2 for the box and 8 for the lost edit.
        _exit(failed);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The rights come back before the first ASSERT, which would leave the function and keep the
    // fixture from working with its folder.
    QFile::setPermissions(t.fx.path(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(t.fx.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A child killed by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(t.fx.snapshot(), before);
}

// The dive list reads its rows' columns a block at a time as they are asked
// for: every row, on either side of a block's edge, shows its own dive.
TEST(BrowserPresenter, DiveListRowsAcrossReadBlocks) {
    // Sets up its own presenter instead of using Browser, so that the logbook holds these 150
    // dives and no others and row numbers can be worked out from the order of adding.
    LogbookFixture fx;
    configure(fx, 32);
    ScriptedMessageService boxes;
    MainFramePresenter frame;
    BrowserPresenter browser(frame);
    const int64_t book = fx.addLogbook(QStringLiteral("Elba"), 32);
    std::vector<int64_t> ids;  // oldest first
    // One dive a day from the first of January, each with its number in the diver's name, so that
    // a row filled from the wrong place shows at once. The ISO text has its T replaced by a space
    // to match the form of the other dates.
    for (int k = 0; k < 150; ++k)
        ids.push_back(fx.addDive(book,
                                 QDateTime(QDate(2009, 1, 1), QTime(8, 0))
                                     .addDays(k)
                                     .toString(Qt::ISODate)
                                     .replace(QLatin1Char('T'), QLatin1Char(' ')),
                                 kSamples, {{QStringLiteral("DIVER"), QStringLiteral("Diver %1").arg(k)}}));
    browser.cursor().setDatabaseName(Settings::instance().databaseName());
    browser.loadTreeView(32, QString());
    ASSERT_TRUE(browser.tvTreeview_nodeClic(NodeKey::logbook(static_cast<int32_t>(book)), false));
    const listPages::DiveList& list = browser.diveList();
    ASSERT_EQ(list.size(), 150);
    // The rows lie around 64 and 128 and at both ends, and they are asked for out of order, the
    // last one first. A list that relied on being read from the top would give the wrong dive.
    for (const int row : {149, 0, 63, 64, 65, 127, 128, 100}) {
        const listPages::Item item = list.item(row);
        // Row 0 is the dive added last: row 149 gives k = 0 and row 64 gives k = 85, whose name is
        // Diver 85.
        const int k = 149 - row;  // newest first
        EXPECT_EQ(item.key.text(), QStringLiteral("DR%1").arg(ids[static_cast<size_t>(k)])) << row;
        EXPECT_EQ(item.subItems.value(0), QStringLiteral("Diver %1").arg(k)) << row;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(BrowserPresenter, AnEditOfADiveDeletedByAnotherProgramIsToldAndTheSelectionGoesOn) {
    struct Case {
        bool bothEdited;  // an edit of the second dive was pending too, and it went as well
        int clicked;      // 0 the second dive, 1 the logbook, 2 the root
    };
    // The three cases cover each kind of node that can be clicked, and the last one also has two
    // lost edits, which changes the wording of the box.
    for (const Case c : {Case{false, 0}, Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.clicked);
        Browser t;
        if (c.bothEdited) {
            ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.b), false));
            t.browser.cursor().setPendingEdit(QStringLiteral("LOCATION"), QStringLiteral("Secca"));
            // Moves the row without going through a click, which would have stored the edit of the
            // second dive. This way two edits are pending at once.
            t.browser.cursor().findDive(static_cast<int32_t>(t.a));
        } else {
            ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
        }
        t.browser.cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
        // Another program deletes the dive (a connection of the test's own).
        t.fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(t.a));
        if (c.bothEdited) t.fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(t.b));
        // Taken after the deletions, so it holds just the dives that are left; the last check
        // shows that none of them took the text.
        const QStringList before = t.fx.snapshot();
        const NodeKey key = c.clicked == 0 ? t.dive(t.b) : c.clicked == 1 ? t.logbook() : t.root();
        // The click succeeds although an edit could not be stored: its dive is gone, so keeping
        // the edit would block the diver on every later click.
        EXPECT_TRUE(t.browser.tvTreeview_nodeClic(key, false));
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        const MessageRequest& box = t.boxes.shown()[0];
        const QString a = generalDate::text(QStringLiteral("2009-07-14 10:30:00"));
        const QString b = generalDate::text(QStringLiteral("2009-07-15 11:00:00"));
        // One dive gives the singular text and two the plural with a date on each line. The
        // earlier dive stands first, although the later one was edited first.
        EXPECT_EQ(box.text,
                  c.bothEdited
                      ? QStringLiteral("[frmMain.tvTreeview_nodeClic] These dives are no longer in the logbook: "
                                       "another program deleted them. What was typed for them could not be "
                                       "stored.\n%1\n%2")
                            .arg(a, b)
                      : QStringLiteral("[frmMain.tvTreeview_nodeClic] The dive of %1 is no longer in the "
                                       "logbook: another program deleted it. What was typed for it could not "
                                       "be stored.")
                            .arg(a));
        EXPECT_EQ(box.style, MsgStyle::Exclamation);
        EXPECT_EQ(box.title, getString(1005));
        EXPECT_EQ(t.browser.tree().node(t.dive(t.a)), nullptr) << "the tree was rebuilt without it";
        EXPECT_EQ(t.browser.currentNode(), key);
        EXPECT_EQ(t.browser.treeSelection(), key);
        EXPECT_FALSE(t.browser.cursor().hasPendingEdits());
        EXPECT_EQ(t.fx.snapshot(), before) << "no other dive took the edit";
    }
}

// Three faults with two answers each make six runs, each with a new logbook. Yes drops the edits
// and moves to the clicked dive; No keeps both the edits and the dive. In neither case may the
// file change.
TEST(BrowserPresenter, AStoreThatFailsLetsTheDiverDiscardTheEditsOrStay) {
    struct Case {
        LogbookFault fault;
        QString reason;  // what the box says of the cause
    };
    const Case cases[] = {
        {LogbookFault::ReadOnlyFile, QStringLiteral("\n[3027]")},
        {LogbookFault::ReadOnlyFolder, QStringLiteral("\n[3027]")},
        {LogbookFault::FullDisk, QStringLiteral("database or disk is full")},
    };
    for (const Case& c : cases) {
        for (const bool discard : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.fault)) + (discard ? " discard" : " stay"));
            Browser t;
            ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
            t.browser.cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
            // A site picture: more than the room left on a full disk.
            t.browser.cursor().setPendingEdit(QStringLiteral("PICTURE"), QByteArray(256 * 1024, 'p'));
            // Compares the file byte by byte, which also catches a half-written store that a query
            // would not show.
            const QByteArray before = bytesOf(t.fx.path());
            // Queued before the click, because the box is answered while the click is still
            // running.
            t.boxes.queueAnswer(discard ? MsgResult::Yes : MsgResult::No);
            // The checks made under the fault come back as bits: 1 for the number of boxes, 2 for
            // text or style, 4 for the cause, 8 for the selection, 16 for the edits and 32 for the
            // tree. A result of 24 means that both the selection and the edits were wrong.
            const int failed = withLogbookFault(t.fx, t.browser.cursor(), c.fault, [&] {
                int bits = 0;
                const bool moved = t.browser.tvTreeview_nodeClic(t.dive(t.b), false);
                const auto& shown = t.boxes.shown();
                // Returns at once, since the checks below read shown[0].
                if (shown.size() != 1) return 1;
                if (!shown[0].text.startsWith(QStringLiteral("[frmMain.tvTreeview_nodeClic] The changes to the dive "
                                                             "could not be stored in the logbook \"%1\".\n[")
                                                  .arg(Settings::instance().databaseName())) ||
                    !shown[0].text.endsWith(
                        QStringLiteral("\n\nDiscard the changes and go on? Choose No to keep them and stay.")) ||
                    shown[0].style != MsgStyle::YesNo + MsgStyle::Critical + MsgStyle::DefaultButton2)
                    bits |= 2;
                if (!shown[0].text.contains(c.reason)) bits |= 4;
                const int32_t at = discard ? static_cast<int32_t>(t.b) : static_cast<int32_t>(t.a);
                // The click reports true exactly when the edits were discarded, and the current
                // node and id must agree with that answer.
                if (moved != discard || t.browser.currentNode() != t.dive(at) ||
                    Settings::instance().currentDiveID() != at)
                    bits |= 8;
                // Edits must be pending after No and gone after Yes, so equal values are the
                // failure.
                if (t.browser.cursor().hasPendingEdits() == discard) bits |= 16;
                // The tree shows the dive the pages show: the one clicked, or
                // again the one whose edits were kept.
                if (t.browser.treeSelection() != t.dive(at)) bits |= 32;
                return bits;
            });
            EXPECT_EQ(failed, 0);
            EXPECT_EQ(bytesOf(t.fx.path()), before);
        }
    }
}

// The session's commit comes before a logout that may still be cancelled: a
// store that fails there is told, asks nothing, and the edits stay pending.
TEST(BrowserPresenter, AStoreForTheSessionsCommitThatFailsIsToldAndKeepsTheEdits) {
    Browser t;
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
    t.browser.cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
    const QByteArray before = bytesOf(t.fx.path());
    const int failed = withLogbookFault(t.fx, t.browser.cursor(), LogbookFault::ReadOnlyFile, [&] {
        int bits = 0;
        // The name given here appears in brackets at the start of the box. KeepPending selects the
        // form without a question: the style below is Critical alone, with no Yes and No, and no
        // answer is queued.
        if (t.browser.storePendingEdits(QStringLiteral("commitDataRequest"), BrowserPresenter::OnFailure::KeepPending))
            bits |= 1;
        const auto& shown = t.boxes.shown();
        // Leaves early for want of a box to read, but keeps the bit already set.
        if (shown.size() != 1) return bits | 2;
        if (!shown[0].text.startsWith(QStringLiteral("[frmMain.commitDataRequest] The changes to the dive could "
                                                     "not be stored in the logbook")) ||
            !shown[0].text.endsWith(QStringLiteral("\n\nThe changes stay in the window.")) ||
            shown[0].style != MsgStyle::Critical)
            bits |= 4;
        if (!t.browser.cursor().hasPendingEdits()) bits |= 8;
        return bits;
    });
    EXPECT_EQ(failed, 0);
    // Storing for the commit is no selection, so the node stays where it was.
    EXPECT_EQ(t.browser.currentNode(), t.dive(t.a));
    EXPECT_EQ(bytesOf(t.fx.path()), before);
}

// A selection that fails leaves the tree on the node whose pages are shown,
// never on the node clicked: a dive whose values cannot be read is named with
// the logbook's file.
TEST(BrowserPresenter, ADiveThatCannotBeReadIsNamedAndTheTreeStaysOnTheDiveShown) {
    Browser t;
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
    // A text in a number column, written after the tree was built. The node is therefore there to
    // be clicked, and the failure comes when the dive's values are read.
    t.fx.exec(QStringLiteral("UPDATE DIVE SET MAX_DEPTH = 'deep' WHERE DIVE_ID = %1").arg(t.b), true);
    EXPECT_FALSE(t.browser.tvTreeview_nodeClic(t.dive(t.b), false));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    // The box names the dive by its date and the logbook by its file, with the error number on the
    // next line.
    EXPECT_TRUE(t.boxes.shown()[0].text.startsWith(
        QStringLiteral("[frmMain.tvTreeview_nodeClic] The dive of %1 could not be read from the logbook \"%2\".\n[13]")
            .arg(generalDate::text(QStringLiteral("2009-07-15 11:00:00")), Settings::instance().databaseName())))
        << t.boxes.shown()[0].text.toStdString();
    EXPECT_EQ(t.browser.currentNode(), t.dive(t.a));
    EXPECT_EQ(t.browser.treeSelection(), t.dive(t.a));
    EXPECT_EQ(Settings::instance().currentDiveID(), t.a);
    // The cursor is back on the first dive as well; left on the damaged row, it would take the
    // next edit for the wrong dive.
    EXPECT_EQ(t.browser.cursor().currentRow()->diveID, t.a);
}

// A dive clicked that is no longer among the rows (another program deleted it,
// or gave it a date the filter leaves out) leaves the tree, the diver is told
// why, and the dive shown stays selected.
TEST(BrowserPresenter, AClickedDiveNoLongerAmongTheRowsLeavesTheTreeAndTheShownDiveStays) {
    // A filter for July 2009 in the stored form, with dates between number signs. All the
    // fixture's dives fall inside it until one is moved.
    const QString july = QStringLiteral(
        "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL   AND [DATETIME] BETWEEN #07/01/2009 00:00# AND #07/31/2009 "
        "23:59#  ORDER BY [DATETIME] DESC");
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "moved out of the filter");
        Browser t;
        Settings::instance().setCurrentFilter(july);
        // Loaded again because the fixture built its tree before the filter was set.
        t.browser.loadTreeView(32, QString());
        ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(t.a), false));
        t.fx.exec(deleted
                      ? QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(t.b)
                      : QStringLiteral("UPDATE DIVE SET DATETIME = '2010-01-02 03:04:00' WHERE DIVE_ID = %1").arg(t.b));
        EXPECT_FALSE(t.browser.tvTreeview_nodeClic(t.dive(t.b), false));
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        // The two reasons have different texts. A deleted dive is named by the date the tree knew,
        // and a moved one by its new date in 2010, which explains why the filter leaves it out.
        EXPECT_EQ(t.boxes.shown()[0].text,
                  deleted ? QStringLiteral("[frmMain.tvTreeview_nodeClic] The dive of %1 is no longer in the logbook: "
                                           "another program deleted it.")
                                .arg(generalDate::text(QStringLiteral("2009-07-15 11:00:00")))
                          : getStringReplace(3064, QStringLiteral("|1"),
                                             generalDate::text(QStringLiteral("2010-01-02 03:04:00"))));
        EXPECT_EQ(t.browser.tree().node(t.dive(t.b)), nullptr);
        EXPECT_EQ(t.browser.currentNode(), t.dive(t.a));
        EXPECT_EQ(t.browser.treeSelection(), t.dive(t.a));
        EXPECT_EQ(Settings::instance().currentDiveID(), t.a);
    }
}

namespace {
// Overwrites a page of the logbook's file (numbered from 1) with bytes that
// are no page; the first page keeps the file's header.
void damagePage(const QString& path, int page) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The first 100 bytes of page 1 are the header of an SQLite file. They are kept, so that the
    // file is still taken for a database and the fault appears when its content is read.
    const int header = page == 1 ? 100 : 0;
    // Pages are taken as 4096 bytes: page 3 starts at 8192. For page 1 writing starts at 100 and
    // covers 3996 bytes, so it ends with the page.
    f.seek(static_cast<qint64>(page - 1) * 4096 + header);
    f.write(QByteArray(4096 - header, '\x5a'));
}
}  // namespace

// A logbook that cannot be read is told once, naming its file, however many
// reads fail for that one cause; the tree then holds its root alone, never a
// logbook shown as empty because its dives could not be counted.
TEST(BrowserPresenter, ALogbookThatCannotBeReadIsToldOnceByItsFileAndNoLogbookShowsEmpty) {
    struct Case {
        const char* what;
        QString page;  // a query for the page to damage
    };
    // The list of tables has its root on page 1 in any SQLite file, hence the constant query. The
    // index can lie anywhere, so its page is looked up by name.
    const Case cases[] = {
        {"the list of tables", QStringLiteral("SELECT 1")},
        {"the tree's index", QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'DIVE_TREE'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Browser t;
        checkDatabaseVersion();  // the tree's index, as every start adds it
        const int page = t.fx.scalar(c.page).toInt();
        // A missing index would give 0, and the damage would then be aimed before the start of the
        // file.
        ASSERT_GT(page, 0);
        t.fx.closeDirect();
        // Both the fixture and the cursor let go of the file before it is overwritten, so that the
        // load below reads the damaged page and not a copy held by an open connection.
        t.browser.cursor().releaseDatabase();
        Workspace::defaultWorkspace().openDatabase(t.fx.path()).close();
        damagePage(t.fx.path(), page);
        // Anything said during the preparation is dropped, so that the count of one below belongs
        // to the load.
        t.boxes.clear();
        t.browser.loadTreeView(32, QString());
        ASSERT_EQ(t.boxes.shown().size(), 1u) << t.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(t.boxes.shown()[0].text.startsWith(
            QStringLiteral("[frmMain.loadTreeView] The logbook \"%1\" could not be read.\n[")
                .arg(Settings::instance().databaseName())))
            << t.boxes.shown()[0].text.toStdString();
        EXPECT_EQ(t.boxes.shown()[0].style, MsgStyle::Critical);
        // Tree and list must agree: no logbook in either, and the root selected.
        EXPECT_TRUE(t.browser.tree().logbookKeys().isEmpty());
        EXPECT_TRUE(t.browser.logbookList().empty());
        EXPECT_EQ(t.browser.currentNode(), t.root());
    }
}

// Dives of a logbook whose date cannot be read have no node: the diver is
// told how many, of which logbook, once each time its dives are read (not
// once per dive, nor again while the tree stands); the dives that can be read
// show as ever, a damaged simulated mark as a plain dive.
TEST(BrowserPresenter, DivesThatCannotBeReadAreToldOncePerReadingOfTheirLogbook) {
    Browser t;
    // A second logbook with one sound dive. It shows that the box names just the logbook
    // concerned, and it gives the test somewhere else to go later.
    const int64_t ustica = t.fx.addLogbook(QStringLiteral("Ustica"), 32);
    const int64_t u = t.fx.addDive(ustica, QStringLiteral("2009-08-01 09:00:00"), kSamples);
    // The first of three dives without a usable date: this one has none, the next has a day that
    // does not exist, and the third has a word. With the two damaged but datable dives added below
    // and the fixture's four, the logbook has nine rows.
    t.fx.addDive(t.book, QString(), kSamples, {{QStringLiteral("DATETIME"), QVariant()}});
    t.fx.addDive(t.book, QStringLiteral("2009-02-30 10:00:00"), kSamples);  // no day of the calendar
    t.fx.exec(QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME) VALUES (%1, 'July')").arg(t.book), true);
    const int64_t mark = t.fx.addDive(t.book, QStringLiteral("2009-07-20 10:00:00"), kSamples);
    t.fx.exec(QStringLiteral("UPDATE DIVE SET IS_SIMUL = 'yes' WHERE DIVE_ID = %1").arg(mark), true);
    // Damaged numbers of the list's columns: the dive shows, without them.
    const int64_t cells = t.fx.addDive(t.book, QStringLiteral("2009-07-21 10:00:00"), kSamples);
    t.fx.exec(QStringLiteral("UPDATE DIVE SET ACTIVITY = 'x', DIVE_MODE = 'air' WHERE DIVE_ID = %1").arg(cells), true);
    t.browser.loadTreeView(32, QString());
    EXPECT_TRUE(t.boxes.shown().empty()) << "the dives are read when their logbook is opened";
    // The expected box: the general text, then the logbook's name and the number of its dives left
    // out.
    const QString told = getString(3065) + QStringLiteral("\n") + getString(3009) + QStringLiteral(" 'Elba': 3");

    // The window draws the logbook's dives, and the list its count, before the box.
    std::vector<size_t> boxesWhenDrawn;
    // Notes how many boxes had been shown at the moment the logbook opens. The single 0 expected
    // below proves two things: the event came once, and it came before the box.
    t.browser.treeChanged = [&](const BrowserPresenter::TreeChange& change) {
        if (change.kind == BrowserPresenter::TreeChange::Kind::Opened && change.key == t.logbook())
            boxesWhenDrawn.push_back(t.boxes.shown().size());
    };
    ASSERT_EQ(t.browser.logbookList().size(), 2u);
    // Eight of the nine rows are counted at this point, so one of the three undated dives is
    // already left out. Reading the dives then brings the count down to the six that have a node.
    EXPECT_EQ(t.browser.logbookList()[0].subItems.value(0), QStringLiteral("8")) << "counted before they are read";
    ASSERT_TRUE(t.browser.openLogbook(t.logbook()));
    EXPECT_EQ(t.boxes.texts(), QStringList{told});
    EXPECT_EQ(boxesWhenDrawn, std::vector<size_t>{0});
    EXPECT_EQ(t.browser.logbookList()[0].subItems.value(0), QStringLiteral("6"));
    EXPECT_EQ(t.boxes.shown()[0].style, MsgStyle::Exclamation);
    EXPECT_EQ(t.boxes.shown()[0].title, getString(1005));
    QList<NodeKey> shown;
    for (const LogbookTree::Node& n : t.browser.tree().dives(t.logbook())) shown << n.key;
    // Newest first, from 21 July down to 14 July, with the three undated dives absent.
    EXPECT_EQ(shown, (QList<NodeKey>{t.dive(cells), t.dive(mark), t.dive(t.session), t.dive(t.bare), t.dive(t.b),
                                     t.dive(t.a)}));
    // The damaged mark is not taken for a simulated dive, which would have another image.
    EXPECT_EQ(t.browser.tree().node(t.dive(mark))->image, LogbookTree::IMAGE_DIVE_PROFILE);
    // Nothing more while the tree stands: the logbook, its dives, another logbook.
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.logbook(), false));
    ASSERT_EQ(t.browser.diveList().size(), 6);
    for (int row = 0; row < 6; ++row) EXPECT_FALSE(t.browser.diveList().item(row).text.isEmpty()) << row;
    // Row 0 is the dive with the damaged numbers: its cells are empty and the row itself stays.
    // Row 1 has a readable mode, so its text shows that the damage does not spread to its
    // neighbour.
    EXPECT_EQ(t.browser.diveList().item(0).subItems, (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_EQ(t.browser.diveList().item(1).subItems.value(3), listPages::modeText(0));
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(mark), false));
    // Going to the other logbook must not bring the box back, and its own dive has nothing to
    // report.
    ASSERT_TRUE(t.browser.tvTreeview_nodeClic(t.dive(u), false));
    EXPECT_EQ(t.boxes.texts(), QStringList{told});
    // Read again after a build: told again, once.
    t.browser.loadTreeView(32, QString::number(t.a));
    EXPECT_EQ(t.boxes.texts(), (QStringList{told, told}));
}
