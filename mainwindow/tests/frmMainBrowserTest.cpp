// The main window as a logbook browser: the tree widget filled from the
// logbook, a node clicked, the pages drawn, and the diver's typing stored on
// every way out of a dive.

#include "BrowserTestSupport.h"
#include "frame/frmMain.h"
#include "frmDownLoad.h"
#include "gui/controls/xpButton.h"
#include "planner/frmSimulator.h"
#include "planner/frmSimulatorSave.h"
#include "gui/controls/SmartCheckBox.h"
#include "gui/platform/FormRegistry.h"
#include "browser/GeneralDate.h"
#include "editing/ModifyDateTimePresenter.h"
#include "platform/ScriptedMessageService.h"
#include "platform/LogbookFaults.h"
#include "texts/Texts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// Two joined records of 16 characters each. The sample table shows them as two rows, the second at
// 0' 40".
const QString kSamples = QStringLiteral("0010000000000000") + QStringLiteral("0020000000010000");

// A logbook with two books and three dives, and a shown main window on top of it. The window is
// held in a QPointer because several tests let it close and be deleted: the pointer then turns
// null, which is how they tell that the program really ended.
struct Window {
    LogbookFixture fx;
    ScriptedMessageService boxes;
    QPointer<frmMain> window;
    int64_t elba = 0, ustica = 0, a = 0, b = 0, c = 0;

    // The rows are written before the window is made, because load() fills the tree from them. The
    // same code goes to configure() and to both logbooks.
    explicit Window(int code = 32) {
        configure(fx, code);
        elba = fx.addLogbook(QStringLiteral("Elba"), code);
        ustica = fx.addLogbook(QStringLiteral("Ustica"), code);
        // Dive a alone carries gas and limit values. Its 76 % CNS and its PPO2 put the violation
        // marks on, and dive b, without such values, shows that they go off again.
        a = fx.addDive(elba, QStringLiteral("2009-07-14 10:30:00"), kSamples,
                       {{QStringLiteral("DIVE_MODE"), 1},
                        {QStringLiteral("MIX_NITROX"), 32},
                        {QStringLiteral("PPO2"), 1.4},
                        {QStringLiteral("MAX_DEPTH"), 34.0},
                        {QStringLiteral("MAX_CNS"), 76.0}});
        b = fx.addDive(elba, QStringLiteral("2009-07-15 11:00:00"), kSamples);
        // The empty sample string is deliberate: dive c is the one that cannot stay on the profile
        // tab.
        c = fx.addDive(ustica, QStringLiteral("2009-07-16 12:00:00"), QString());
        window = new frmMain;
        window->load();
        window->show();
    }
    // Members are destroyed after this body has run, so the forms are unloaded and their deferred
    // deletes delivered while the logbook and the scripted boxes still exist.
    ~Window() {
        forms::unloadAllForms();
        settle();
    }
    // processEvents() does not deliver DeferredDelete events, so they are sent explicitly. Without
    // the second call a window closed with deleteLater() would still exist and the isNull() checks
    // would fail.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Builds the node key from a prefix and an id, so "DR" and 5 give "DR5"; "LB" is used for
    // logbooks and "DR" for dives. Tests ask for a dive's item without opening its logbook first
    // and count on getting one.
    QTreeWidgetItem* item(const char* kind, int64_t id) const {
        return window->treeItem(NodeKey::parse(QLatin1String(kind) + QString::number(id)));
    }
    // Changes the current item without any mouse event. Where the highlight made by a real press
    // matters, the test sends a mouse click to the viewport instead.
    void click(QTreeWidgetItem* i) { window->treeView()->setCurrentItem(i); }
    QString title() const { return window->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(); }
    // The close event goes to the native window handle, the way the platform's close button
    // reaches a window, and not through QWidget::close(). The handle exists because the
    // constructor has shown the window.
    void closeBox() {
        QCloseEvent request;
        QCoreApplication::sendEvent(window->windowHandle(), &request);
        settle();
    }
    // Reads the column from the logbook itself, not from the window. An empty column comes back as
    // the text "NULL", which the tests compare with to show that nothing was stored.
    QString diver(int64_t id) { return fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(id)); }
};
}  // namespace

