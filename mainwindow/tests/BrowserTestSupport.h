#pragma once
// Helpers of the browser tests: the settings a test runs under, pointed at its
// logbook, and the delivered empty logbook copied into a program folder of a
// test's own.

#include "LogbookFixture.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Stores the configured model code, the language (English) and the unit
// system, recreates the global objects and points them at `logbook`.
inline void configure(const LogbookFixture& logbook, int code, int measureUnit = 0) {
    settingsStore::save(QStringLiteral("DiveComputer"), QString::number(code));
    settingsStore::save(QStringLiteral("Language"), QStringLiteral("0"));
    settingsStore::save(QStringLiteral("MeasureUnit"), QString::number(measureUnit));
    Settings::release();
    Internationalization::release();
    Settings::instance().setDbPath(logbook.folder() + QStringLiteral("/"));
}

// The empty logbook the build delivers, in a temporary program folder, for
// windows that need a logbook but no dives.
class EmptyProgramFolder {
public:
    EmptyProgramFolder() {
        QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), m_dir.path() + QStringLiteral("/dives.mdb"));
        QFile::setPermissions(m_dir.path() + QStringLiteral("/dives.mdb"), QFile::ReadOwner | QFile::WriteOwner);
        programFolder::setOverride(m_dir.path());
        Settings::release();
    }
    ~EmptyProgramFolder() {
        programFolder::clearOverride();
        Settings::release();
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
