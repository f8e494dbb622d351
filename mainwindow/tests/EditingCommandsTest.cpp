// Delete, Rename and Change Dive Time run on the browser without windows:
// what each stores, the boxes it shows, and what a refused or failing command
// leaves alone.

#include "BrowserTestSupport.h"
#include "browser/BrowserPresenter.h"
#include "browser/GeneralDate.h"
#include "editing/EditingCommands.h"
#include "editing/ModifyDateTimePresenter.h"
#include "notes/GeneralInfoPresenter.h"
#include "platform/ScriptedMessageService.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Both of Elba's dives get this same 32-character sample text, while the other two dives are
// stored without any.
const QString kSamples = QStringLiteral("0010000000000000") + QStringLiteral("0020000000010000");

// Sets up the browser and its commands over three logbooks, with message boxes answered from a
// queue. The members are built in the order declared, and that order matters: browser is made from
// frame, and commands from browser. Tests use select to move to a node and then compare what is
// stored (name, when) with what the tree shows (label).
struct Logbooks {
    LogbookFixture fx;
    ScriptedMessageService boxes;
    MainFramePresenter frame;
    BrowserPresenter browser{frame};
    EditingCommands commands{browser};
    int64_t elba = 0, ustica = 0, other = 0, a = 0, b = 0, c = 0, foreign = 0;

    Logbooks() {
        configure(fx, 32);
        elba = fx.addLogbook(QStringLiteral("Elba"), 32);
        ustica = fx.addLogbook(QStringLiteral("Ustica"), 32);
        other = fx.addLogbook(QStringLiteral("Giglio"), 8);  // another model's logbook
        // Elba holds two dives and Ustica one, so deleting a dive can either leave a sibling or
        // empty its logbook. Giglio and its dive belong to model 8 and stay out of the tree loaded
        // for model 32, but they still count in the DIVE table, which starts with four rows.
        a = fx.addDive(elba, QStringLiteral("2009-07-14 10:30:00"), kSamples);
        b = fx.addDive(elba, QStringLiteral("2009-07-15 11:00:00"), kSamples);
        c = fx.addDive(ustica, QStringLiteral("2009-07-16 12:00:00"), QString());
        foreign = fx.addDive(other, QStringLiteral("2009-07-17 12:00:00"), QString());
        // The cursor needs its database name before the tree is loaded.
        browser.cursor().setDatabaseName(Settings::instance().databaseName());
        browser.loadTreeView(32, QString());
        // Boxes from loading are discarded, so that the counts in the tests start at zero.
        boxes.clear();
    }
    static NodeKey dive(int64_t id) { return NodeKey::dive(static_cast<int32_t>(id)); }
    static NodeKey logbook(int64_t id) { return NodeKey::logbook(static_cast<int32_t>(id)); }
    // Boxes shown while selecting are cleared, so a test counts those of its command alone. The
    // ASSERT leaves just this helper when it fails; the test itself goes on with the failure
    // recorded.
    void select(const NodeKey& key) {
        ASSERT_TRUE(browser.tvTreeview_nodeClic(key, false));
        boxes.clear();
    }
    QString name(int64_t id) {
        return fx.scalar(QStringLiteral("SELECT FILENAME FROM FILE WHERE FILE_ID = %1").arg(id));
    }
    QString when(int64_t id) {
        return fx.scalar(QStringLiteral("SELECT DATETIME FROM DIVE WHERE DIVE_ID = %1").arg(id));
    }
    // A key without a node gives an empty text instead of a null dereference.
    QString label(const NodeKey& key) const {
        const LogbookTree::Node* n = browser.tree().node(key);
        return n ? n->text : QString();
    }
};

// The dialog as the diver would use it: pickers set, then OK; or Cancel.
std::function<void(ModifyDateTimePresenter&)> answer(std::optional<QDateTime> chosen, QString* shownText = nullptr,
                                                     QDateTime* shownValue = nullptr) {
    // The lambda copies its captures, so it may outlive the call to answer. The two pointers are
    // copied as pointers, though, and what they point to must still exist when the dialog runs.
    return [=](ModifyDateTimePresenter& p) {
        // The shown text and value are read before the pickers are set, so they are what the
        // dialog opened with.
        if (shownText) *shownText = p.currentText();
        // UTC is used here and in the expected values, so no local time zone or change of clock
        // can shift the comparison.
        if (shownValue) *shownValue = QDateTime(p.date(), p.time(), Qt::UTC);
        if (!chosen) return p.CancelButton_Click();
        p.setDate(chosen->date());
        p.setTime(chosen->time());
        p.OKButton_Click();
    };
}
}  // namespace

