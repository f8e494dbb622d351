/*
 * Builds a database file from a schema script, then lets a test write and read it over a second
 * connection of its own. The constructor fills the file and points the global settings at its
 * folder; from then on every statement goes through direct(), which opens that connection on first
 * use and keeps it until closeDirect(). Failed statements throw std::runtime_error with SQLite's
 * message, whereas a schema that fails to run is recorded as a test failure.
 */
#include "LogbookFixture.h"

#include "model/Settings.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

// The path starts at the source folder fixed at build time, so "2.2" reads
// core/store/schema/logbook-2.2.sql whatever the working directory is.
QString schemaText(const char* version) {
    QFile f(QStringLiteral(VUMO_SOURCE_DIR "core/store/schema/logbook-%1.sql").arg(QLatin1String(version)));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("schema file missing");
    return QString::fromUtf8(f.readAll());
}

LogbookFixture::LogbookFixture(const char* version) {
    m_path = m_env.folder() + QStringLiteral("/dives.mdb");
    sqlite3* db = nullptr;
    sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* error = nullptr;
    if (sqlite3_exec(db, schemaText(version).toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << error;
        sqlite3_free(error);
    }
    // This connection served only to create the file; direct() opens another when a test first
    // needs one.
    sqlite3_close(db);
    Settings::instance().setDataPath(m_env.folder() + QStringLiteral("/"));
}

// The body runs before the members are destroyed, so the file is closed while m_env still exists.
LogbookFixture::~LogbookFixture() { closeDirect(); }

void LogbookFixture::closeDirect() {
    if (m_db) sqlite3_close(m_db);
    // Clearing the pointer makes a second close harmless and lets the next direct() reopen the
    // file.
    m_db = nullptr;
}

sqlite3* LogbookFixture::direct() {
    if (!m_db) {
        // Without the create flag a missing file is not silently replaced by an empty one.
        sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite keeps this setting per connection, so it has to be repeated at each opening.
        sqlite3_exec(m_db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        // Waits up to 5 seconds for another connection's lock before a statement gives up as busy.
        sqlite3_busy_timeout(m_db, 5000);
    }
    return m_db;
}

void LogbookFixture::exec(const QString& sql, bool ignoreChecks) {
    if (ignoreChecks) sqlite3_exec(direct(), "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(direct(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    // Switched back before the result is looked at, so the throw below can't leave the checks off
    // for later statements. Only CHECK constraints are lifted; NOT NULL and foreign keys still
    // hold.
    if (ignoreChecks) sqlite3_exec(direct(), "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The text is copied because the next line frees SQLite's buffer.
        const std::string message = error ? error : "error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql.toStdString());
    }
}

QStringList LogbookFixture::rows(const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(direct(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(direct())) + " in " + sql.toStdString());
    QStringList out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList cells;
        // The type is asked before the text, since reading a column as text may convert it. A row
        // of 7, Null and x becomes "7|NULL|x".
        for (int k = 0; k < sqlite3_column_count(stmt); ++k) {
            if (sqlite3_column_type(stmt, k) == SQLITE_NULL)
                cells << QStringLiteral("NULL");
            else
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, k)));
        }
        out << cells.join(QLatin1Char('|'));
    }
    sqlite3_finalize(stmt);
    return out;
}

QString LogbookFixture::scalar(const QString& sql) {
    const QStringList r = rows(sql);
    return r.isEmpty() ? QString() : r.front().section(QLatin1Char('|'), 0, 0);
}

// Gives a heading, the CREATE statement and the rows for each table. Sorting by name and rowid
// makes two snapshots of unchanged data equal; a table without a rowid would make rows() throw.
QStringList LogbookFixture::snapshot() {
    QStringList out;
    for (const QString& table :
         rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        out << QStringLiteral("## ") + table;
        out << rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(table));
        out << rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    }
    return out;
}

int64_t LogbookFixture::addLogbook(const QString& name, int32_t model) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(direct(),
                       "INSERT INTO FILE (FILENAME, DIVE_MODEL, CREATION_DATE) VALUES (?1, ?2, '2009-01-01 10:00:00')",
                       -1, &stmt, nullptr);
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(stmt, 1, n.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, model);
    const int rc = sqlite3_step(stmt);
    // Finalized before the check, because an open statement would keep sqlite3_close from closing
    // the connection.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(direct()));
    return sqlite3_last_insert_rowid(direct());
}

int64_t LogbookFixture::addDive(int64_t fileID, const QString& isoDateTime, const QString& sample,
                                const QVariantMap& columns) {
    QVariantMap values = columns;
    // The file number always replaces one given in `columns`, while DATETIME and SAMPLE are only
    // filled in when absent, so a test can override them, even with Null.
    values.insert(QStringLiteral("FILE_ID"), QVariant::fromValue<qlonglong>(fileID));
    if (!values.contains(QStringLiteral("DATETIME"))) values.insert(QStringLiteral("DATETIME"), isoDateTime);
    if (!values.contains(QStringLiteral("SAMPLE"))) values.insert(QStringLiteral("SAMPLE"), sample);
    QStringList names, marks;
    // The map is sorted by key, so this pass and the binding pass below meet the columns in the
    // same order: DATETIME, FILE_ID, SAMPLE gives three marks bound as 1, 2, 3.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO DIVE (%1) VALUES (%2)").arg(names.join(','), marks.join(','));
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(direct(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(direct()));
    int k = 1;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++k) {
        // The variant's type picks the storage: QString as text, floating point as double, and the
        // remaining types, such as int or bool, as a 64-bit integer.
        const QVariant& v = it.value();
        if (v.isNull())
            sqlite3_bind_null(stmt, k);
        else if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(stmt, k, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            sqlite3_bind_double(stmt, k, v.toDouble());
        else
            sqlite3_bind_int64(stmt, k, v.toLongLong());
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(direct()));
    return sqlite3_last_insert_rowid(direct());
}