TEST(frmMainBrowser, TreeFilledAndRootSelectedAtLoad) {
    Window w;
    QTreeWidget* tree = w.window->treeView();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Tarsel/Mirel"));
    EXPECT_TRUE(root->font(0).bold());
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Elba"));
    EXPECT_FALSE(root->child(0)->font(0).bold());
    // A logbook's dive items are made when the diver opens it; it shows that it can be opened.
    EXPECT_EQ(root->child(0)->childCount(), 0);
    EXPECT_EQ(root->child(0)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // Opening the logbook is what makes its two dive items; the child count was 0 just before.
    // Dive b of 15 July then stands above dive a of 14 July.
    root->child(0)->setExpanded(true);
    ASSERT_EQ(root->child(0)->childCount(), 2);
    EXPECT_EQ(root->child(0)->child(0), w.item("DR", w.b)) << "newest first";
    EXPECT_EQ(tree->currentItem(), root) << "opening a logbook selects nothing";
    EXPECT_EQ(tree->currentItem(), root);
    EXPECT_EQ(w.window->currentNode, root);
    EXPECT_EQ(w.title(), QLatin1Char(' ') + getString(3008) + QStringLiteral(": Tarsel/Mirel"));
    EXPECT_TRUE(w.window->listView()->isVisibleTo(w.window));
    ASSERT_EQ(w.window->listView()->topLevelItemCount(), 2);
    EXPECT_EQ(w.window->listView()->topLevelItem(1)->text(1), QStringLiteral("1"));
    // Days are keyed as year, month and day without separators, so the dive of 2009-07-14 is found
    // under 20090714.
    EXPECT_EQ(w.window->dayCounts().count(QStringLiteral("20090714")), 1);
    EXPECT_TRUE(w.window->markedDays().contains(QStringLiteral("20090716")));
    EXPECT_EQ(w.window->currentDive(), nullptr);
    EXPECT_TRUE(w.boxes.shown().empty());
}

TEST(frmMainBrowser, ClickingNodesDrawsTheSelection) {
    Window w;
    w.click(w.item("LB", w.elba));
    EXPECT_EQ(Settings::instance().currentLogbookID(), w.elba);
    EXPECT_TRUE(w.window->diveRecord()->isVisibleTo(w.window));
    EXPECT_FALSE(w.window->listView()->isVisibleTo(w.window));
    EXPECT_EQ(w.window->diveRecord()->model()->rowCount(), 2);
    // Rename is open for a logbook and closed for a dive, while Delete stays open when a dive is
    // selected. Both states are checked as the selection moves.
    EXPECT_EQ(w.window->menuItem(QStringLiteral("mnuLBRename"))->isEnabled(), true);

    w.click(w.item("DR", w.a));
    EXPECT_EQ(Settings::instance().currentDiveID(), w.a);
    ASSERT_NE(w.window->currentDive(), nullptr);
    EXPECT_EQ(w.window->currentDive()->diveID(), w.a);
    // Selecting a dive changes the set of tabs: the logbook's tab 0 is hidden and the dive starts
    // on tab 2.
    EXPECT_EQ(w.window->tabDive()->currentIndex(), 2);
    EXPECT_FALSE(w.window->tabDive()->isTabVisible(0));
    EXPECT_TRUE(w.window->tabDive()->isTabVisible(4));
    EXPECT_FALSE(w.window->menuItem(QStringLiteral("mnuLBRename"))->isEnabled());
    EXPECT_TRUE(w.window->menuItem(QStringLiteral("mnuLBDelete"))->isEnabled());

    // The user opens the Technical Info page: it is filled for the dive.
    w.window->tabDive()->setCurrentIndex(4);
    EXPECT_EQ(w.window->presenter().currentTab(), 4);
    auto* cns = qobject_cast<SmartCheckBox*>(w.window->pageControl(QStringLiteral("scbViolationCNS")));
    auto* ppo2 = qobject_cast<SmartCheckBox*>(w.window->pageControl(QStringLiteral("scbViolationPPO2")));
    ASSERT_TRUE(cns && ppo2);
    // View mode 1 is the mark being shown. The same two controls are kept and looked at again
    // after dive b is clicked, where the CNS mark has to be back at 0, so a page that was not
    // refilled would be noticed.
    EXPECT_EQ(cns->viewMode(), 1);
    EXPECT_EQ(ppo2->viewMode(), 1);
    EXPECT_EQ(qobject_cast<QLabel*>(w.window->pageControl(QStringLiteral("lblMaxCNS")))->text(),
              QStringLiteral("76 %"));

    // Another dive keeps the tab and refills it; the sample table fills on tab 5.
    w.click(w.item("DR", w.b));
    EXPECT_EQ(w.window->tabDive()->currentIndex(), 4);
    EXPECT_EQ(cns->viewMode(), 0);
    w.window->tabDive()->setCurrentIndex(5);
    EXPECT_EQ(w.window->profileInfo()->topLevelItemCount(), 2);
    EXPECT_EQ(w.window->profileInfo()->topLevelItem(1)->text(0), QStringLiteral(" 0' 40\""));

    // A dive without samples on the profile tab: the Notes tab instead.
    w.window->tabDive()->setCurrentIndex(7);
    EXPECT_EQ(w.window->presenter().currentTab(), 7);
    EXPECT_TRUE(w.window->tabLeft()->isTabVisible(1));
    w.click(w.item("DR", w.c));
    // Tab 7 is disabled for a dive without samples, so the window cannot keep the tab as it did
    // between dives a and b.
    EXPECT_EQ(w.window->tabDive()->currentIndex(), 6);
    EXPECT_FALSE(w.window->tabDive()->isTabEnabled(7));
    EXPECT_FALSE(w.window->tabLeft()->isTabVisible(1));
    EXPECT_TRUE(w.boxes.shown().empty());
}

TEST(frmMainBrowser, PlannerSaveShowsTheDiveWithTheRootSelected) {
    Window w;
    w.click(w.item("DR", w.a));
    // The dive is written straight to the logbook after the window has loaded, so the window
    // learns of it from the call that follows.
    const int64_t saved =
        w.fx.addDive(w.ustica, QStringLiteral("2009-08-01 09:00:00"), kSamples, {{QStringLiteral("IS_SIMUL"), 1}});
    // The handler takes the new dive's id as text. Afterwards the dive's logbook is open in the
    // tree, yet the root is selected and the current dive id is -1, although dive a was selected
    // before.
    w.window->frmSimulator_SimulationSaved(QString::number(saved));
    QTreeWidgetItem* node = w.item("DR", saved);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->parent()->isExpanded());
    EXPECT_EQ(w.window->treeView()->currentItem(), w.window->treeView()->topLevelItem(0));
    EXPECT_EQ(Settings::instance().currentDiveID(), -1);
    // The new item has to behave like any other: clicking it makes the saved dive current.
    w.click(node);
    EXPECT_EQ(Settings::instance().currentDiveID(), saved);
    EXPECT_TRUE(w.boxes.shown().empty()) << "a dive in the tree never leads to a box";
}

