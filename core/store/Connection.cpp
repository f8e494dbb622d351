#include "store/Connection.h"

#include "platform/AppError.h"
#include "store/DbErrors.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {
// Another program (or a second copy of this one) may hold the file for a
// moment; wait this long before reporting it in use.
constexpr int kBusyTimeoutMs = 2000;
}  // namespace

std::shared_ptr<Connection> Connection::open(const QString& path) {
    const QString source = QStringLiteral("Workspace.openDatabase");
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw AppError(dbError::FileNotFound, source, QStringLiteral("Could not find file '%1'.").arg(path));
    if (!info.isFile())
        throw AppError(dbError::NotADatabase, source, QStringLiteral("Unrecognized database format '%1'.").arg(path));

    sqlite3* db = nullptr;
    // No SQLITE_OPEN_CREATE: a missing file is an open failure, never a new
    // database. One thread uses the logbook (the program has no other), so the
    // connection takes no lock of its own around every call (NOMUTEX): reading
    // a value of a row is then a plain call.
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        AppError error = dbError::fromSqlite(rc, db, source);
        sqlite3_close_v2(db);
        throw error;
    }
    std::shared_ptr<Connection> c(new Connection(db, info.canonicalFilePath()));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The cascade from FILE to DIVE and the check that a dive's logbook exists
    // depend on it; SQLite keeps it per connection, not in the file.
    c->run("PRAGMA foreign_keys = ON", source);
    // Reading the schema makes a file that is not a database fail here, at open,
    // rather than at the first query.
    c->run("SELECT count(*) FROM sqlite_master", source);
    return c;
}

Connection::~Connection() {
    for (sqlite3_stmt* stmt : std::as_const(m_statements)) sqlite3_finalize(stmt);
    sqlite3_close_v2(m_db);
}

sqlite3_stmt* Connection::cachedStatement(const QString& sql, const QString& source) {
    if (sqlite3_stmt* stmt = m_statements.value(sql)) return stmt;
    sqlite3_stmt* stmt = prepare(sql, source);
    m_statements.insert(sql, stmt);
    return stmt;
}

int Connection::columnIndex(const QString& table, const QString& column) {
    const QString key = table.toUpper();
    auto it = m_columnIndex.find(key);
    if (it == m_columnIndex.end()) {
        QHash<QString, int> index;
        const std::vector<ColumnInfo>& cols = columns(table);
        for (size_t k = 0; k < cols.size(); ++k) index.insert(cols[k].name.toUpper(), static_cast<int>(k));
        it = m_columnIndex.insert(key, std::move(index));
    }
    return it->value(column.toUpper(), -1);
}

void Connection::fail(int rc, const QString& source) const { throw dbError::fromSqlite(rc, m_db, source); }

void Connection::run(const char* sql, const QString& source) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc, source);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fail(rc, source);
}

sqlite3_stmt* Connection::prepare(const QString& sql, const QString& source) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, &tail);
    if (rc != SQLITE_OK) fail(rc, source);
    if (!stmt) throw AppError(dbError::Other, source, QStringLiteral("Empty statement."));
    // Only blanks and semicolons may follow the one statement.
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
            sqlite3_finalize(stmt);
            throw AppError(dbError::Other, source, QStringLiteral("Characters found after end of SQL statement."));
        }
    }
    return stmt;
}

const std::vector<ColumnInfo>& Connection::columns(const QString& table) {
    auto it = m_columns.find(table.toUpper());
    if (it != m_columns.end()) return *it;
    const QString source = QStringLiteral("Database.columns");
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT name, type, pk FROM pragma_table_info(?1)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc, source);
    const QByteArray name = table.toUtf8();
    rc = sqlite3_bind_text(stmt, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc, source);
    }
    std::vector<ColumnInfo> cols;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ColumnInfo ci;
        ci.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        ci.declaredType = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).toUpper();
        ci.isCounter = sqlite3_column_int(stmt, 2) != 0 && ci.declaredType == QLatin1String("INTEGER");
        cols.push_back(std::move(ci));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fail(rc, source);
    if (cols.empty())
        throw AppError(dbError::Other, source, QStringLiteral("The table '%1' does not exist.").arg(table));
    return *m_columns.insert(table.toUpper(), std::move(cols));
}
