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
    // The position of a column in columns(table), or -1.
    int columnIndex(const QString& table, const QString& column);
    void forgetSchema() {
        m_columns.clear();
        m_columnIndex.clear();
    }
    // A statement the store runs again and again (adding rows), prepared once
    // per connection. The caller resets it after use.
    sqlite3_stmt* cachedStatement(const QString& sql, const QString& source);

    // Transaction nesting of this connection (kept by the workspace).
    int level = 0;
    // True once this connection has seen its logbook at the current schema
    // version (SchemaGate); a rollback may undo an upgrade, so it clears it.
    bool schemaConfirmed = false;

private:
    Connection(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

    sqlite3* m_db;
    QString m_path;
    QHash<QString, std::vector<ColumnInfo>> m_columns;
    QHash<QString, QHash<QString, int>> m_columnIndex;
    QHash<QString, sqlite3_stmt*> m_statements;
};