TEST(EditingCommands, DeleteLogbookTakesItsDivesAndSelectsTheRoot) {
    Logbooks t;
    t.select(t.logbook(t.elba));
    // The answer is queued before the command runs, because the command asks and reads the answer
    // within the same call.
    t.boxes.queueAnswer(MsgResult::Yes);
    t.commands.mnuLBDelete_Click();
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].text, getStringReplace(3032, QStringLiteral("|1"), QStringLiteral("Elba")));
    EXPECT_EQ(t.boxes.shown()[0].style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_EQ(t.boxes.shown()[0].title, getString(1003));
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT COUNT(*) FROM DIVE WHERE FILE_ID = %1").arg(t.elba)),
              QStringLiteral("0"));
    // Four dives less the two of Elba leaves two: the one in Ustica and the one in Giglio, which
    // the tree does not show.
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT COUNT(*) FROM DIVE")), QStringLiteral("2"));
    EXPECT_EQ(t.browser.tree().node(t.logbook(t.elba)), nullptr);
    // The dives are looked up as well as the logbook's own node, since a dive left behind in the
    // tree could still be selected.
    EXPECT_EQ(t.browser.tree().findDive(t.dive(t.a)), nullptr);
    EXPECT_EQ(t.browser.tree().findDive(t.dive(t.b)), nullptr);
    EXPECT_NE(t.browser.tree().findDive(t.dive(t.c)), nullptr);
    // With its logbook gone the selection moves to the root, the list changes to logbooks, and the
    // stored current logbook becomes -1.
    EXPECT_EQ(t.browser.currentNode(), t.browser.tree().root().key);
    EXPECT_EQ(t.browser.listShown(), BrowserPresenter::ListShown::Logbooks);
    // Ustica is the one left in the list. Giglio is still stored but belongs to another model.
    EXPECT_EQ(t.browser.logbookList().size(), 1u);
    EXPECT_EQ(Settings::instance().currentLogbookID(), -1);
}

TEST(EditingCommands, DeleteTheOnlyDiveKeepsItsLogbookCurrent) {
    Logbooks t;
    t.select(t.dive(t.c));
    // The label is read before the delete, since the node it comes from is gone afterwards.
    const QString label = t.label(t.dive(t.c));
    t.boxes.queueAnswer(MsgResult::Yes);
    t.commands.mnuLBDelete_Click();
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].text, getStringReplace(3033, QStringLiteral("|1"), label));
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT COUNT(*) FROM DIVE WHERE DIVE_ID = %1").arg(t.c)),
              QStringLiteral("0"));
    EXPECT_EQ(t.name(t.ustica), QStringLiteral("Ustica"));
    // Unlike a deleted logbook, a deleted dive leaves the selection on its logbook, even when that
    // has no dives left. The list stays a dive list and is empty, and only the current dive id
    // goes to -1.
    EXPECT_EQ(t.browser.currentNode(), t.logbook(t.ustica));
    EXPECT_EQ(t.browser.listShown(), BrowserPresenter::ListShown::Dives);
    EXPECT_TRUE(t.browser.diveList().empty());
    EXPECT_EQ(Settings::instance().currentLogbookID(), t.ustica);
    EXPECT_EQ(Settings::instance().currentDiveID(), -1);
}

TEST(EditingCommands, DeleteAnsweredNoOrOnTheRootChangesNothing) {
    Logbooks t;
    const QStringList before = t.fx.snapshot();
    // No answer is queued, because on the root the command must return without asking.
    t.commands.mnuLBDelete_Click();  // the root is current
    EXPECT_TRUE(t.boxes.shown().empty());
    t.select(t.dive(t.a));
    t.boxes.queueAnswer(MsgResult::No);
    t.commands.mnuLBDelete_Click();
    EXPECT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.fx.snapshot(), before);
    // After No the dive is still selected, so declining has no effect on the window either.
    EXPECT_EQ(t.browser.currentNode(), t.dive(t.a));
}