TEST(frmMainBrowser, TypingIsStoredOnExitAndOnTheCloseBox) {
    for (const bool exitCommand : {true, false}) {
        SCOPED_TRACE(exitCommand ? "Exit" : "close box");
        Window w;
        w.click(w.item("DR", w.a));
        // The edit is put into the cursor directly, as if typed, and belongs to the selected dive
        // a.
        w.window->browser().cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Anna"));
        // One answer is enough, for the question whether to exit. A store that succeeds asks
        // nothing more.
        w.boxes.queueAnswer(MsgResult::Yes);
        if (exitCommand)
            w.window->menuItem(QStringLiteral("mnuExit"))->trigger();
        else
            w.closeBox();
        Window::settle();
        EXPECT_EQ(w.diver(w.a), QStringLiteral("Anna"));
        // Dive b must stay NULL, which shows that the text went to the dive it was typed for.
        EXPECT_EQ(w.diver(w.b), QStringLiteral("NULL"));
        EXPECT_TRUE(w.window.isNull());
    }
}

TEST(frmMainBrowser, FailedStoreKeepsAUserClosedWindowOpen) {
    for (const bool exitCommand : {true, false}) {
        SCOPED_TRACE(exitCommand ? "Exit" : "close box");
        Window w;
        w.click(w.item("DR", w.a));
        w.window->browser().cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Anna"));
        const QStringList before = w.fx.snapshot();
        // Boxes shown so far are dropped, so index 0 below is the exit question and index 1 the
        // message about the failed store.
        w.boxes.clear();
        w.boxes.queueAnswer(MsgResult::Yes);
        // The lock is taken on the fixture's own connection, so the window's attempt to write is
        // refused. The snapshot had to be taken before this.
        w.fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));  // another program holds the logbook
        if (exitCommand)
            w.window->menuItem(QStringLiteral("mnuExit"))->trigger();
        else
            w.closeBox();
        Window::settle();
        // The lock is released before the first ASSERT, which would leave the test at once, and
        // before the snapshot is read again.
        w.fx.exec(QStringLiteral("ROLLBACK"));
        ASSERT_FALSE(w.window.isNull());
        EXPECT_TRUE(w.window->isVisible());
        ASSERT_EQ(w.boxes.shown().size(), 2u);
        // The style number holds buttons and icon together; the mask leaves the icon part for the
        // comparison.
        EXPECT_EQ(w.boxes.shown()[1].style & MsgStyle::IconMask, MsgStyle::Critical);
        EXPECT_TRUE(w.boxes.shown()[1].text.contains(QStringLiteral("\n[3045]")));
        // The typing is still pending for dive a, so the diver can try again once the logbook is
        // free.
        EXPECT_TRUE(w.window->browser().cursor().hasPendingEdit(static_cast<int32_t>(w.a)));
        EXPECT_EQ(w.fx.snapshot(), before);
        EXPECT_EQ(Settings::instance().currentDiveID(), w.a);
    }
}

