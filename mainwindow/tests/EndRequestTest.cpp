// The system ends the program (SIGTERM, SIGHUP, SIGINT): what the diver typed
// is stored as Exit stores it, without a question. The program runs as a child
// process (a host around its own start-up and event loop) that receives the
// signal after the typing.

#include "LogbookFixture.h"

#include "platform/SettingsStore.h"
#include "platform/WithoutRights.h"
#include "store/DbErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Every wait on the host is bounded: a host that hangs fails the test.
constexpr int kWaitMs = 60000;

struct HostRun {
    bool ready = false;  // the host typed and waited for events
    bool ended = false;  // it ended on its own after the signal
    int status = 0;
    QStringList boxes;  // the texts of the message boxes it showed
};

// Runs the host on the logbook of `fx`: it selects `dive`, types `typed` into
// the diver's name, then gets `signal`. `asNobody` runs it without the
// superuser's rights, so that file permissions bind it.
HostRun runHost(const LogbookFixture& fx, int64_t dive, const QString& typed, int signal, bool asNobody) {
    HostRun run;
    // Without the superuser's rights the host needs a runtime folder of its own.
    const QByteArray runtime = (fx.folder() + QStringLiteral("/runtime")).toLocal8Bit();
    if (asNobody && geteuid() == 0 &&
        (mkdir(runtime.constData(), 0700) != 0 || chown(runtime.constData(), 65534, 65534) != 0))
        return run;
    QStringList environment;
    if (asNobody && geteuid() == 0) environment << QStringLiteral("XDG_RUNTIME_DIR=") + QString::fromLocal8Bit(runtime);
    // Run from the handle the test opened: the build folder need not admit nobody.
    const ChildProgram host(QStringLiteral(VUMO_END_REQUEST_HOST),
                            {fx.folder(), fx.folder() + QStringLiteral("/config"), QString::number(dive), typed},
                            environment, fx.folder());
    if (!host.ready()) return run;
    int out[2];
    if (pipe(out) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        host.exec(asNobody);
    }
    close(out[1]);
    QByteArray output;
    bool signalled = false;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int n = poll(&p, 1, kWaitMs);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the host hangs
        char chunk[4096];
        const ssize_t got = read(out[0], chunk, sizeof chunk);
        if (got <= 0) {
            run.ended = true;  // it closed its output: it has ended
            break;
        }
        output.append(chunk, got);
        if (!signalled && output.contains("ready\n")) {
            run.ready = true;
            kill(pid, signal);
            signalled = true;
        }
    }
    close(out[0]);
    if (!run.ended) kill(pid, SIGKILL);
    waitpid(pid, &run.status, 0);
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith("box:")) run.boxes << QString::fromUtf8(line.mid(4)).replace(QStringLiteral("\\n"), "\n");
    return run;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Logbook {
    LogbookFixture fx;
    int64_t dive = 0;
    Logbook() {
        settingsStore::save(QStringLiteral("DiveComputer"), QStringLiteral("32"));
        settingsStore::save(QStringLiteral("Language"), QStringLiteral("0"));
        dive = fx.addDive(fx.addLogbook(QStringLiteral("Elba"), 32), QStringLiteral("2009-07-14 10:30:00"),
                          QStringLiteral("0010000000000000"));
        fx.closeDirect();
    }
    QString diver() { return fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(dive)); }
};
}  // namespace

TEST(EndRequest, ASignalStoresWhatWasTypedAndEndsTheProgram) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        Logbook book;
        const HostRun run = runHost(book.fx, book.dive, QStringLiteral("Anna"), signal, false);
        ASSERT_TRUE(run.ready);
        ASSERT_TRUE(run.ended);
        ASSERT_TRUE(WIFEXITED(run.status)) << "ended by the signal itself, not by the program";
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(book.diver(), QStringLiteral("Anna"));
    }
}

TEST(EndRequest, ALogbookThatCannotBeWrittenIsToldAndTheProgramStillEnds) {
    Logbook book;
    const QString folder = book.fx.folder();
    const QByteArray before = bytesOf(book.fx.path());
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QString settingsFile = settingsStore::filePath(settingsStore::AppName);
    QFile::setPermissions(book.fx.path(), readable);
    QFile::setPermissions(folder, readable | enterable | QFile::WriteOwner);
    QFile::setPermissions(folder + QStringLiteral("/config"), readable | enterable | QFile::WriteOwner);
    QFile::setPermissions(QFileInfo(settingsFile).absolutePath(), readable | enterable | QFile::WriteOwner);
    QFile::setPermissions(settingsFile, readable | QFile::WriteOwner);
    const HostRun run = runHost(book.fx, book.dive, QStringLiteral("Anna"), SIGTERM, true);
    QFile::setPermissions(book.fx.path(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(run.ready);
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    ASSERT_EQ(run.boxes.size(), 1) << run.boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(run.boxes[0].startsWith(QStringLiteral("[frmMain.Form_QueryUnload] The changes to the dive could not "
                                                       "be stored in the logbook \"%1/dives.mdb\".\n[%2]")
                                            .arg(folder)
                                            .arg(dbError::ReadOnly)))
        << run.boxes[0].toStdString();
    EXPECT_TRUE(run.boxes[0].endsWith(QStringLiteral("\n\nThe program ends without storing the changes.")));
    EXPECT_EQ(bytesOf(book.fx.path()), before);
}