TEST(EditingCommands, DeleteDropsTheDeletedDivesEditAndStoresNoOtherRow) {
    Logbooks t;
    t.select(t.dive(t.b));
    // This edit belongs to the dive about to be deleted. It must disappear with the row: storing
    // it first would be wasted, and storing it later could reach the neighbouring dive or report a
    // missing row.
    t.browser.cursor().setPendingEdit(QStringLiteral("MEMO"), QStringLiteral("{\\rtf1 lost}"));
    // The whole row of dive a is joined into one text, so a change in any of its columns would
    // show, not just in MEMO.
    const QString aBefore = t.fx.rows(QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID = %1").arg(t.a)).join(QString());
    t.boxes.queueAnswer(MsgResult::Yes);
    t.commands.mnuLBDelete_Click();
    EXPECT_EQ(t.boxes.shown().size(), 1u) << "the question only";
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT COUNT(*) FROM DIVE WHERE DIVE_ID = %1").arg(t.b)),
              QStringLiteral("0"));
    EXPECT_FALSE(t.browser.cursor().hasPendingEdits());
    EXPECT_EQ(t.fx.rows(QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID = %1").arg(t.a)).join(QString()), aBefore);
}

TEST(EditingCommands, DeleteStoresAnotherDivesEditFirstAndStopsWhenThatFails) {
    // Both runs are the same but for the lock, so the differences checked at the end come from the
    // store failing.
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "logbook held" : "logbook free");
        Logbooks t;
        t.select(t.dive(t.b));
        // An edit of dive a still pending while dive b is current.
        DiveRowCursor& cursor = t.browser.cursor();
        // The cursor is moved directly, past the browser, whose current node stays on b. The edit
        // therefore attaches to a, and the cursor is put back on b to match the window again.
        ASSERT_TRUE(cursor.findDive(static_cast<int32_t>(t.a)));
        cursor.setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Anna"));
        ASSERT_TRUE(cursor.findDive(static_cast<int32_t>(t.b)));
        const QStringList before = t.fx.snapshot();
        // The lock is taken before the command, so the first write it attempts, the store of dive
        // a's edit, already fails.
        if (held) t.fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        t.boxes.queueAnswer(MsgResult::Yes);
        t.commands.mnuLBDelete_Click();
        if (held) t.fx.exec(QStringLiteral("ROLLBACK"));
        if (held) {
            // The question and one failure box: the delete is given up after the failed store and
            // does not report a second failure of its own.
            EXPECT_EQ(t.boxes.shown().size(), 2u);
            EXPECT_EQ(t.fx.snapshot(), before);
            EXPECT_EQ(t.browser.currentNode(), t.dive(t.b));
            // The edit of a is kept, so it can be stored once the file is free.
            EXPECT_TRUE(cursor.hasPendingEdit(static_cast<int32_t>(t.a)));
        } else {
            EXPECT_EQ(t.boxes.shown().size(), 1u);
            // The edit of a is in the table although b was the dive deleted, so the delete did not
            // discard other dives' edits.
            EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(t.a)),
                      QStringLiteral("Anna"));
            EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT COUNT(*) FROM DIVE WHERE DIVE_ID = %1").arg(t.b)),
                      QStringLiteral("0"));
        }
    }
}

TEST(EditingCommands, DeleteFailureShowsTheTaggedBoxAndKeepsEverything) {
    Logbooks t;
    t.select(t.logbook(t.elba));
    const QStringList before = t.fx.snapshot();
    // The tree is compared as well as the stored rows: a node removed before the delete had
    // succeeded would show here.
    const QStringList nodes = treeSnapshot(t.browser.tree());
    t.fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    t.boxes.queueAnswer(MsgResult::Yes);
    t.commands.mnuLBDelete_Click();
    t.fx.exec(QStringLiteral("ROLLBACK"));
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    // The box starts with the command's tag, then the message, then the error number on a line of
    // its own. Only this beginning is compared; what follows the number is left open.
    EXPECT_TRUE(t.boxes.shown()[1].text.startsWith(
        QStringLiteral("[frmMain.mnuLBDelete_click] Error deleting LogBook or Dive Record\n[3045]")));
    EXPECT_EQ(t.boxes.shown()[1].style, MsgStyle::Critical);
    EXPECT_EQ(t.boxes.shown()[1].title, getString(1005));
    EXPECT_EQ(t.fx.snapshot(), before);
    EXPECT_EQ(treeSnapshot(t.browser.tree()), nodes);
    // The selection and the stored current logbook must still be Elba, since the change to the
    // root belongs to a delete that succeeded.
    EXPECT_EQ(t.browser.currentNode(), t.logbook(t.elba));
    EXPECT_EQ(Settings::instance().currentLogbookID(), t.elba);
}