TEST(frmMainBrowser, OnAFullDiskExitAndTheCloseBoxLetTheDiverDiscardTheTypingOrStay) {
    for (const bool exitCommand : {true, false}) {
        // Two ways out with two answers each make four runs, every one with a new window and
        // logbook.
        for (const bool discard : {false, true}) {
            SCOPED_TRACE(std::string(exitCommand ? "Exit" : "close box") + (discard ? ", discard" : ", stay"));
            Window w;
            w.click(w.item("DR", w.a));
            w.window->browser().cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Anna"));
            // A site picture: more than the room left on the disk.
            w.window->browser().cursor().setPendingEdit(QStringLiteral("PICTURE"), QByteArray(256 * 1024, 'p'));
            const QStringList before = w.fx.snapshot();
            // The fixture's own connection is closed before the disk is made full, and after the
            // snapshot, which needs it.
            w.fx.closeDirect();
            w.boxes.clear();
            w.boxes.queueAnswer(MsgResult::Yes);  // exit
            // Answers are used in the order queued: first the exit question, then the question
            // whether to discard the typing.
            w.boxes.queueAnswer(discard ? MsgResult::Yes : MsgResult::No);
            {
                // The full disk lasts for this block. Exit and its deferred deletes run inside it,
                // and the logbook is compared with the snapshot after it has ended.
                FullDisk full(w.fx.path());
                if (exitCommand)
                    w.window->menuItem(QStringLiteral("mnuExit"))->trigger();
                else
                    w.closeBox();
                Window::settle();
            }
            ASSERT_EQ(w.boxes.shown().size(), 2u);
            EXPECT_TRUE(w.boxes.shown()[1].text.contains(QStringLiteral("database or disk is full")))
                << w.boxes.shown()[1].text.toStdString();
            // The second button of a Yes/No box is No, so pressing Enter without reading keeps the
            // typing.
            EXPECT_EQ(w.boxes.shown()[1].style, MsgStyle::YesNo + MsgStyle::Critical + MsgStyle::DefaultButton2);
            EXPECT_EQ(w.fx.snapshot(), before);
            // The window is gone exactly when the diver chose to discard. In both cases the
            // logbook is unchanged, because the store failed as a whole: the short DIVER text was
            // not saved without the picture.
            EXPECT_EQ(w.window.isNull(), discard);
            if (!discard) {
                EXPECT_TRUE(w.window->isVisible());
                EXPECT_TRUE(w.window->browser().cursor().hasPendingEdit(static_cast<int32_t>(w.a)));
                EXPECT_EQ(Settings::instance().currentDiveID(), w.a);
            }
        }
    }
}

