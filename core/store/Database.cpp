/*
 * Turns SQL text and QVariant parameters into SQLite statements on one shared connection. Reading
 * goes straight from translation through binding to a Recordset, while execute, addNew and edit
 * first pass requireCurrentSchema, which may upgrade an older logbook or throw before anything is
 * written.
 */
#include "store/Database.h"

#include "platform/AppError.h"
#include "store/Connection.h"
#include "store/JetSql.h"
#include "store/SchemaGate.h"
#include "store/StatementBinding.h"

#include <sqlite3.h>

namespace {
void bindAll(const Connection& c, sqlite3_stmt* stmt, const QVariantList& params, const QString& source) {
    requireParameterCount(stmt, params.size(), source);
    // SQLite numbers parameters from 1, so params[0] binds to parameter 1.
    for (int k = 0; k < params.size(); ++k) bindVariant(c, stmt, k + 1, params[k], source);
}
}  // namespace

Connection& Database::connection() const {
    if (!m_connection)
        throw AppError(3420, QStringLiteral("Database"), QStringLiteral("Object invalid or no longer set."));
    return *m_connection;
}

// Without a connection this gives an empty text, where the other methods throw 3420.
QString Database::name() const { return m_connection ? m_connection->path() : QString(); }

bool Database::isReadOnly() const { return sqlite3_db_readonly(connection().handle(), "main") == 1; }

Recordset Database::openRecordset(const QString& sql, const QVariantList& params) const {
    const QString source = QStringLiteral("Database.openRecordset");
    sqlite3_stmt* stmt = connection().prepare(jetSql::translate(sql), source);
    StatementGuard guard(stmt);
    bindAll(connection(), stmt, params, source);
    // The guard holds the statement while binding can still throw; release then hands it to the
    // Recordset.
    return Recordset(m_connection, guard.release());
}

int Database::execute(const QString& sql, int /*options*/, const QVariantList& params) const {
    const QString source = QStringLiteral("Database.execute");
    Connection& c = connection();
    // Must precede prepare: an upgrade can rebuild DIVE, and the statement should be compiled
    // against the resulting table.
    requireCurrentSchema(c);
    sqlite3_stmt* stmt = c.prepare(jetSql::translate(sql), source);
    StatementGuard guard(stmt);
    bindAll(c, stmt, params, source);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // A statement may have changed a table's columns.
    c.forgetSchema();
    // Rows were stepped over and dropped; ending on anything but SQLITE_DONE is a failure.
    if (rc != SQLITE_DONE) c.fail(rc, source);
    return sqlite3_changes(c.handle());
}

RowWriter Database::addNew(const QString& table) const {
    requireCurrentSchema(connection());
    return RowWriter(m_connection, table, RowWriter::Mode::AddNew);
}

RowWriter Database::edit(const QString& table, const QString& keyColumn, const QVariant& key) const {
    requireCurrentSchema(connection());
    return RowWriter(m_connection, table, RowWriter::Mode::Edit, keyColumn, key);
}