TEST(EditingCommands, RenameTable) {
    struct Case {
        QString typed;
        QString stored;    // empty: refused
        QList<int> texts;  // boxes, in order
    };
    // The length limit is 20 characters: the 21-letter name is refused with 3012, the 20 digits
    // are stored. Each rule is checked on its own, so 21 characters with an & among them give 3012
    // and then 3013. A blank name is refused without a box. Names are compared without regard to
    // case and within one model, so ELBA clashes even with the logbook being renamed, while Giglio
    // is free. Quotes, dashes, semicolons and # must reach the table as typed, which plain pasting
    // into SQL would break.
    const std::vector<Case> cases{
        {QStringLiteral("   "), QString(), {}},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), QString(), {3012}},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRS&T"), QString(), {3012, 3013}},
        {QStringLiteral("Reef 50%"), QString(), {3013}},
        {QStringLiteral("it's"), QString(), {3013}},
        {QStringLiteral("ELBA"), QString(), {3014}},
        {QStringLiteral("ustica"), QString(), {3014}},
        {QStringLiteral(" Capri "), QStringLiteral("Capri"), {}},
        {QStringLiteral("Giglio"), QStringLiteral("Giglio"), {}},  // another model's logbook
        {QStringLiteral("say \"hi\""), QStringLiteral("say \"hi\""), {}},
        {QStringLiteral("a -- b; DROP"), QStringLiteral("a -- b; DROP"), {}},
        {QStringLiteral("#05/31/2008 14:20#"), QStringLiteral("#05/31/2008 14:20#"), {}},
        {QStringLiteral("12345678901234567890"), QStringLiteral("12345678901234567890"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each case gets a fresh database, so a stored name cannot clash with a later case.
        Logbooks t;
        t.select(t.logbook(t.elba));
        // True means the label may be edited. The typed text then goes to the second call, as the
        // tree would pass it on.
        ASSERT_TRUE(t.commands.mnuLBRename_Click());
        const QStringList before = t.fx.snapshot();
        // The result says whether the edit is cancelled: true makes the tree keep its old label,
        // so it has to be true for each refusal.
        const bool cancelled = t.commands.tvTreeView_AfterLabelEdit(c.typed);
        EXPECT_EQ(cancelled, c.stored.isEmpty());
        QList<int> shown;
        for (const MessageRequest& r : t.boxes.shown()) {
            EXPECT_EQ(r.style, MsgStyle::Critical);
            EXPECT_EQ(r.title, getString(1005));
            // Each box is identified by the start of its text, because 3013 is followed by the
            // list of forbidden characters. The numbers are collected in the order shown, so a
            // wrong order fails as well as a missing box.
            for (const int n : {3012, 3013, 3014})
                if (r.text.startsWith(getString(n))) shown << n;
        }
        EXPECT_EQ(shown, c.texts);
        if (c.texts.contains(3013)) {
            EXPECT_TRUE(t.boxes.texts().contains(getString(3013) + QStringLiteral(": & ' % *")));
        }
        if (c.stored.isEmpty()) {
            // A refused name leaves both the table and the label alone; neither may change without
            // the other.
            EXPECT_EQ(t.fx.snapshot(), before);
            EXPECT_EQ(t.label(t.logbook(t.elba)), QStringLiteral("Elba"));
        } else {
            EXPECT_EQ(t.name(t.elba), c.stored);
            EXPECT_EQ(t.label(t.logbook(t.elba)), c.stored);
            EXPECT_EQ(t.browser.currentNode(), t.logbook(t.elba));
            // The neighbouring logbook keeps its name, so the update is limited to the selected
            // one.
            EXPECT_EQ(t.name(t.ustica), QStringLiteral("Ustica"));
        }
    }
}

