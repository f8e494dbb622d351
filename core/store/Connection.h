#pragma once
// One SQLite connection to one logbook file. Every Database opened on the same
// file in the default workspace shares it, so a workspace transaction covers
// all of them. Only the store's own classes use it.

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

struct ColumnInfo {
    QString name;
    QString declaredType;  // upper case: SMALLINT, INTEGER, REAL, BOOLEAN, DATETIME, TEXT, BLOB
    bool isCounter = false;
};

class Connection {
public:
    // Opens an existing file read-write (read-only when the file is write
    // protected; writes then fail). Never creates a file. Throws AppError.
    static std::shared_ptr<Connection> open(const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }

    // Runs a statement of the store's own (no rows, no parameters).
    void run(const char* sql, const QString& source);
    // Prepares exactly one statement of already translated text; a text that
    // holds a second statement is refused. The caller finalizes it.
    sqlite3_stmt* prepare(const QString& sql, const QString& source);
    // Throws the AppError for a failed call.
    [[noreturn]] void fail(int rc, const QString& source) const;

    // Columns of a table as declared, cached until the schema may have changed.
    const std::vector<ColumnInfo>& columns(const QString& table);
    void forgetSchema() { m_columns.clear(); }

    // Transaction nesting of this connection (kept by the workspace).
    int level = 0;

private:
    Connection(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

    sqlite3* m_db;
    QString m_path;
    QHash<QString, std::vector<ColumnInfo>> m_columns;
};
