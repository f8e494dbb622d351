#pragma once
// For tests: a private settings folder, private base folders (XDG_CONFIG_HOME
// and XDG_DATA_HOME, which Qt's own files and a program started by the test
// take) and fresh global objects, so no test sees or writes the user's
// settings or logbook, or another test's state. An environment made inside
// another gives the outer one its folders back when it ends.

#include "platform/ScopedVariable.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <optional>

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
    ScopedVariable m_configHome{"XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/xdg-config"))};
    ScopedVariable m_dataHome{"XDG_DATA_HOME", QFile::encodeName(dataHome())};
    std::optional<QString> m_outerSettingsFolder;
};