// The diver clicks another dive, the typing cannot be stored, and the diver
// keeps it: the tree's highlight goes back to the dive being edited, whose
// pages are still shown, and the click asks once.
TEST(frmMainBrowser, TypingKeptAfterAFailedStoreTakesTheHighlightBackToItsDive) {
    Window w;
    w.click(w.item("DR", w.a));
    const QString title = w.title();
    w.window->browser().cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Anna"));
    // A site picture: more than the room left on the disk.
    w.window->browser().cursor().setPendingEdit(QStringLiteral("PICTURE"), QByteArray(256 * 1024, 'p'));
    QTreeWidget* tree = w.window->treeView();
    QTreeWidgetItem* other = w.item("DR", w.b);
    // The click is given in viewport coordinates, so the item is scrolled into view before its
    // rectangle is taken, and the check below makes sure that the point can be hit.
    tree->scrollToItem(other);
    const QPoint at = tree->visualItemRect(other).center();
    ASSERT_TRUE(tree->viewport()->rect().contains(at));
    w.fx.closeDirect();
    w.boxes.clear();
    // Just one answer is queued, No to discarding: clicking another dive has no exit question
    // before it.
    w.boxes.queueAnswer(MsgResult::No);
    {
        FullDisk full(w.fx.path());
        // A real mouse press is needed here, since it moves the highlight by itself before the
        // store has failed; that move is what has to be taken back.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        Window::settle();
    }
    ASSERT_EQ(w.boxes.shown().size(), 1u) << w.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w.boxes.shown()[0].text.contains(QStringLiteral("database or disk is full")));
    EXPECT_EQ(tree->currentItem(), w.item("DR", w.a));
    // Qt keeps the current item and the selected items separately, so one can be put back while
    // the other stays on dive b. Both are checked.
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{w.item("DR", w.a)}) << "the highlight, too";
    EXPECT_EQ(Settings::instance().currentDiveID(), w.a);
    EXPECT_EQ(w.title(), title);
    EXPECT_TRUE(w.window->browser().cursor().hasPendingEdit(static_cast<int32_t>(w.a)));
}

// Change Dive Time moves the selected dive out of the date filter: the window
// shows its logbook as after a delete, its dive item gone, and says why.
TEST(frmMainBrowser, ADiveMovedOutOfTheFilterLeavesTheWindowOnItsLogbook) {
    Window w;
    // All three dives are from July 2009 and pass this filter. It is set after the window has
    // loaded, so the tree has to be reloaded to use it.
    Settings::instance().setCurrentFilter(QStringLiteral(
        "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL   AND [DATETIME] BETWEEN #07/01/2009 00:00# AND #07/31/2009 "
        "23:59#  ORDER BY [DATETIME] DESC"));
    w.window->reloadTreeView(QString());
    w.click(w.item("DR", w.b));
    // The hook stands in for the dialog and works the presenter directly: it sets a new date and
    // presses OK, with no modal window to wait for.
    w.window->showModifyDateTime = [](ModifyDateTimePresenter& p) {
        p.setDate(QDate(2008, 5, 31));
        p.OKButton_Click();
    };
    w.window->menuItem(QStringLiteral("mnuLBModifyDiveTime"))->trigger();
    Window::settle();
    // Only the date was set, so dive b keeps its time of 11:00:00 and the message names 2008-05-31
    // 11:00:00.
    ASSERT_EQ(w.boxes.texts(), QStringList{getStringReplace(3064, QStringLiteral("|1"),
                                                            generalDate::text(QStringLiteral("2008-05-31 11:00:00")))});
    EXPECT_EQ(w.window->treeItem(NodeKey::parse(QStringLiteral("DR%1").arg(w.b))), nullptr);
    EXPECT_EQ(w.window->treeView()->currentItem(), w.item("LB", w.elba));
    EXPECT_EQ(w.window->currentNode, w.item("LB", w.elba));
    // The title uses text 3009 for a logbook, where the root has 3008.
    EXPECT_EQ(w.title(), QLatin1Char(' ') + getString(3009) + QStringLiteral(": Elba"));
    // The tabs are the reverse of those for a dive: 0 is back and 2 is hidden.
    EXPECT_TRUE(w.window->tabDive()->isTabVisible(0));
    EXPECT_FALSE(w.window->tabDive()->isTabVisible(2));
    EXPECT_TRUE(w.window->diveRecord()->isVisibleTo(w.window));
    // Elba had two dives; with b outside the filter, a is left.
    EXPECT_EQ(w.window->diveRecord()->model()->rowCount(), 1);
    EXPECT_TRUE(w.window->menuItem(QStringLiteral("mnuLBDelete"))->isEnabled());
    EXPECT_TRUE(w.window->menuItem(QStringLiteral("mnuLBRename"))->isEnabled());
}

