// A save that cannot be written leaves the logbook exactly as it was, reports
// the failure once with the critical icon, and keeps the dialog open with bOk
// false: a duplicate row, a missing database, a database another program holds
// locked, and a process killed in the middle of the save.

#include "PlannerTestSupport.h"
#include "planner/SimulatorSavePresenter.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TemporaryLogbook.h"
#include "platform/TestEnvironment.h"
#include "store/Workspace.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QDateTime kStamp(QDate(2026, 12, 17), QTime(23, 40, 5), Qt::UTC);

class SaveFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.store("Language", "0");
        env.store("DiveComputer", "4");
        logbook.use();
        elba = logbook.addLogbook("Elba", 4);
    }
    // A dialog with Elba selected and the plan given.
    std::unique_ptr<SimulatorSavePresenter> readyToSave() {
        auto p = std::make_unique<SimulatorSavePresenter>([] { return kStamp; });
        p->hide = [this] { ++hides; };
        p->load();
        auto dive = newPlan(4);
        addDepths(*dive, {50, 100, 150});
        p->setCurrentDive(dive);
        p->nodeClick("LB" + QString::number(elba));
        return p;
    }
    // Answers Yes to the question and checks what a failed save leaves.
    void expectFailedSave(SimulatorSavePresenter& p, int32_t number) {
        boxes.clear();
        boxes.queueAnswer(MsgResult::Yes);
        p.ok();
        EXPECT_FALSE(p.bOk());
        EXPECT_EQ(hides, 0);
        EXPECT_TRUE(p.diveID().isEmpty());
        EXPECT_FALSE(p.holdsTransaction());
        EXPECT_EQ(Workspace::defaultWorkspace().transactionLevel(), 0);
        ASSERT_EQ(boxes.shown().size(), 2u);  // the question, then the failure
        const MessageRequest& box = boxes.shown()[1];
        EXPECT_EQ(box.style, MsgStyle::Critical);
        EXPECT_TRUE(
            box.text.startsWith("[frmSimulatorSave.btnOk_Click] Errore in scrittura del record 2026-12-17 23:40:05\n[" +
                                QString::number(number) + "] "))
            << box.text.toStdString();
    }

    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    int32_t elba = 0;
    int hides = 0;
};

}  // namespace

TEST_F(SaveFailureTest, ASecondSaveInTheSameSecondIsRefusedAndReported) {
    auto first = readyToSave();
    boxes.queueAnswer(MsgResult::Yes);
    first->ok();
    ASSERT_TRUE(first->bOk());
    hides = 0;
    const auto before = logbook.snapshot();

    auto second = readyToSave();
    expectFailedSave(*second, 3022);
    EXPECT_EQ(logbook.snapshot(), before);
    // The dialog stays usable: Cancel closes it with nothing saved.
    second->cancel();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(second->bOk());
}

TEST_F(SaveFailureTest, AMissingDatabaseIsReportedAndNotCreated) {
    auto p = readyToSave();
    ASSERT_TRUE(QFile::remove(logbook.path()));
    expectFailedSave(*p, 3024);
    EXPECT_FALSE(QFile::exists(logbook.path()));
}

TEST_F(SaveFailureTest, ADatabaseLockedByAnotherConnectionIsReported) {
    auto p = readyToSave();
    const auto before = logbook.snapshot();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(logbook.path()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    boxes.clear();
    boxes.queueAnswer(MsgResult::Yes);
    p->ok();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(p->bOk());
    EXPECT_EQ(hides, 0);
    EXPECT_EQ(Workspace::defaultWorkspace().transactionLevel(), 0);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].style, MsgStyle::Critical);
    EXPECT_TRUE(boxes.shown()[1].text.startsWith("[frmSimulatorSave.btnOk_Click] Errore in scrittura del record "));
    EXPECT_EQ(logbook.snapshot(), before);
}

TEST_F(SaveFailureTest, AProcessKilledDuringTheSaveLeavesTheLogbookAsItWas) {
    const auto before = logbook.snapshot();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        auto p = readyToSave();
        // Once the row is written, tell the parent and wait to be killed.
        p->rowWritten = [&] {
            const char c = 'x';
            if (write(fds[1], &c, 1) != 1) _exit(3);
            for (;;) pause();
        };
        boxes.queueAnswer(MsgResult::Yes);
        p->ok();
        _exit(4);  // never reached the point
    }
    close(fds[1]);
    char c = 0;
    const bool reached = read(fds[0], &c, 1) == 1;
    close(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(reached);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(logbook.snapshot(), before);
    EXPECT_EQ(logbook.count("DIVE"), 0);
}
