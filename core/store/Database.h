#pragma once
// An open logbook database, as the program's operations use it: query rows,
// execute a statement, add or change a row. Statement texts may be written in
// the original engine's dialect; jetSql::translate turns them into SQLite's.
// Values that users typed go in as parameters (`params`, bound in order to the
// "?" marks of the text) or through RowWriter, never pasted into the text.
//
// Every Database on the same file in the default workspace shares one
// connection; see Workspace.

#include "store/Recordset.h"
#include "store/RowWriter.h"

#include <QString>
#include <QVariantList>
#include <memory>

class Connection;

class Database {
public:
    // Option of execute(): report a failing statement. The store reports every
    // failure whether or not it is passed (a statement is all or nothing), so it
    // only documents the caller's intent.
    static constexpr int dbFailOnError = 128;

    Database() = default;
    explicit Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}

    bool isOpen() const { return m_connection != nullptr; }
    QString name() const;
    // True when the file could only be opened for reading.
    bool isReadOnly() const;

    Recordset openRecordset(const QString& sql, const QVariantList& params = {}) const;
    // Runs one statement; returns the number of rows it changed. Like addNew
    // and edit, it first makes sure the logbook is at the current schema
    // version (SchemaGate) and writes nothing when it is not.
    int execute(const QString& sql, int options = 0, const QVariantList& params = {}) const;
    RowWriter addNew(const QString& table) const;
    RowWriter edit(const QString& table, const QString& keyColumn, const QVariant& key) const;
    // Releases this handle; the connection closes when nothing else holds it.
    void close() { m_connection.reset(); }

    // The connection behind the handle, for the store's own classes (the schema upgrade).
    std::shared_ptr<Connection> sharedConnection() const { return m_connection; }

private:
    Connection& connection() const;
    std::shared_ptr<Connection> m_connection;
};