TEST(frmMainBrowser, DiscardedTypingLeavesThePageShowingWhatIsStored) {
    Window w;
    w.click(w.item("DR", w.a));
    auto* diver = w.window->findChild<QLineEdit*>(QStringLiteral("fldDiver"));
    diver->setFocus();
    // Real keystrokes go into the field, unlike in the tests that set DIVER on the cursor, because
    // this one is about what the field shows afterwards.
    QTest::keyClicks(diver, QStringLiteral("Anna"));
    // The short name alone might still fit on the disk; the picture makes the store fail.
    w.window->browser().cursor().setPendingEdit(QStringLiteral("PICTURE"), QByteArray(256 * 1024, 'p'));
    w.fx.closeDirect();
    w.boxes.queueAnswer(MsgResult::Yes);
    {
        FullDisk full(w.fx.path());
        // A command that stays on the dive (the statistics store first, then open their window).
        EXPECT_TRUE(w.window->browser().storePendingEdits(QStringLiteral("mnuLBStatistics_Click")));
    }
    EXPECT_FALSE(w.window->browser().cursor().hasPendingEdits());
    EXPECT_EQ(diver->text(), QString()) << "the page no longer shows what was discarded";
    // The field is empty and the column is NULL, so page and logbook agree again.
    EXPECT_EQ(w.diver(w.a), QStringLiteral("NULL"));
}

TEST(frmMainBrowser, ExitTellsOfTypingForADiveDeletedMeanwhileAndEnds) {
    Window w;
    w.click(w.item("DR", w.a));
    w.window->browser().cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Anna"));
    w.fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(w.a));  // another program
    // One answer for the exit question. The second box has nothing to decide, since the dive that
    // the typing belongs to no longer exists.
    w.boxes.queueAnswer(MsgResult::Yes);
    w.window->menuItem(QStringLiteral("mnuExit"))->trigger();
    Window::settle();
    ASSERT_EQ(w.boxes.shown().size(), 2u);
    EXPECT_TRUE(w.boxes.shown()[1].text.startsWith(QStringLiteral("[frmMain.mnuExit_Click] The dive of ")))
        << w.boxes.shown()[1].text.toStdString();
    // Unlike a locked logbook, a deleted dive does not keep the window open: staying could not
    // save the text.
    EXPECT_TRUE(w.window.isNull());
    EXPECT_EQ(w.diver(w.b), QStringLiteral("NULL"));
}

TEST(frmMainBrowser, TypingIsStoredBeforeTheDownloadDialogOpens) {
    Window w;
    w.click(w.item("DR", w.a));
    w.window->browser().cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Anna"));
    QString seenDiver;
    QTimer driver;
    // The download dialog holds trigger() until it is closed, so a timer does the looking from
    // within the dialog's event loop. Each tick searches the top-level windows until the dialog is
    // visible.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<frmDownLoad*>(top);
            // Once a value has been read, later ticks skip the dialog, so it is cancelled one time
            // only. An unstored name would read as "NULL", which is not empty, so the guard works
            // then too.
            if (!d || !d->isVisible() || !seenDiver.isEmpty()) continue;
            // The logbook is read while the dialog is still open. Read after it closed, the value
            // would not show that the store came first.
            seenDiver = w.diver(w.a);
            // Cancel is posted instead of called, so the timer's handler has returned before the
            // dialog closes.
            QTimer::singleShot(0, d, [d] { d->btnCancel_Click(); });
        }
    });
    driver.start(10);
    w.window->toolButton(QStringLiteral("DOWNLOAD"))->trigger();
    driver.stop();
    EXPECT_EQ(seenDiver, QStringLiteral("Anna"));
}

