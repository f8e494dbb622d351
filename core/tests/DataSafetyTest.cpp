// A process killed in the middle of a write or an upgrade, a file held by
// another program, a read-only file: the logbook stays as it was.

#include "LogbookFixture.h"

#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ErrorNumberOf.h"
#include "platform/WithoutRights.h"
#include "store/DBVersion.h"
#include "store/DbErrors.h"
#include "store/DiveModule.h"
#include "store/Workspace.h"

#include <QFile>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Runs `work` in a child process that tells the parent when it has reached the
// point of no return by writing to a pipe, then waits there to be killed.
// Returns true when the child got there and was killed by SIGKILL.
template <typename Work>
bool killChildMidway(Work work) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int signalFd = fds[1];
        work([signalFd] {
            const char c = 'x';
            if (write(signalFd, &c, 1) != 1) _exit(3);
            for (;;) pause();
        });
        _exit(2);  // never got to the point: the parent reports it
    }
    close(fds[1]);
    char c = 0;
    const bool reached = read(fds[0], &c, 1) == 1;
    close(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return reached && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
}  // namespace

TEST(DataSafety, KilledDuringAWriteTransaction) {
    LogbookFixture fx;
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 1);
    fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QStringLiteral("0010000000000000"));
    const QStringList before = fx.snapshot();
    fx.closeDirect();  // no open connection may cross the fork
    ASSERT_TRUE(killChildMidway([&](auto stop) {
        Workspace& ws = Workspace::defaultWorkspace();
        ws.beginTrans();
        Database db = ws.openDatabase(Settings::instance().databaseName());
        db.execute(QStringLiteral("UPDATE FILE SET FILENAME = 'Renamed'"));
        db.execute(QStringLiteral("DELETE FROM DIVE"));
        for (int k = 0; k < 300; ++k) {
            RowWriter row = db.addNew(QStringLiteral("DIVE"));
            row.setField(QStringLiteral("FILE_ID"), QVariant::fromValue<qlonglong>(book));
            row.setField(QStringLiteral("DATETIME"), QDateTime(QDate(2010, 1, 1), QTime(0, 0)).addSecs(k * 60));
            row.setField(QStringLiteral("SAMPLE"), QString(4000, QLatin1Char('1')));
            row.update();
        }
        stop();
    }));
    EXPECT_EQ(fx.snapshot(), before);
    EXPECT_EQ(fx.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST(DataSafety, KilledDuringTheSampleUpgrade) {
    LogbookFixture fx("2.0");
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 1);
    for (int k = 0; k < 200; ++k)
        fx.addDive(book, QStringLiteral("2009-07-01 %1:%2:00").arg(k / 60 + 10).arg(k % 60, 2, 10, QLatin1Char('0')),
                   QStringLiteral("123004005006").repeated(50));
    const QStringList before = fx.snapshot();
    fx.closeDirect();
    ASSERT_TRUE(killChildMidway([](auto stop) {
        setUpgradeProgressHook([stop](int done) {
            if (done == 150) stop();
        });
        checkDatabaseVersion();
    }));
    EXPECT_EQ(fx.snapshot(), before);
    fx.closeDirect();
    // The next start finds the file as it was and upgrades it whole.
    checkDatabaseVersion();
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT VERSION FROM VERSION")), QStringLiteral("2.2"));
    EXPECT_EQ(fx.scalar(QStringLiteral("SELECT count(*) FROM DIVE WHERE length(SAMPLE) = 800")), QStringLiteral("200"));
}

TEST(DataSafety, FileHeldByAnotherProgram) {
    LogbookFixture fx("2.1");
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 1);
    fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QStringLiteral("0010000000000000"));
    const QStringList before = fx.snapshot();
    fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));  // another writer holds the file
    EXPECT_EQ(errorNumberOf([&] { loadDives(static_cast<int32_t>(book), false, QString()); }), dbError::FileInUse);
    checkDatabaseVersion();  // silent, and the start goes on
    fx.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(fx.snapshot(), before);
    EXPECT_EQ(loadDives(static_cast<int32_t>(book), false, QString()).size(), 1u);
}

TEST(DataSafety, ReadOnlyFileIsReadButNeverWritten) {
    LogbookFixture fx("2.1");
    const auto book = fx.addLogbook(QStringLiteral("Elba"), 1);
    fx.addDive(book, QStringLiteral("2009-07-01 09:00:00"), QStringLiteral("0010000000000000"));
    const QStringList before = fx.snapshot();
    fx.closeDirect();
    QFile::setPermissions(fx.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(fx.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                           QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    // Permissions do not bind the superuser: the checks run in a child that
    // gives up its rights first. Each failed check sets one bit of the exit code.
    const pid_t pid = fork();
    if (pid == 0) {
        if (!giveUpRights()) _exit(64);
        int failed = 0;
        try {
            if (loadDives(static_cast<int32_t>(book), false, QString()).size() != 1) failed |= 1;
        } catch (...) {
            failed |= 1;
        }
        checkDatabaseVersion();
        try {
            Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
            if (!db.isReadOnly()) failed |= 2;
            if (errorNumberOf([&] { db.execute(QStringLiteral("DELETE FROM DIVE")); }) != dbError::ReadOnly)
                failed |= 4;
        } catch (...) {
            failed |= 8;
        }
        _exit(failed);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    QFile::setPermissions(fx.path(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(fx.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(fx.snapshot(), before);
}
