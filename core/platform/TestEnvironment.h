#pragma once
// For tests: a private settings folder, a private data folder (XDG_DATA_HOME,
// which a program started by the test inherits) and fresh global objects, so
// no test sees the user's settings or logbook, or another test's state.

#include "platform/ScopedVariable.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString folder() const { return m_dir.path(); }
    // $XDG_DATA_HOME while this environment stands; the program's data folder
    // is "V.U.M.O 2" in it, made by the program when it needs it.
    QString dataHome() const { return m_dir.path() + QStringLiteral("/data"); }
    // Writes a value into the settings store and recreates the global objects so
    // they read it.
    void store(const QString& key, const QString& value);
    void resetGlobals();

private:
    QTemporaryDir m_dir;
    ScopedVariable m_dataHome{"XDG_DATA_HOME", QFile::encodeName(dataHome())};
};