TEST(EditingCommands, RenameOnlyForALogbookAndFailureKeepsTheName) {
    Logbooks t;
    EXPECT_FALSE(t.commands.mnuLBRename_Click());  // the root
    t.select(t.dive(t.a));
    // A dive is refused like the root, and without a box. The label edit is also tried directly
    // below, since the refusal must not depend on the first call having been made.
    EXPECT_FALSE(t.commands.mnuLBRename_Click());
    EXPECT_TRUE(t.commands.tvTreeView_AfterLabelEdit(QStringLiteral("Capri"))) << "a dive's label keeps its date";
    EXPECT_TRUE(t.boxes.shown().empty());

    t.select(t.logbook(t.elba));
    const QStringList before = t.fx.snapshot();
    t.fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    // A failed write cancels the edit, so the label does not show a name that was not stored.
    EXPECT_TRUE(t.commands.tvTreeView_AfterLabelEdit(QStringLiteral("Capri")));
    t.fx.exec(QStringLiteral("ROLLBACK"));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    // The comparison stops at the opening bracket, so this test does not depend on which error
    // number is reported.
    EXPECT_TRUE(t.boxes.shown()[0].text.startsWith(
        QStringLiteral("[frmMain.tvTreeView_AfterLabelEdit] Error updating node label\n[")));
    EXPECT_EQ(t.fx.snapshot(), before);
    EXPECT_EQ(t.label(t.logbook(t.elba)), QStringLiteral("Elba"));
    EXPECT_EQ(t.browser.currentNode(), t.logbook(t.elba));
}

TEST(EditingCommands, ChangeDiveTimeWithoutADiveShows3001) {
    Logbooks t;
    // Neither the root nor a logbook has a date to change, so both must lead to the same box.
    for (const NodeKey& key : {t.browser.tree().root().key, t.logbook(t.elba)}) {
        t.select(key);
        bool opened = false;
        // The callback stands for the dialog. That it is not called proves the check comes before
        // the dialog and not after it.
        t.commands.mnuLBModifyDiveTime_Click([&](ModifyDateTimePresenter&) { opened = true; });
        EXPECT_FALSE(opened);
        // select clears the boxes in each round, so exactly one is expected both times.
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].text, getString(3001));
        EXPECT_EQ(t.boxes.shown()[0].style, MsgStyle::Critical);
        EXPECT_EQ(t.boxes.shown()[0].title, getString(1004));
    }
}

TEST(EditingCommands, ChangeDiveTimeStoresTheMinuteAndShowsTheStoredDate) {
    Logbooks t;
    t.select(t.dive(t.a));
    // The edit is left pending on the dive whose date is to change, to see that the command does
    // not lose it when the row is written and read again.
    t.browser.cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Anna"));
    QString shownText;
    QDateTime shownValue;
    // The seconds are given on purpose: 14:20:37 must be stored as 14:20:00.
    t.commands.mnuLBModifyDiveTime_Click(
        answer(QDateTime(QDate(2008, 5, 31), QTime(14, 20, 37), Qt::UTC), &shownText, &shownValue));
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(t.a)), QStringLiteral("Anna"))
        << "pending edits are stored first";
    // The dialog opened with the stored date of the dive, not with the present time.
    EXPECT_EQ(shownValue, QDateTime(QDate(2009, 7, 14), QTime(10, 30), Qt::UTC));
    EXPECT_EQ(shownText, generalDate::text(QStringLiteral("2009-07-14 10:30:00")));
    EXPECT_EQ(t.when(t.a), QStringLiteral("2008-05-31 14:20:00"));
    // The label is compared with the date after cutting to the minute, so it has to come from what
    // was stored rather than from what was picked.
    EXPECT_EQ(t.label(t.dive(t.a)), generalDate::text(QStringLiteral("2008-05-31 14:20:00")));
    EXPECT_EQ(t.browser.currentNode(), t.dive(t.a));
    EXPECT_EQ(Settings::instance().currentDiveID(), t.a);
}

