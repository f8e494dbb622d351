#pragma once
// Binding values to a prepared statement, and finalizing it on every path.

#include "store/DbValue.h"

#include <QVariant>

struct sqlite3_stmt;

void bindValue(sqlite3_stmt* stmt, int position, const DbValue& value);
// Dates are bound as the ISO text the DATETIME columns hold.
void bindVariant(sqlite3_stmt* stmt, int position, const QVariant& value);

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
