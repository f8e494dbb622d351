#pragma once
// Binding values to a prepared statement, and finalizing it on every path.
// Every bind is checked: a statement never runs with a value left out (its
// mark would read as Null: an update that changes no row, or writes a Null)
// nor with a value it has no mark for, and a value SQLite refuses is the
// store's error, raised before the statement runs.

#include "store/DbValue.h"

#include <QVariant>

class Connection;
struct sqlite3_stmt;

// The store's error (dbError::ParameterCount) unless the statement takes
// exactly `given` values.
void requireParameterCount(sqlite3_stmt* stmt, qsizetype given, const QString& source);
// Binds one value at `position` (from 1); a refused bind throws through `c`.
void bindValue(const Connection& c, sqlite3_stmt* stmt, int position, const DbValue& value, const QString& source);
// Every integer type is bound as an integer (one beyond 64 signed bits is an
// overflow, 6); dates as the ISO text the DATETIME columns hold.
void bindVariant(const Connection& c, sqlite3_stmt* stmt, int position, const QVariant& value, const QString& source);

class StatementGuard {
public:
    explicit StatementGuard(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~StatementGuard();
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;
    sqlite3_stmt* release() {
        auto* s = m_stmt;
        m_stmt = nullptr;
        return s;
    }

private:
    sqlite3_stmt* m_stmt;
};
