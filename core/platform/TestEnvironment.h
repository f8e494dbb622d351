#pragma once
// For tests: a private settings folder and fresh global objects, so no test sees
// the user's settings or another test's state.

#include <QString>
#include <QTemporaryDir>

class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString folder() const { return m_dir.path(); }
    // Writes a value into the settings store and recreates the global objects so
    // they read it.
    void store(const QString& key, const QString& value);
    void resetGlobals();

private:
    QTemporaryDir m_dir;
};