namespace {

TEST(frmMainPlanner, TheMenuAndTheToolbarOpenOnePlannerThatReportsItsSaves) {
    Window t(4);
    EXPECT_TRUE(t.window->toolButton("SIMULATOR")->isEnabled());
    t.window->menuItem("mnuViewSimulator")->trigger();
    // loaded() gives the planner that is open. The same pointer after the toolbar button is
    // triggered shows that no second planner was made.
    QPointer<frmSimulator> planner = frmSimulator::loaded();
    ASSERT_NE(planner, nullptr);
    EXPECT_EQ(planner->parentWidget(), t.window.data());
    EXPECT_TRUE(planner->isVisible());
    EXPECT_EQ(planner->state().dive()->getSamplesCount(), 0);
    t.window->toolButton("SIMULATOR")->trigger();
    EXPECT_EQ(frmSimulator::loaded(), planner.data());

    // Cancel in the save dialog still rebuilds the tree (which selects its root).
    t.click(t.item("DR", t.a));
    ASSERT_NE(t.window->treeView()->currentItem(), t.window->treeView()->topLevelItem(0));
    planner->state().play();
    // The planner began with 0 samples. Eight ticks between play and pause run the simulated dive
    // before it is saved.
    for (int i = 0; i < 8; ++i) planner->state().tick();
    planner->state().pause();
    // The hook runs before the save dialog is shown, so the press on Cancel is posted and takes
    // effect once the dialog handles events.
    planner->beforeSaveShown = [](frmSimulatorSave& dialog) {
        QTimer::singleShot(0, &dialog, [&dialog] { emit dialog.btnCancel()->Click(); });
    };
    planner->button("SAVE")->trigger();
    EXPECT_FALSE(planner->bSimulationSaved());
    EXPECT_EQ(t.window->treeView()->currentItem(), t.window->treeView()->topLevelItem(0));
    EXPECT_TRUE(t.boxes.shown().empty());
}

}  // namespace

namespace {
// Every text of a list's shown columns, icons included, fits its column; a
// header written on two lines (word-wrapped at the column's width) takes no more.
void expectColumnsShowTheirTexts(QTreeView* list, const char* name) {
    QHeaderView* header = list->header();
    const QFontMetrics face = header->fontMetrics();
    const bool wrapped = header->defaultAlignment().toInt() & Qt::TextWordWrap;
    for (int c = 0; c < header->count(); ++c) {
        if (list->columnWidth(c) == 0) continue;  // hidden by the window
        const QString text = list->model()->headerData(c, Qt::Horizontal).toString();
        if (wrapped) {
            // The size hint is the text plus the header's padding, so the difference is the
            // padding. With a hint of 60 and a text 48 wide it is 12, and a column of 52 leaves 40
            // for the wrapped text.
            const int margins = header->sectionSizeHint(c) - face.horizontalAdvance(text);
            // The height of 1000 is just ample room; the width decides where lines break. A single
            // word wider than the column cannot be broken, and the width check below catches it.
            const QRect lines = face.boundingRect(QRect(0, 0, list->columnWidth(c) - margins, 1000),
                                                  Qt::AlignLeft | Qt::TextWordWrap, text);
            EXPECT_LE(lines.width(), list->columnWidth(c) - margins) << name << " header " << c;
            EXPECT_LE(lines.height(), 2 * face.lineSpacing()) << name << " header " << c;
            EXPECT_GE(header->height(), lines.height()) << name << " header " << c;
        } else {
            EXPECT_LE(header->sectionSizeHint(c), list->columnWidth(c)) << name << " header " << c;
        }
        // QTreeView makes sizeHintForColumn() protected while QAbstractItemView has it public, so
        // the call goes through a base pointer.
        const QAbstractItemView* view = list;  // widest cell, icon included
        EXPECT_LE(view->sizeHintForColumn(c), list->columnWidth(c)) << name << " column " << c;
    }
}
}  // namespace

