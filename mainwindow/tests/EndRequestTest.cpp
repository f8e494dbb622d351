// The system ends the program (SIGTERM, SIGHUP, SIGINT): what the diver typed
// is stored as Exit stores them, without a question, whatever the program was
// doing, and nothing half-done is kept. The program runs as a child process (a
// host around its own start-up and event loop) that is brought into a state,
// then receives the signal.

#include "ChildProcess.h"
#include "LogbookFixture.h"

#include "platform/SettingsStore.h"
#include "platform/WithoutRights.h"
#include "store/DbErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Every wait on the host to get somewhere is bounded: a host that hangs fails the test.
constexpr int kWaitMs = 60000;
// The program ends within this after the system asked.
constexpr int kEndMs = 2000;

const QString kHost = QStringLiteral(VUMO_END_REQUEST_HOST);

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A logbook "Elba" of the dive computer `model` with one dive, and more when
// asked (each with a profile of `samples` samples), the dive's note `memo`.
struct Logbook {
    LogbookFixture fx;
    int64_t dive = 0;
    explicit Logbook(int32_t model = 32, int moreDives = 0, int samples = 1, const QString& memo = QString()) {
        settingsStore::save(QStringLiteral("DiveComputer"), QString::number(model));
        settingsStore::save(QStringLiteral("Language"), QStringLiteral("0"));
        const int64_t file = fx.addLogbook(QStringLiteral("Elba"), model);
        QVariantMap columns;
        if (!memo.isEmpty()) columns.insert(QStringLiteral("MEMO"), memo);
        dive = fx.addDive(file, QStringLiteral("2009-07-14 10:30:00"), QStringLiteral("0010000000000000"), columns);
        // Down to 30 m and back, one sample each (depth in decimetres, then rate, stop, deco).
        QString profile;
        for (int i = 0; i < samples; ++i)
            profile += QStringLiteral("%1").arg(std::min(i, samples - i) * 300 / std::max(samples / 2, 1), 4, 10,
                                                QLatin1Char('0')) +
                       QStringLiteral("000000000000");
        const QDateTime first(QDate(2009, 8, 1), QTime(9, 0));
        for (int d = 0; d < moreDives; ++d)
            fx.addDive(file, first.addSecs(3600LL * d).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), profile);
        fx.closeDirect();
    }
    QString diver() { return fx.scalar(QStringLiteral("SELECT DIVER FROM DIVE WHERE DIVE_ID = %1").arg(dive)); }
    QString count(const char* table) { return fx.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); }
};

// Starts the host on the logbook of `book` in `state`, typing `typed`.
bool startHost(ChildProcess& host, Logbook& book, const QString& typed, const char* state,
               const QStringList& environment = {}, bool asNobody = false) {
    const QString folder = book.fx.folder();
    return host.start(
        kHost,
        {folder, folder + QStringLiteral("/config"), QString::number(book.dive), typed, QString::fromLatin1(state)},
        environment, asNobody);
}

std::string diagnosis(const ChildProcess& host) {
    return "host output:\n" + host.output().toStdString() + "\nhost errors:\n" + host.errors().toStdString();
}

// A simulated dive computer of tools/ on a pseudo-terminal.
struct Simulator {
    ChildProcess process;
    QString device;  // the path it serves on
    bool start(const char* program, const QStringList& arguments) {
        if (!process.start(QStringLiteral(VUMO_PROGRAM_DIR) + QLatin1String(program), arguments)) return false;
        // tarselsim prints the path alone, the others "... (export VUMO_COM1=<path>)".
        const QString line = QString::fromLocal8Bit(process.nextLine(kWaitMs));
        const qsizetype at = line.indexOf(QStringLiteral("VUMO_COM1="));
        device = at < 0 ? line.trimmed() : line.mid(at + 10).chopped(1);
        return device.startsWith(QLatin1Char('/'));
    }
    ~Simulator() {
        process.signal(SIGTERM);
        process.waitForEnd(kWaitMs);
    }
};

// Puts the three driver libraries into the program folder of `book`.
void installDrivers(const Logbook& book) {
    for (const char* driver : {"libR750.so", "libKavo.so", "libR350.so"})
        QFile::copy(QStringLiteral(VUMO_PROGRAM_DIR) + QLatin1String(driver),
                    book.fx.folder() + QLatin1Char('/') + QLatin1String(driver));
}

