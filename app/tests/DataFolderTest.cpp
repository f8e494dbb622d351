// The program keeps the diver's logbook in the data folder that the desktop's
// base-directory convention names, makes it there from the empty logbook it
// ships, and works in that folder (where the transfer library writes its
// log), whatever folder it was started from. The real program runs with a
// home folder and XDG folders of the test's own, from a program folder of the
// test's own, and is ended by the system's request once it waits for events.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 60000;

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The program in a folder of the test's own: a link to the built executable
// (the program folder is where the executable was started from) and the empty
// logbook the build ships beside it.
bool makeProgramFolder(const QString& folder) {
    const QByteArray built = QByteArray(VUMO_PROGRAM_DIR) + "vumo";
    const QByteArray here = QFile::encodeName(folder + QStringLiteral("/vumo"));
    if (::link(built.constData(), here.constData()) != 0 &&
        !QFile::copy(QString::fromLocal8Bit(built), QString::fromLocal8Bit(here)))
        return false;
    return QFile::copy(QStringLiteral(VUMO_PROGRAM_DIR "logbook-template.mdb"),
                       folder + QStringLiteral("/logbook-template.mdb"));
}

// True once the process waits for events with its handling of the system's
// end request in place (SIGTERM caught).
bool catchesTermination(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

QString workingFolder(qint64 pid) { return QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).symLinkTarget(); }

}  // namespace

TEST(DataFolder, TheProgramKeepsItsLogbookInTheDataFolderAndWorksThere) {
    struct Case {
        const char* name;
        std::optional<QByteArray> dataHome;  // "@" stands for the test's folder
        const char* dataFolder;              // below the test's folder
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", QByteArray("@/xdg-data"), "/xdg-data/V.U.M.O 2"},
        {"XDG_DATA_HOME unset", std::nullopt, "/home/.local/share/V.U.M.O 2"},
        {"XDG_DATA_HOME empty", QByteArray(""), "/home/.local/share/V.U.M.O 2"},
        {"XDG_DATA_HOME relative", QByteArray("xdg-data"), "/home/.local/share/V.U.M.O 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString root = dir.path();
        for (const char* folder : {"/program", "/home", "/config/V.U.M.O 2", "/runtime", "/started"})
            ASSERT_TRUE(QDir().mkpath(root + QLatin1String(folder)));
        ::chmod(QFile::encodeName(root + QStringLiteral("/runtime")).constData(), 0700);
        ASSERT_TRUE(makeProgramFolder(root + QStringLiteral("/program")));
        {
            QFile ini(root + QStringLiteral("/config/V.U.M.O 2/V.U.M.O 2.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[Settings]\nDiveComputer=32\nLanguage=0\n");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        if (c.dataHome)
            env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromLocal8Bit(*c.dataHome).replace('@', root));
        const QString dataFolder = root + QLatin1String(c.dataFolder);

        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(root + QStringLiteral("/started"));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(root + QStringLiteral("/program/vumo"), {});
        ASSERT_TRUE(program.waitForStarted(kWaitMs));
        const qint64 pid = program.processId();
        const QDeadlineTimer deadline(kWaitMs);
        bool waiting = false;
        while (!deadline.hasExpired() && program.state() == QProcess::Running &&
               !(waiting = workingFolder(pid) == dataFolder && catchesTermination(pid)))
            program.waitForFinished(10);  // returns at once when the program ends
        EXPECT_TRUE(waiting) << "in " << workingFolder(pid).toStdString() << ": " << program.readAll().toStdString();
        program.terminate();
        EXPECT_TRUE(program.waitForFinished(kWaitMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();

        EXPECT_TRUE(QFileInfo(dataFolder + QStringLiteral("/dives.mdb")).isFile());
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(dataFolder).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << "private to the diver";
        EXPECT_EQ(entries(root + QStringLiteral("/program")), (QStringList{"logbook-template.mdb", "vumo"}));
        EXPECT_EQ(entries(root + QStringLiteral("/started")), QStringList()) << "nothing where it was started";
    }
}
