// The logbook tree and the NEW and DELETE commands that the download dialog and
// the planner's save dialog share, on a temporary logbook with scripted boxes.

#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TemporaryLogbook.h"
#include "platform/TestEnvironment.h"
#include "store/LogbookChooser.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test gets its own settings, logbook and script of answers. A chooser made here reports into
// the fixture, so it must not outlive the test.
class LogbookChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.store("Language", "0");
        env.store("DiveComputer", "4");
        logbook.use();
    }
    // The callback keeps the routine and the error number in the order of the calls, so a test can
    // tell which step failed.
    LogbookChooser chooser() {
        return LogbookChooser([this](LogbookChooser::Routine r, const CaughtError& e) {
            reports.push_back({r, e.number});
        });
    }
    QString tooLong() const { return getString(3012); }
    // The refusal text ends with the characters themselves, so it must change together with the
    // set the chooser refuses.
    QString forbidden() const { return getString(3013) + ": & ' % *"; }
    QString exists() const { return getString(3014); }

    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    std::vector<std::pair<LogbookChooser::Routine, int32_t>> reports;
};

}  // namespace

TEST_F(LogbookChooserTest, TheTreeHoldsTheLogbooksOfTheModelInTableOrder) {
    const int32_t a = logbook.addLogbook("Red Sea", 4);
    // Added between the two others, so a list that isn't filtered by model would have three
    // entries. Red Sea comes before Elba, which shows the order of the table and not of the
    // alphabet.
    logbook.addLogbook("Other model", 8);
    const int32_t b = logbook.addLogbook("Elba", 4);
    LogbookChooser c = chooser();
    c.load(4);
    EXPECT_EQ(c.rootKey(), "DCkavo RGBM");
    EXPECT_EQ(c.rootText(), "kavo RGBM");
    ASSERT_EQ(c.logbooks().size(), 2u);
    EXPECT_EQ(c.logbooks()[0].key, "LB" + QString::number(a));
    EXPECT_EQ(c.logbooks()[1].key, "LB" + QString::number(b));
    EXPECT_EQ(c.logbooks()[1].text, "Elba");
    EXPECT_TRUE(c.isNewEnabled());
    EXPECT_FALSE(c.isDeleteEnabled());
    EXPECT_EQ(c.selectedLogbook(), nullptr);
    c.nodeClick(c.rootKey());
    EXPECT_EQ(c.selectedLogbook(), nullptr);
    c.nodeClick(c.logbooks()[0].key);
    ASSERT_NE(c.selectedLogbook(), nullptr);
    EXPECT_EQ(c.selectedLogbook()->text, "Red Sea");
    // Selecting isn't enough for DELETE: this logbook was in the table before the chooser loaded
    // it.
    EXPECT_FALSE(c.isDeleteEnabled());
}

// Each answer is refused with its text and the input box comes back; the last
// answer of each row is what ends the loop.
TEST_F(LogbookChooserTest, NamesAreCheckedAndAskedAgainAfterEachRefusal) {
    logbook.addLogbook("Red Sea", 4);
    logbook.addLogbook("Other", 8);
    struct Case {
        QString answer;
        QString refusal;  // empty: accepted
    };
    // The limit is twenty characters counted with the blanks around the name, so 21 digits fail
    // and so do 19 digits with four blanks. The comparison with existing names ignores case, as
    // red sea shows against Red Sea.
    const std::vector<Case> cases = {
        {"123456789012345678901", tooLong()},
        {"  1234567890123456789  ", tooLong()},  // 19 characters, 23 as stored
        {"Reef & Wreck", forbidden()},
        {"100%", forbidden()},
        {"Diver's log", forbidden()},
        {"*", forbidden()},
        {"red sea", exists()},
        {"Red Sea", exists()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answer.toStdString());
        boxes.clear();
        LogbookChooser c = chooser();
        c.load(4);
        boxes.queueInput(k.answer);
        boxes.queueInput(QString());  // then a blank answer ends NEW
        EXPECT_FALSE(c.newLogbook());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, k.refusal);
        EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
        EXPECT_EQ(boxes.shown()[0].title, getString(1005));
        // Two prompts: the refused answer and the blank one that ends the loop. The blank one adds
        // no box, so a single box is shown.
        EXPECT_EQ(boxes.prompts().size(), 2);
        EXPECT_EQ(logbook.count("FILE"), 2);
    }
}