TEST(EditingCommands, ChangeDiveTimeUnchangedOrCancelledWritesNothing) {
    Logbooks t;
    t.select(t.dive(t.a));
    const QStringList before = t.fx.snapshot();
    // Confirming the date already stored must not count as a change, nor as a clash of the dive
    // with its own time.
    t.commands.mnuLBModifyDiveTime_Click(answer(QDateTime(QDate(2009, 7, 14), QTime(10, 30), Qt::UTC)));
    t.commands.mnuLBModifyDiveTime_Click(answer(std::nullopt));
    // A dialog that neither confirms nor cancels (closed) counts as Cancel.
    t.commands.mnuLBModifyDiveTime_Click([](ModifyDateTimePresenter& p) { p.setDate(QDate(2001, 1, 1)); });
    // One comparison at the end covers all three attempts, as none of them may write.
    EXPECT_EQ(t.fx.snapshot(), before);
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST(EditingCommands, ChangeDiveTimeToAnotherDivesTimeShows3039AndKeepsTheDate) {
    Logbooks t;
    t.select(t.dive(t.a));
    const QStringList before = t.fx.snapshot();
    // 11:00:45 differs from dive b's stored 11:00:00 and matches it once the seconds are cut. The
    // search for a clash must therefore use the cut time; with the picked one it would miss b.
    t.commands.mnuLBModifyDiveTime_Click(answer(QDateTime(QDate(2009, 7, 15), QTime(11, 0, 45), Qt::UTC)));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].text, getString(3039));
    EXPECT_EQ(t.boxes.shown()[0].style, MsgStyle::Critical);
    EXPECT_EQ(t.boxes.shown()[0].title, getString(1005));
    EXPECT_EQ(t.fx.snapshot(), before);
    EXPECT_EQ(t.browser.currentNode(), t.dive(t.a));
}

TEST(EditingCommands, ChangeDiveTimeFailureShowsTheTaggedBox) {
    Logbooks t;
    t.select(t.dive(t.a));
    t.commands.mnuLBModifyDiveTime_Click([&](ModifyDateTimePresenter& p) {
        p.setDate(QDate(2001, 1, 1));
        p.OKButton_Click();
        // The lock is taken inside the dialog, after OK. The command's steps before the dialog
        // thus run with the file free, and it is the write after it that fails.
        t.fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    });
    t.fx.exec(QStringLiteral("ROLLBACK"));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_TRUE(t.boxes.shown()[0].text.startsWith(
        QStringLiteral("[frmMain.mnuLBModifyDiveTime_click] Error updating date/time\n[3045]")));
    EXPECT_EQ(t.when(t.a), QStringLiteral("2009-07-14 10:30:00"));
    EXPECT_EQ(t.browser.currentNode(), t.dive(t.a));
}

