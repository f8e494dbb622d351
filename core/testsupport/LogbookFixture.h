#pragma once
// A logbook database for one test: made in a temporary folder from a schema
// file, with the settings pointing the program at it. Rows are added and read
// back with SQLite directly, not through the store under test.

#include "platform/TestEnvironment.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>

struct sqlite3;

class LogbookFixture {
public:
    // `version` names the schema file: "2.0", "2.1" or "2.2".
    explicit LogbookFixture(const char* version = "2.2");
    ~LogbookFixture();
    LogbookFixture(const LogbookFixture&) = delete;
    LogbookFixture& operator=(const LogbookFixture&) = delete;

    QString path() const { return m_path; }
    QString folder() const { return m_env.folder(); }

    // Runs statements directly; `ignoreChecks` lets a test store a damaged row
    // that the schema would refuse.
    void exec(const QString& sql, bool ignoreChecks = false);
    // The first column of the first row as text ("NULL" for a Null, "" for no row).
    QString scalar(const QString& sql);
    // Every row of a query, columns joined by "|".
    QStringList rows(const QString& sql);
    // The whole content of the file's tables, to prove that nothing changed.
    QStringList snapshot();

    int64_t addLogbook(const QString& name, int32_t model);
    // A dive row; `columns` adds or replaces column values (a QString for text).
    int64_t addDive(int64_t fileID, const QString& isoDateTime, const QString& sample, const QVariantMap& columns = {});

    // Closes the direct connection (for tests that replace or lock the file).
    void closeDirect();

private:
    sqlite3* direct();

    TestEnvironment m_env;
    QString m_path;
    sqlite3* m_db = nullptr;
};

// Reads a schema file of the store.
QString schemaText(const char* version);
