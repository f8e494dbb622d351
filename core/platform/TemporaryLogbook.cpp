/*
 * Gives a test its own database file: the constructor copies the empty one into a temporary folder
 * and points Settings at it. Reads and the added row open that file by path() through the default
 * Workspace, so they reach it even after Settings has been pointed elsewhere. The dives, snapshot
 * and count helpers build their SQL for rows(), which turns each cell into text.
 */
#include "platform/TemporaryLogbook.h"

#include "store/Database.h"
#include "store/DiveColumns.h"
#include "store/Workspace.h"
#include "model/Settings.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

struct TemporaryLogbook::Impl {
    QTemporaryDir dir;
};

TemporaryLogbook::TemporaryLogbook() : m(new Impl) {
    if (!QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), path())) {
        // No destructor runs for an object whose constructor throws, so the Impl is freed here.
        delete m;
        throw std::runtime_error("cannot copy the empty logbook database");
    }
    // QFile::copy() carries the source's permissions over, and a read-only original would make a
    // database that refuses writes.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    use();
}

TemporaryLogbook::~TemporaryLogbook() {
    // A test that failed half-way must not leave its transaction to the next one.
    while (Workspace::defaultWorkspace().transactionLevel() > 0) Workspace::defaultWorkspace().rollback();
    // Removes the temporary folder and the database in it, so this comes after the rollbacks.
    delete m;
}

void TemporaryLogbook::use() const {
    Settings::instance().setDataPath(m->dir.path() + QLatin1Char('/'));
    Settings::instance().setDbFileName(QStringLiteral("dives.mdb"));
}

QString TemporaryLogbook::path() const { return m->dir.filePath(QStringLiteral("dives.mdb")); }

int32_t TemporaryLogbook::addLogbook(const QString& name, int32_t model) {
    Database db = Workspace::defaultWorkspace().openDatabase(path());
    RowWriter row = db.addNew(fileColumn::TABLE);
    row.setField(fileColumn::FILENAME, name);
    row.setField(fileColumn::DIVE_MODEL, model);
    row.setField(fileColumn::CREATION_DATE, QDateTime::currentDateTime());
    return static_cast<int32_t>(row.update());
}

QList<QStringList> TemporaryLogbook::rows(const QString& sql) const {
    Database db = Workspace::defaultWorkspace().openDatabase(path());
    Recordset rs = db.openRecordset(sql);
    QList<QStringList> out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        // The marker keeps Null apart from an empty text when rows are compared.
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << (rs.isNull(i) ? QStringLiteral("<null>") : rs.field(i).toText());
        out << row;
    }
    return out;
}

QList<QStringList> TemporaryLogbook::dives(const QString& columns) const {
    return rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columns, diveColumn::TABLE, diveColumn::DIVE_ID));
}

QList<QStringList> TemporaryLogbook::snapshot() const {
    // FILE rows come first, then DIVE rows, each sorted by ID so that two snapshots of unchanged
    // data are equal.
    return rows(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(fileColumn::TABLE, fileColumn::FILE_ID)) +
           rows(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(diveColumn::TABLE, diveColumn::DIVE_ID));
}

int TemporaryLogbook::fileIDOf(const QString& name) const {
    Database db = Workspace::defaultWorkspace().openDatabase(path());
    Recordset rs = db.openRecordset(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                        .arg(fileColumn::FILE_ID, fileColumn::FILENAME, fileColumn::TABLE));
    // Rows come in ascending FILE_ID, so of two logbooks with the same name the lower ID is
    // returned. Comparing here rather than in the SQL spares quoting the name.
    for (; !rs.eof(); rs.moveNext())
        if (rs.field(1).toText() == name) return static_cast<int>(rs.field(0).toText().toInt());
    return 0;
}

int TemporaryLogbook::count(const QString& table) const {
    // value(0) falls back to an empty default, so a query without rows counts as 0.
    return rows(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).value(0).toInt();
}