TEST_F(LogbookChooserTest, AcceptedNamesAreStoredAsTyped) {
    // Twenty characters; a name with blanks around it; a name another model uses;
    // quotes and statement text that only the bound parameter keeps harmless.
    logbook.addLogbook("Other", 8);
    for (const QString& name : {QStringLiteral("12345678901234567890"), QStringLiteral("  Elba  "),
                                QStringLiteral("Other"), QStringLiteral("\"a\"); DROP TABLE x--")}) {
        SCOPED_TRACE(name.toStdString());
        // A chooser takes no second NEW right after a successful one, so each name needs a fresh
        // chooser, which loads the names stored in the rounds before.
        LogbookChooser c = chooser();
        c.load(4);
        boxes.clear();
        boxes.queueInput(name);
        ASSERT_TRUE(c.newLogbook());
        EXPECT_TRUE(boxes.shown().empty());
        // The highest FILE_ID belongs to the row just inserted, and its name is compared with the
        // blanks left on.
        const auto newest = logbook.rows("SELECT FILE_ID, FILENAME FROM FILE ORDER BY FILE_ID DESC LIMIT 1");
        ASSERT_EQ(newest.size(), 1);
        EXPECT_EQ(newest[0][1], name);
        EXPECT_EQ(c.ownLogbookKey(), "LB" + newest[0][0]);
        EXPECT_EQ(c.selectedKey(), c.ownLogbookKey());
        EXPECT_EQ(c.logbooks().back().text, name);
        EXPECT_FALSE(c.isNewEnabled());
        EXPECT_TRUE(c.isDeleteEnabled());
        // Another NEW waits for DELETE.
        EXPECT_FALSE(c.newLogbook());
    }
    // The new row carries the model given to load().
    EXPECT_EQ(logbook.rows("SELECT DIVE_MODEL FROM FILE WHERE FILENAME = '  Elba  '"), QList<QStringList>{{"4"}});
}

TEST_F(LogbookChooserTest, ABlankOrCancelledAnswerChangesNothing) {
    // Blanks alone and no value at all, which stands for a cancelled box, both end NEW without a
    // refusal.
    for (const std::optional<QString>& answer : {std::optional<QString>("   "), std::optional<QString>()}) {
        LogbookChooser c = chooser();
        c.load(4);
        boxes.queueInput(answer);
        EXPECT_FALSE(c.newLogbook());
        EXPECT_TRUE(c.ownLogbookKey().isEmpty());
        EXPECT_TRUE(c.isNewEnabled());
    }
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(logbook.count("FILE"), 0);
}

TEST_F(LogbookChooserTest, DeleteRemovesOnlyTheLogbookMadeHereAfterAskingWithItsName) {
    const int32_t other = logbook.addLogbook("Elba", 4);
    LogbookChooser c = chooser();
    c.load(4);
    boxes.queueInput("Ustica");
    ASSERT_TRUE(c.newLogbook());
    const QString own = c.ownLogbookKey();

    // The node click rule: DELETE only on the logbook made here.
    c.nodeClick("LB" + QString::number(other));
    EXPECT_FALSE(c.isDeleteEnabled());
    // With another node selected the call returns without asking, so no answer is queued for it.
    c.deleteLogbook();
    EXPECT_TRUE(boxes.shown().empty());
    c.nodeClick(own);
    EXPECT_TRUE(c.isDeleteEnabled());

    boxes.queueAnswer(MsgResult::No);
    c.deleteLogbook();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Delete Logbook Ustica: are you sure??");
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::YesNo);
    EXPECT_EQ(logbook.count("FILE"), 2);
    // Answering No keeps both rows, but it still enables NEW and disables DELETE, so the own node
    // is clicked again before the second try.
    EXPECT_TRUE(c.isNewEnabled());
    EXPECT_FALSE(c.isDeleteEnabled());

    c.nodeClick(own);
    boxes.queueAnswer(MsgResult::Yes);
    c.deleteLogbook();
    EXPECT_EQ(logbook.rows("SELECT FILENAME FROM FILE"), QList<QStringList>{{"Elba"}});
    ASSERT_EQ(c.logbooks().size(), 1u);
    EXPECT_TRUE(c.selectedKey().isEmpty());
    // The key of the deleted logbook stays readable, while the selection is cleared.
    EXPECT_EQ(c.ownLogbookKey(), own);
    EXPECT_TRUE(reports.empty());
}

TEST_F(LogbookChooserTest, AMissingDatabaseIsReportedToTheDialog) {
    // The file goes before the chooser is loaded, so load() and newLogbook() both meet the error
    // and each adds one report.
    ASSERT_TRUE(QFile::remove(logbook.path()));
    LogbookChooser c = chooser();
    c.load(4);
    EXPECT_TRUE(c.logbooks().empty());
    boxes.queueInput("Elba");
    EXPECT_FALSE(c.newLogbook());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].first, LogbookChooser::Routine::FillTree);
    EXPECT_EQ(reports[1].first, LogbookChooser::Routine::NewLogbook);
    EXPECT_EQ(reports[1].second, 3024);
    // SQLite's plain open creates a file that isn't there, which would turn the error into an
    // empty database.
    EXPECT_FALSE(QFile::exists(logbook.path()));
}
