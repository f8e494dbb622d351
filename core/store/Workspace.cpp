/*
 * Keeps one shared connection per open file and runs one nested transaction over these
 * connections. m_level is the depth the workspace wants and a connection's level the depth it has
 * reached; join closes the gap, with BEGIN for level 1 and savepoints above it. The weak list
 * finds connections for reuse, while the pinned list holds them until the outermost transaction
 * ends.
 */
#include "store/Workspace.h"

#include "platform/AppError.h"
#include "store/Connection.h"
#include "store/DbErrors.h"

#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

namespace {
const QString kSource = QStringLiteral("Workspace");

QByteArray savepoint(const char* verb, int level) { return QByteArray(verb) + " level" + QByteArray::number(level); }
}  // namespace

Workspace& Workspace::defaultWorkspace() {
    static Workspace workspace;
    return workspace;
}

Database Workspace::openDatabase(const QString& path) {
    // Empty for a missing file: the search is then skipped and Connection::open reports the error.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    m_connections.erase(std::remove_if(m_connections.begin(), m_connections.end(),
                                       [](const std::weak_ptr<Connection>& w) { return w.expired(); }),
                        m_connections.end());
    if (!canonical.isEmpty()) {
        for (const auto& weak : m_connections)
            if (auto c = weak.lock(); c && c->path() == canonical) return Database(c);
    }
    std::shared_ptr<Connection> c = Connection::open(path);
    if (m_level > 0) {
        join(*c);
        m_pinned.push_back(c);
    }
    m_connections.push_back(c);
    return Database(c);
}

void Workspace::join(Connection& c) {
    // A file opened at level 2 runs BEGIN and then SAVEPOINT level2, so that a rollback at either
    // level covers it.
    while (c.level < m_level) {
        if (c.level == 0)
            c.run("BEGIN", kSource);
        else
            c.run(savepoint("SAVEPOINT", c.level + 1).constData(), kSource);
        ++c.level;
    }
}

void Workspace::beginTrans() {
    ++m_level;
    try {
        for (const auto& weak : m_connections) {
            auto c = weak.lock();
            if (!c) continue;
            join(*c);
            if (std::find(m_pinned.begin(), m_pinned.end(), c) == m_pinned.end()) m_pinned.push_back(c);
        }
    } catch (...) {
        rollback();
        throw;
    }
}

void Workspace::commitTrans() {
    if (m_level == 0)
        throw AppError(
            dbError::NoTransaction, kSource,
            QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction."));
    for (const auto& c : m_pinned) {
        // After a commit that failed part-way, connections already committed have a lower level;
        // skipping them lets a repeated commit take up the rest.
        if (c->level < m_level) continue;
        if (m_level == 1) {
            // SQLite ends a transaction by itself after some failures (a full
            // disk, an I/O error); committing then would report a success
            // for changes that are gone.
            if (sqlite3_get_autocommit(c->handle()))
                throw AppError(dbError::Other, kSource,
                               QStringLiteral("The transaction was rolled back by the database after an error."));
            c->run("COMMIT", kSource);
        } else {
            c->run(savepoint("RELEASE", m_level).constData(), kSource);
        }
        --c->level;
    }
    --m_level;
    if (m_level == 0) m_pinned.clear();
}

void Workspace::rollback() {
    if (m_level == 0) return;
    for (const auto& c : m_pinned) {
        if (c->level < m_level) continue;
        if (m_level == 1) {
            if (!sqlite3_get_autocommit(c->handle())) sqlite3_exec(c->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            // ROLLBACK TO undoes the changes but leaves the savepoint in place; RELEASE then
            // removes it.
            sqlite3_exec(c->handle(), savepoint("ROLLBACK TO", m_level).constData(), nullptr, nullptr, nullptr);
            sqlite3_exec(c->handle(), savepoint("RELEASE", m_level).constData(), nullptr, nullptr, nullptr);
        }
        --c->level;
        // The undone changes may include a schema upgrade, so what was remembered of the schema no
        // longer holds and the next write must check again.
        c->forgetSchema();
        c->schemaConfirmed = false;
    }
    --m_level;
    if (m_level == 0) m_pinned.clear();
}