// Each command changes the one node in place: the logbooks opened before stay
// opened, the right node is selected, and the tree equals one built anew from
// the stored logbook.
TEST(EditingCommands, EditsChangeTheTreeInPlaceAsARebuildWould) {
    // The expected selection is a function because the keys depend on ids that exist only once the
    // fixture has been built.
    struct Case {
        const char* what;
        std::function<void(Logbooks&)> run;
        std::function<NodeKey(const Logbooks&)> selected;
    };
    const std::vector<Case> cases{
        {"delete a dive",
         [](Logbooks& t) {
             // Elba still has dive b afterwards, so its node must lose one child and stay open.
             t.select(t.dive(t.a));
             t.boxes.queueAnswer(MsgResult::Yes);
             t.commands.mnuLBDelete_Click();
         },
         [](const Logbooks& t) { return t.logbook(t.elba); }},
        {"delete a logbook",
         [](Logbooks& t) {
             // Here Ustica is deleted while Elba, opened before, must not be closed by the change
             // of the tree.
             t.select(t.logbook(t.ustica));
             t.boxes.queueAnswer(MsgResult::Yes);
             t.commands.mnuLBDelete_Click();
         },
         [](const Logbooks& t) { return t.browser.tree().root().key; }},
        {"rename",
         [](Logbooks& t) {
             t.select(t.logbook(t.elba));
             t.commands.tvTreeView_AfterLabelEdit(QStringLiteral("Capri"));
         },
         [](const Logbooks& t) { return t.logbook(t.elba); }},
        {"change dive time",
         [](Logbooks& t) {
             t.select(t.dive(t.b));
             // Dive b moves from 15 July to 13 July, which is before dive a on the 14th. The two
             // change places by date, so replacing the label without moving the node would differ
             // from a rebuilt tree.
             t.commands.mnuLBModifyDiveTime_Click(answer(QDateTime(QDate(2009, 7, 13), QTime(8, 5), Qt::UTC)));
         },
         [](const Logbooks& t) { return t.dive(t.b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Logbooks t;
        const NodeKey elba = t.logbook(t.elba);
        // Asking for the dives puts Elba in its opened state before the command runs, so the later
        // check shows that the state was kept.
        ASSERT_FALSE(t.browser.tree().dives(elba).empty());  // the diver opened Elba
        c.run(t);
        // A failure box would have another title, so this also catches a command that failed
        // without a visible effect on the tree.
        for (const MessageRequest& box : t.boxes.shown())
            EXPECT_EQ(box.title, getString(1003)) << "only the question: " << box.text.toStdString();
        EXPECT_EQ(t.browser.currentNode(), c.selected(t));
        if (t.browser.tree().node(elba)) {
            EXPECT_TRUE(t.browser.tree().hasDiveNodes(elba)) << "Elba stays open";
        }
        // The second tree is built from the database with the same model and filter. Equality
        // shows that the change in place left no stale, missing or misplaced node.
        LogbookTree anew;
        anew.build(32, NodeKey(), Settings::instance().databaseName(), Settings::instance().currentFilter());
        EXPECT_EQ(treeSnapshot(t.browser.tree()), treeSnapshot(anew));
    }
}

// An edit that takes the selected dive out of the dive-list query's rows (a
// date or an activity the filter leaves out, or a dive another program deleted
// meanwhile) leaves the window as a delete does: the dive's node goes, its
// logbook is selected with the pages and commands of a logbook, what was typed
// for the dive is stored, and the diver is told why the dive is not shown.
TEST(EditingCommands, AnEditThatTakesTheSelectedDiveOutOfTheTreeLeavesTheWindowAsADeleteDoes) {
    // The range takes in both dives of Elba, on 14 and 15 July 2009, so a new date can take one of
    // them out.
    const QString july = QStringLiteral(
        "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL   AND [DATETIME] BETWEEN #07/01/2009 00:00# AND #07/31/2009 "
        "23:59#  ORDER BY [DATETIME] DESC");
    const QString night =
        QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL    AND ACTIVITY = 4  ORDER BY [DATETIME] DESC");
    // The edit is run on dive b, which is selected beforehand. diver is null where nothing was
    // typed, and the stored name is then not checked.
    struct Case {
        const char* what;
        QString filter;
        std::function<void(Logbooks&)> edit;
        std::function<QString(Logbooks&)> told;  // the box that says why
        const char* diver;                       // what was typed for the dive, stored
    };
    const std::vector<Case> cases{
        {"Change Dive Time out of the date filter", july,
         [](Logbooks& t) {
             // 31 May 2008 lies before the range, so the write succeeds and the dive then drops
             // out of the rows. The box names the new date, the one the dive now has.
             t.commands.mnuLBModifyDiveTime_Click(answer(QDateTime(QDate(2008, 5, 31), QTime(14, 20), Qt::UTC)));
         },
         [](Logbooks&) {
             return getStringReplace(3064, QStringLiteral("|1"),
                                     generalDate::text(QStringLiteral("2008-05-31 14:20:00")));
         },
         nullptr},
        {"an activity out of the activity filter, after a name was typed", night,
         [](Logbooks& t) {
             // The name is still pending when the list choice is made. The choice takes the dive
             // out of the rows, so the name must be stored along with it or it would be lost.
             t.browser.cursor().setPendingEdit(QStringLiteral("DIVER"), QStringLiteral("Bruno"));
             GeneralInfoPresenter page(t.browser);
             page.fillGeneralInfoPage();
             // The activity goes from 4 to 5, which the filter leaves out. The call returns the
             // value now chosen, and the box names the old date because only the activity changed.
             EXPECT_EQ(page.listClick(QStringLiteral("ACTIVITY"), 5), 5);
         },
         [](Logbooks&) {
             return getStringReplace(3064, QStringLiteral("|1"),
                                     generalDate::text(QStringLiteral("2009-07-15 11:00:00")));
         },
         "Bruno"},
        {"Change Dive Time of a dive another program deletes meanwhile", july,
         [](Logbooks& t) {
             t.commands.mnuLBModifyDiveTime_Click([&t](ModifyDateTimePresenter& p) {
                 // The row is deleted while the dialog is open. The new date, 20 July, lies within
                 // the filter, so the dive leaves the tree because it is gone and not because of
                 // its date; the box accordingly gives the other reason, with the date the dive
                 // had before.
                 t.fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(t.b));
                 p.setDate(QDate(2009, 7, 20));
                 p.OKButton_Click();
             });
         },
         [](Logbooks&) {
             return QStringLiteral(
                        "[frmMain.mnuLBModifyDiveTime_click] The dive of %1 is no longer in the "
                        "logbook: another program deleted it.")
                 .arg(generalDate::text(QStringLiteral("2009-07-15 11:00:00")));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Logbooks t;
        // All dives get activity 4 first, so the activity filter starts with the same dives of
        // Elba as the date filter.
        t.fx.exec(QStringLiteral("UPDATE DIVE SET ACTIVITY = 4"));
        // The filter is set before the tree is loaded again; the tree loaded by the fixture was
        // built without it.
        Settings::instance().setCurrentFilter(c.filter);
        t.browser.loadTreeView(32, QString());
        const NodeKey elba = t.logbook(t.elba);
        t.select(t.dive(t.b));
        c.edit(t);

        // One box exactly: the reason, and no failure or second notice beside it. If the count is
        // wrong, the texts are printed to show which boxes came up.
        ASSERT_EQ(t.boxes.shown().size(), 1u) << t.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(t.boxes.shown()[0].text, c.told(t));
        if (c.diver) {
            EXPECT_EQ(t.fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(t.b)),
                      QLatin1String(c.diver));
        }
        // This holds for the deleted dive too: no edit may stay behind for a row that is no longer
        // shown.
        EXPECT_FALSE(t.browser.cursor().hasPendingEdits());
        // As after the dive was deleted: its logbook, with its list.
        EXPECT_EQ(t.browser.tree().node(t.dive(t.b)), nullptr);
        // The browser's current node and the selection in the tree are checked separately, as the
        // window would be inconsistent if just one of them moved to the logbook.
        EXPECT_EQ(t.browser.currentNode(), elba);
        EXPECT_EQ(t.browser.treeSelection(), elba);
        // The dive id is reset while the logbook id stays, the same state as after deleting a
        // dive.
        EXPECT_EQ(Settings::instance().currentDiveID(), -1);
        EXPECT_EQ(Settings::instance().currentLogbookID(), t.elba);
        EXPECT_EQ(t.frame.title(), QLatin1Char(' ') + getString(3009) + QStringLiteral(": Elba"));
        // Tab 0 is visible and tab 2 is not, so the pages have changed from those of a dive to
        // those of a logbook.
        EXPECT_TRUE(t.frame.isDiveTabVisible(0));
        EXPECT_FALSE(t.frame.isDiveTabVisible(2));
        EXPECT_TRUE(t.browser.commandState(QStringLiteral("mnuLBDelete")));
        EXPECT_TRUE(t.browser.commandState(QStringLiteral("mnuLBRename")));
        EXPECT_EQ(t.browser.listShown(), BrowserPresenter::ListShown::Dives);
        // Dive a alone is left in the list. The ASSERT on the size protects the access to item 0
        // below.
        ASSERT_EQ(t.browser.diveList().size(), 1);
        EXPECT_EQ(t.browser.diveList().item(0).key, t.dive(t.a));
        LogbookTree anew;
        // The comparison tree uses the case's own filter, so it leaves out dive b as well.
        anew.build(32, NodeKey(), Settings::instance().databaseName(), c.filter);
        EXPECT_EQ(treeSnapshot(t.browser.tree()), treeSnapshot(anew));

        // The commands act on the logbook now shown.
        t.boxes.clear();
        bool opened = false;
        t.commands.mnuLBModifyDiveTime_Click([&](ModifyDateTimePresenter&) { opened = true; });
        EXPECT_FALSE(opened);
        // No is enough here: the wording of the question shows what the command would delete, and
        // nothing needs to be removed.
        t.boxes.queueAnswer(MsgResult::No);
        t.commands.mnuLBDelete_Click();
        // The two texts come in the order of the commands. 3001 shows that no dive is current for
        // the date change, and 3032 with Elba is the question for a logbook; had the delete still
        // been aimed at the dive, it would have asked with 3033.
        EXPECT_EQ(t.boxes.texts(),
                  (QStringList{getString(3001), getStringReplace(3032, QStringLiteral("|1"), QStringLiteral("Elba"))}));
    }
}