// A note of about `bytes` characters as the notes page stores it: in words,
// or without a blank (a pasted encoded picture, a list of links).
QString longNote(int bytes, bool blanks) {
    QString text = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs17 ");
    const QString run = blanks ? QStringLiteral("reef wall at twenty metres, current from the north ")
                               : QStringLiteral("UmVlZldhbGxBdFR3ZW50eU1ldHJlcw+Q3VycmVudEZyb21Ob3J0aA/");
    while (text.size() < bytes) text += run;
    return text + QStringLiteral("\\par }");
}
}  // namespace

TEST(EndRequest, ASignalStoresWhatWasTypedAndEndsTheProgram) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        Logbook book;
        ChildProcess host;
        ASSERT_TRUE(startHost(host, book, QStringLiteral("Anna"), "typing"));
        ASSERT_TRUE(host.waitForLine("ready", kWaitMs)) << diagnosis(host);
        host.signal(signal);
        ASSERT_TRUE(host.waitForEnd(kWaitMs)) << diagnosis(host);
        ASSERT_TRUE(WIFEXITED(host.status())) << "ended by the signal itself, not by the program";
        EXPECT_EQ(WEXITSTATUS(host.status()), 0);
        EXPECT_TRUE(host.linesStartingWith("box:").isEmpty()) << diagnosis(host);
        EXPECT_EQ(book.diver(), QStringLiteral("Anna"));
    }
}

