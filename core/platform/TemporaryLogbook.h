#pragma once
// For tests: a logbook database of its own, a copy of the delivered empty
// dives.mdb in a temporary folder, made the configured database. Rows are
// added and read back through the program's store.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class TemporaryLogbook {
public:
    TemporaryLogbook();
    ~TemporaryLogbook();
    TemporaryLogbook(const TemporaryLogbook&) = delete;
    TemporaryLogbook& operator=(const TemporaryLogbook&) = delete;

    // Points Settings at this database (again: after the settings were recreated).
    void use() const;
    QString path() const;
    // A FILE row added and committed at once; returns its FILE_ID.
    int32_t addLogbook(const QString& name, int32_t model);
    // Every row of a query, each as its column texts (Null as "<null>").
    QList<QStringList> rows(const QString& sql) const;
    int count(const QString& table) const;
    // The given columns of every DIVE row, in DIVE_ID order.
    QList<QStringList> dives(const QString& columns) const;
    // Every FILE and DIVE row, to compare the logbook before and after.
    QList<QStringList> snapshot() const;
    // FILE_ID of the logbook with this name; 0 when there is none.
    int fileIDOf(const QString& name) const;

private:
    struct Impl;
    Impl* m;
};