TEST(frmMainBrowser, TheLogbookListFitsEveryLogbookNotOnlyThoseInView) {
    // More logbooks than the list shows at once, the longest name last, out of
    // view when the list is filled (by name or by number alike).
    LogbookFixture fx;
    ScriptedMessageService boxes;
    configure(fx, 8);
    for (int i = 1; i <= 60; ++i) fx.addLogbook(QStringLiteral("Book %1").arg(i), 8);
    fx.addLogbook(QStringLiteral("Ustica Punta Gavazzi"), 8);
    // This test needs its own set of 61 logbooks, so it builds the window itself and has to repeat
    // the unloading at its end, before the fixture and the boxes are destroyed.
    QPointer<frmMain> window = new frmMain;
    window->load();
    window->show();
    window->treeView()->setCurrentItem(window->treeView()->topLevelItem(0));
    QCoreApplication::processEvents();

    QTreeWidget* list = window->listView();
    ASSERT_EQ(list->topLevelItemCount(), 61);
    // value(0) gives null when no row matches, and the check below then ends the test before the
    // item is used.
    QTreeWidgetItem* longest = list->findItems(QStringLiteral("Ustica Punta Gavazzi"), Qt::MatchExactly).value(0);
    ASSERT_NE(longest, nullptr);
    // The test means something only while the longest name is out of view: a column measured from
    // the visible rows would otherwise pass as well.
    ASSERT_FALSE(list->viewport()->rect().intersects(list->visualItemRect(longest)));
    list->header()->setResizeContentsPrecision(-1);  // measure every row, not only those in view
    const QAbstractItemView* view = list;
    EXPECT_LE(view->sizeHintForColumn(0), list->columnWidth(0));

    forms::unloadAllForms();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(frmMainBrowser, ListColumnsShowTheirTextsInFull) {
    // An Air model (all six sample columns hold texts), a logbook name of the
    // full 20 characters and a dive long enough for three-digit minutes.
    LogbookFixture fx;
    ScriptedMessageService boxes;
    configure(fx, 8);
    const int64_t book = fx.addLogbook(QStringLiteral("Ustica Punta Gavazzi"), 8);
    QString samples;
    for (int i = 0; i < 400; ++i)
        samples += QStringLiteral("%1000000000000%2")
                       .arg(i % 300 + 10, 4, 10, QLatin1Char('0'))
                       .arg(i % 7 + 1, 4, 10, QLatin1Char('0'));
    // Long texts in the diver, location and activity columns make the dive list's widths count.
    const int64_t dive = fx.addDive(book, QStringLiteral("2009-07-15 09:00:00"), samples,
                                    {{QStringLiteral("DIVER"), QStringLiteral("Anna Maria Rossi")},
                                     {QStringLiteral("LOCATION"), QStringLiteral("Secca della Colombara")},
                                     {QStringLiteral("ACTIVITY"), 11}});
    QPointer<frmMain> window = new frmMain;
    window->load();
    window->show();
    QCoreApplication::processEvents();

    // The root is selected after loading, so the logbook list is the one on show. Selecting the
    // book and then the dive brings up the dive list and the sample table in turn.
    expectColumnsShowTheirTexts(window->listView(), "logbook list");
    window->treeView()->setCurrentItem(window->treeItem(NodeKey::parse(QStringLiteral("LB") + QString::number(book))));
    QCoreApplication::processEvents();
    ASSERT_EQ(window->diveRecord()->model()->rowCount(), 1);
    expectColumnsShowTheirTexts(window->diveRecord(), "dive list");

    window->treeView()->setCurrentItem(window->treeItem(NodeKey::parse(QStringLiteral("DR") + QString::number(dive))));
    // The sample table is filled when its tab is opened, so the tab is chosen before the rows are
    // counted.
    window->tabDive()->setCurrentIndex(5);
    QCoreApplication::processEvents();
    QTreeWidget* table = window->profileInfo();
    ASSERT_GT(table->topLevelItemCount(), 300);  // past 100 minutes
    expectColumnsShowTheirTexts(table, "sample table");
    // The designed widths (7,900 twips) are wider than the list at the window's
    // size: fitted, the columns need no horizontal scrolling.
    int total = 0;
    for (int c = 0; c < table->columnCount(); ++c) total += table->columnWidth(c);
    EXPECT_LE(total, table->viewport()->width());
    // At 15 twips to the pixel the designed widths come to 526 pixels in whole numbers, and the
    // fitted columns together have to stay below that.
    EXPECT_LT(total, 7900 / 15);

    forms::unloadAllForms();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
