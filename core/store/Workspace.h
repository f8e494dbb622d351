#pragma once
// The default workspace: where logbook databases are opened, and the one
// transaction that covers every database opened in it. Opening the same file
// twice gives two handles on one shared connection, so the download dialog's
// transaction also covers the rows its download class writes through its own
// handle, and a transaction keeps its connections open until it ends even when
// every handle has been closed. Transactions nest (up to any depth).
//
// A process that dies in the middle of a transaction leaves the file as it was
// before the transaction began (SQLite's rollback journal).

#include "store/Database.h"

#include <QString>
#include <memory>
#include <vector>

class Connection;

class Workspace {
public:
    static Workspace& defaultWorkspace();

    // Opens an existing database file. A missing file (3024), a file that is not
    // a database (3343) or one held by another program (3045) is an AppError;
    // no file is ever created.
    Database openDatabase(const QString& path);

    void beginTrans();
    // Error 3034 without a transaction. When a commit fails the transaction
    // stays open, so the caller can still roll it back.
    void commitTrans();
    // Undoes everything since the matching beginTrans; without a transaction it does nothing.
    void rollback();
    int transactionLevel() const { return m_level; }

private:
    void join(Connection& connection);
    std::vector<std::weak_ptr<Connection>> m_connections;
    std::vector<std::shared_ptr<Connection>> m_pinned;
    int m_level = 0;
};