TEST(EndRequest, ALogbookThatCannotBeWrittenIsToldOnStandardErrorAndTheProgramStillEnds) {
    Logbook book;
    const QString folder = book.fx.folder();
    const QByteArray before = bytesOf(book.fx.path());
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QString settingsFile = settingsStore::filePath(settingsStore::AppName);
    // Without the superuser's rights the host needs a runtime folder of its own.
    const QByteArray runtime = (folder + QStringLiteral("/runtime")).toLocal8Bit();
    if (geteuid() == 0) {
        ASSERT_EQ(mkdir(runtime.constData(), 0700), 0);
        ASSERT_EQ(chown(runtime.constData(), 65534, 65534), 0);
    }
    QFile::setPermissions(book.fx.path(), readable);
    QFile::setPermissions(folder, readable | enterable | QFile::WriteOwner);
    QFile::setPermissions(folder + QStringLiteral("/config"), readable | enterable | QFile::WriteOwner);
    QFile::setPermissions(QFileInfo(settingsFile).absolutePath(), readable | enterable | QFile::WriteOwner);
    QFile::setPermissions(settingsFile, readable | QFile::WriteOwner);
    ChildProcess host;
    const bool started = startHost(host, book, QStringLiteral("Anna"), "typing",
                                   {QStringLiteral("XDG_RUNTIME_DIR=") + QString::fromLocal8Bit(runtime)}, true);
    const bool ready = started && host.waitForLine("ready", kWaitMs);
    host.signal(SIGTERM);
    const bool ended = host.waitForEnd(kWaitMs);
    QFile::setPermissions(book.fx.path(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(ready) << diagnosis(host);
    ASSERT_TRUE(ended) << diagnosis(host);
    ASSERT_TRUE(WIFEXITED(host.status()));
    EXPECT_EQ(WEXITSTATUS(host.status()), 0);
    // No box waits for an answer: the failure is said on standard error.
    EXPECT_TRUE(host.linesStartingWith("box:").isEmpty()) << diagnosis(host);
    const QString errors = QString::fromLocal8Bit(host.errors());
    EXPECT_TRUE(errors.contains(QStringLiteral("[frmMain.Form_QueryUnload] The changes to the dive could not be "
                                               "stored in the logbook \"%1/dives.mdb\".\n[%2]")
                                    .arg(folder)
                                    .arg(dbError::ReadOnly)))
        << diagnosis(host);
    EXPECT_TRUE(errors.contains(QStringLiteral("\n\nThe program ends without storing the changes.")));
    EXPECT_EQ(bytesOf(book.fx.path()), before);
}

TEST(EndRequest, AnEditOfADiveAnotherProgramDeletedIsToldOnStandardErrorAndTheProgramEnds) {
    Logbook book;
    ChildProcess host;
    ASSERT_TRUE(startHost(host, book, QStringLiteral("Anna"), "typing"));
    ASSERT_TRUE(host.waitForLine("ready", kWaitMs)) << diagnosis(host);
    book.fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(book.dive));
    book.fx.closeDirect();
    host.signal(SIGTERM);
    ASSERT_TRUE(host.waitForEnd(kEndMs)) << diagnosis(host);
    ASSERT_TRUE(WIFEXITED(host.status()));
    EXPECT_EQ(WEXITSTATUS(host.status()), 0);
    EXPECT_TRUE(host.linesStartingWith("box:").isEmpty()) << diagnosis(host);
    EXPECT_TRUE(host.errors().contains("is no longer in the logbook: another program deleted it.")) << diagnosis(host);
    EXPECT_EQ(book.count("DIVE"), QStringLiteral("0"));
}

namespace {
enum class Device { None, Tarsel, Kavo, Lorvek };

// A state of the program and how it is reached.
struct GoalCase {
    const char* name;   // the test's name
    const char* state;  // the host's state
    Device device = Device::None;
    QStringList deviceArguments;
    // What the logbook holds besides the typed-on dive: dives with a profile
    // for a long print job, a long note on the dive.
    int moreDives = 0;
    int noteBytes = 0;
    // Said on standard error as the program ends (a failure it tells), if anything.
    const char* told = nullptr;
    bool noteBlanks = true;  // the long note is in words
};

GoalCase dialog(const char* name, const char* state) { return {name, state, Device::None, {}, 0, 0, nullptr}; }

GoalCase device(const char* name, const char* state, Device d, const QStringList& arguments = {}) {
    return {name, state, d, arguments, 0, 0, nullptr};
}

void PrintTo(const GoalCase& c, std::ostream* os) { *os << c.name; }

int32_t modelOf(Device d) {
    switch (d) {
    case Device::Kavo: return 4;
    case Device::Lorvek: return 8;
    default: return 32;
    }
}

const char* simulatorOf(Device d) {
    switch (d) {
    case Device::Tarsel: return "tarselsim";
    case Device::Kavo: return "kavosim";
    case Device::Lorvek: return "r350sim";
    default: return nullptr;
    }
}

class EndRequestGoal : public ::testing::TestWithParam<GoalCase> {};
}  // namespace

// In every state the system may find the program in, SIGTERM ends it within
// two seconds, with what was typed stored and no download half-stored.
TEST_P(EndRequestGoal, SigtermEndsTheProgramWithinTwoSecondsWithWhatWasTypedStored) {
    const GoalCase& c = GetParam();
    Logbook book(modelOf(c.device), c.moreDives, c.moreDives > 0 ? 360 : 1,
                 c.noteBytes > 0 ? longNote(c.noteBytes, c.noteBlanks) : QString());
    const QString memo = book.fx.scalar(QStringLiteral("SELECT MEMO FROM DIVE WHERE DIVE_ID = %1").arg(book.dive));
    const QString dives = book.count("DIVE");
    const QString logbooks = book.count("FILE");
    QStringList environment;
    Simulator simulator;
    if (c.device != Device::None) {
        installDrivers(book);
        if (!c.deviceArguments.isEmpty()) {
            ASSERT_TRUE(simulator.start(simulatorOf(c.device), c.deviceArguments));
            environment << QStringLiteral("VUMO_COM1=") + simulator.device;
        }
    }
    ChildProcess host;
    ASSERT_TRUE(startHost(host, book, QStringLiteral("Anna"), c.state, environment));
    ASSERT_TRUE(host.waitForLine("ready", kWaitMs)) << diagnosis(host);
    host.signal(SIGTERM);
    ASSERT_TRUE(host.waitForEnd(kEndMs)) << diagnosis(host);
    ASSERT_TRUE(WIFEXITED(host.status())) << diagnosis(host);
    EXPECT_EQ(WEXITSTATUS(host.status()), 0);
    EXPECT_TRUE(host.linesStartingWith("box:").isEmpty()) << diagnosis(host);
    if (c.told) {
        EXPECT_TRUE(host.errors().contains(c.told)) << diagnosis(host);
    }
    EXPECT_EQ(book.diver(), QStringLiteral("Anna"));
    // Nothing of a download, no logbook of the dialog's, the note as it was.
    EXPECT_EQ(book.count("DIVE"), dives);
    EXPECT_EQ(book.count("FILE"), logbooks);
    EXPECT_EQ(book.fx.scalar(QStringLiteral("SELECT MEMO FROM DIVE WHERE DIVE_ID = %1").arg(book.dive)), memo);
    // A print job that did not run to its end leaves no file, not even a part.
    EXPECT_TRUE(QDir(book.fx.folder()).entryList({QStringLiteral("*.pdf*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// The dialogs, each open over the main window (the waits of their own loops).
INSTANTIATE_TEST_SUITE_P(
    Dialogs, EndRequestGoal,
    ::testing::Values(dialog("Preferences", "preferences"), dialog("About", "about"), dialog("Filter", "filter"),
                      dialog("DiveTime", "dive-time"), dialog("StatisticsMode", "statistics"),
                      dialog("PrintDialog", "print-dialog"), dialog("ExitQuestion", "exit-question"),
                      dialog("PictureFile", "picture-file"), dialog("ProfileWindow", "profile-window"),
                      dialog("Planner", "planner"), dialog("PlannerSettings", "planner-settings"),
                      dialog("DownloadDialog", "download-dialog"), dialog("NewLogbookName", "new-logbook-name")),
    [](const auto& info) { return std::string(info.param.name); });

// Work under way: typing, the planner's clock, a print job, a long note laid out.
INSTANTIATE_TEST_SUITE_P(
    Work, EndRequestGoal,
    ::testing::Values(
        dialog("Typing", "typing"), dialog("PlannerRunning", "planner-running"),
        GoalCase{"Printing", "printing", Device::None, {}, 100, 0, "Printing not completed successfully"},
        GoalCase{"NoteLaidOut", "note-layout", Device::None, {}, 0, 2 * 1024 * 1024, nullptr},
        GoalCase{"NoteWithoutBlanksLaidOut", "note-layout", Device::None, {}, 0, 2 * 1024 * 1024, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each family's download: the connection window, waiting for the device, and transferring.
INSTANTIATE_TEST_SUITE_P(
    Downloads, EndRequestGoal,
    ::testing::Values(device("TarselConnection", "connection", Device::Tarsel),
                      device("KavoConnection", "connection", Device::Kavo),
                      device("LorvekConnection", "connection", Device::Lorvek),
                      device("TarselWaiting", "download-waiting", Device::Tarsel, {"--paced", "--wait"}),
                      device("TarselTransferring", "download-transferring", Device::Tarsel, {"--paced"}),
                      device("KavoWaiting", "download-waiting", Device::Kavo, {"--model", "4", "--silent-after", "0"}),
                      device("KavoTransferring", "download-transferring", Device::Kavo,
                             {"--model", "4", "--dives", "30", "--delay", "150"}),
                      device("LorvekWaiting", "download-waiting", Device::Lorvek,
                             {"--model", "8", "--silent-after", "0"}),
                      device("LorvekTransferring", "download-transferring", Device::Lorvek,
                             {"--model", "8", "--dives", "30", "--delay", "150"})),
    [](const auto& info) { return std::string(info.param.name); });

// The first request is noted, but the program is busy where it never looks
// (a computation, a loop of its own): a second request ends it at once, with
// the status a shell gives a process that signal ended.
TEST(EndRequest, ASecondRequestEndsTheProgramAtOnceWhateverItIsDoing) {
    struct Case {
        const char* state;
        int first, second;
    };
    for (const Case& c : {Case{"busy", SIGTERM, SIGTERM}, Case{"nested-loop", SIGHUP, SIGINT}}) {
        SCOPED_TRACE(c.state);
        Logbook book;
        ChildProcess host;
        ASSERT_TRUE(startHost(host, book, QStringLiteral("Anna"), c.state));
        ASSERT_TRUE(host.waitForLine("ready", kWaitMs)) << diagnosis(host);
        host.signal(c.first);
        ASSERT_TRUE(host.waitForLine("noted", kWaitMs)) << diagnosis(host);
        EXPECT_FALSE(host.ended());
        host.signal(c.second);
        ASSERT_TRUE(host.waitForEnd(kEndMs)) << diagnosis(host);
        ASSERT_TRUE(WIFEXITED(host.status())) << diagnosis(host);
        EXPECT_EQ(WEXITSTATUS(host.status()), 128 + c.second);
        // The logbook is whole: what was typed is simply not stored.
        EXPECT_EQ(book.fx.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(book.diver(), QStringLiteral("NULL"));
    }
}

// The session's "commit data" comes before a logout that may still be
// cancelled: the edits are stored, and the program runs on.
TEST(EndRequest, TheSessionsCommitStoresWhatWasTypedAndTheProgramRunsOn) {
    Logbook book;
    ChildProcess host;
    ASSERT_TRUE(startHost(host, book, QStringLiteral("Anna"), "commit"));
    ASSERT_TRUE(host.waitForLine("committed", kWaitMs)) << diagnosis(host);
    EXPECT_EQ(book.diver(), QStringLiteral("Anna"));
    // The program answers from its event loop.
    ASSERT_TRUE(host.writeInput("?\n"));
    ASSERT_TRUE(host.waitForLine("running", kWaitMs)) << diagnosis(host);
    EXPECT_FALSE(host.ended());
    host.signal(SIGTERM);
    ASSERT_TRUE(host.waitForEnd(kEndMs)) << diagnosis(host);
    ASSERT_TRUE(WIFEXITED(host.status()));
    EXPECT_EQ(WEXITSTATUS(host.status()), 0);
    EXPECT_TRUE(host.linesStartingWith("box:").isEmpty()) << diagnosis(host);
}
