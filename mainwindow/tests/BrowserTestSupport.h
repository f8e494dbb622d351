#pragma once
// Helpers of the browser tests: the settings a test runs under, pointed at its
// logbook, and the delivered empty logbook copied into a data folder of a
// test's own.

#include "LogbookFixture.h"
#include "browser/DiveRowCursor.h"
#include "browser/LogbookTree.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/LogbookFaults.h"
#include "platform/SettingsStore.h"
#include "platform/UserFolders.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const NodeKey& key, std::ostream* os) { *os << key.text().toStdString(); }

// Stores the configured model code, the language (English) and the unit
// system, recreates the global objects and points them at `logbook`.
inline void configure(const LogbookFixture& logbook, int code, int measureUnit = 0) {
    settingsStore::save(QStringLiteral("DiveComputer"), QString::number(code));
    settingsStore::save(QStringLiteral("Language"), QStringLiteral("0"));
    settingsStore::save(QStringLiteral("MeasureUnit"), QString::number(measureUnit));
    Settings::release();
    Internationalization::release();
    Settings::instance().setDataPath(logbook.folder() + QStringLiteral("/"));
}

// A logbook that cannot be written, made real.
enum class LogbookFault { ReadOnlyFile, ReadOnlyFolder, FullDisk };

inline QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `checks` (which returns failure bits) with the logbook of `fx` made
// unwritable for real: a read-only file or folder in a child that gives up
// the superuser's rights, or a disk without room for one more page. `held` is
// the window's bound rows, whose connection stays open for the window's life.
template <typename Checks>
int withLogbookFault(LogbookFixture& fx, DiveRowCursor& held, LogbookFault fault, Checks checks) {
    fx.closeDirect();
    if (fault == LogbookFault::FullDisk) {
        FullDisk full(fx.path());
        return checks();
    }
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
                     QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const bool folderOnly = fault == LogbookFault::ReadOnlyFolder;
    QFile::setPermissions(fx.path(), folderOnly ? all & ~enterable : readable);
    QFile::setPermissions(fx.folder(), folderOnly ? readable | enterable : all);
    const auto report = runWithoutRights([&] {
        // The child, without the rights to the file, opens it anew as a
        // program started now would, not through the inherited connection.
        held.releaseDatabase();
        return QByteArray::number(checks());
    });
    QFile::setPermissions(fx.path(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(fx.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return report ? report->toInt() : 128;
}

// The empty logbook the build delivers, in a temporary data folder, for
// windows that need a logbook but no dives.
class EmptyDataFolder {
public:
    EmptyDataFolder() {
        QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), m_dir.path() + QStringLiteral("/dives.mdb"));
        QFile::setPermissions(m_dir.path() + QStringLiteral("/dives.mdb"), QFile::ReadOwner | QFile::WriteOwner);
        userFolders::setDataFolderOverride(m_dir.path());
        Settings::release();
    }
    ~EmptyDataFolder() {
        userFolders::clearDataFolderOverride();
        Settings::release();
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Everything a logbook tree holds, every logbook's dive nodes made, one line
// per node and per day record: two trees are the same when these are.
inline QStringList treeSnapshot(LogbookTree& tree) {
    QStringList out;
    const auto line = [&out](const LogbookTree::Node& n) {
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(n.key.text(), n.text)
                   .arg(n.image)
                   .arg(n.selectedImage)
                   .arg(n.bold)
                   .arg(n.parent.text(), n.dateTime);
    };
    const auto days = [&out](const QString& owner, const DayCounts& counts) {
        for (const auto& [day, dives] : counts.entries())
            out << QStringLiteral("%1 %2:%3").arg(owner).arg(day).arg(dives);
    };
    line(tree.root());
    for (const NodeKey& logbook : tree.logbookKeys()) {
        line(*tree.node(logbook));
        out << QStringLiteral("%1 dives %2").arg(logbook.text()).arg(tree.diveCount(logbook));
        days(logbook.text(), tree.logbookDays(logbook));
        for (const LogbookTree::Node& dive : tree.dives(logbook)) line(dive);
    }
    days(QStringLiteral("all"), tree.dayCounts());
    days(QStringLiteral("bold"), tree.markedDays());
    return out;
}
