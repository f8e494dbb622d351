/*
 * Collects values for one row and writes them with a single INSERT or UPDATE. setField finds the
 * column through the connection, refuses what may not be stored and keeps the converted value in
 * m_values; nothing reaches the database until update(). That builds the SQL from the collected
 * columns, takes a cached statement for it, binds the values in the same order and runs it. In
 * Edit mode the row is chosen by the key column and key given to the constructor.
 */
#include "store/RowWriter.h"

#include "platform/AppError.h"
#include "platform/Convert.h"
#include "store/Connection.h"
#include "store/DbErrors.h"
#include "store/DiveColumns.h"
#include "store/JetSql.h"
#include "store/StatementBinding.h"

#include <sqlite3.h>

namespace {
const QString kSource = QStringLiteral("RowWriter");

// Doubles inner quotes so that a name stays one SQL identifier: a"b becomes "a""b".
QString quoted(const QString& identifier) {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

double numberOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) return convert::parseNumber(value.toString());
    // Hence true is kept as -1 in a SMALLINT column but as 1 in a BOOLEAN one, where keptValue
    // only asks whether the number differs from zero.
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? -1.0 : 0.0;  // True is -1 in a number
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) throw AppError::typeMismatch(kSource);
    return d;
}
}  // namespace

RowWriter::RowWriter(std::shared_ptr<Connection> connection, const QString& table, Mode mode, const QString& keyColumn,
                     const QVariant& key)
    : m_connection(std::move(connection)),
      m_mode(mode),
      m_columns(&m_connection->columns(table)),
      m_keyColumn(keyColumn),
      m_key(key) {
    m_table = table;
    // The key column is checked here because its name later goes into the WHERE clause. AddNew
    // uses no key and skips the check.
    if (mode == Mode::Edit) {
        bool found = false;
        for (const ColumnInfo& c : *m_columns) found = found || c.name.compare(keyColumn, Qt::CaseInsensitive) == 0;
        if (!found)
            throw AppError(dbError::ItemNotFound, kSource,
                           QStringLiteral("Item not found in this collection (%1).").arg(keyColumn));
    }
}

// Null is settled first, whatever the type. Type names are compared exactly, and a declared type
// not listed here is kept as text.
DbValue RowWriter::keptValue(const ColumnInfo& column, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return DbValue();
    const QString& type = column.declaredType;
    if (type == QLatin1String("SMALLINT")) return DbValue::integer(convert::toInt16(numberOf(value)));
    if (type == QLatin1String("INTEGER")) return DbValue::integer(convert::toInt32(numberOf(value)));
    // Rounding to single precision and widening again turns 0.1 into about 0.100000001490116.
    if (type == QLatin1String("REAL")) return DbValue::real(static_cast<double>(convert::toSingle(numberOf(value))));
    if (type == QLatin1String("BOOLEAN")) return DbValue::integer(numberOf(value) != 0.0 ? 1 : 0);
    if (type == QLatin1String("DATETIME")) {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else
            dt = jetSql::fromIsoText(value.toString());
        if (!dt.isValid()) throw AppError::typeMismatch(kSource);
        return DbValue::text(jetSql::isoText(dt));
    }
    if (type == QLatin1String("BLOB")) return DbValue::blob(value.toByteArray());
    return DbValue::text(value.toString());
}

void RowWriter::setField(const QString& column, const QVariant& value) {
    const int k = m_connection->columnIndex(m_table, column);
    if (k >= 0) {
        const ColumnInfo& c = (*m_columns)[static_cast<size_t>(k)];
        // The counter and length checks come before the conversion, so a refused value leaves the
        // collected fields unchanged.
        if (c.isCounter) throw AppError(3164, kSource, QStringLiteral("Field '%1' cannot be updated.").arg(c.name));
        // A diver's text longer than its column holds is refused, as a
        // column's own check refuses a value.
        if (const int limit =
                m_table.compare(QLatin1String("DIVE"), Qt::CaseInsensitive) == 0 ? diveColumn::textLength(c.name) : 0;
            limit > 0 && value.typeId() == QMetaType::QString && value.toString().size() > limit)
            throw AppError(
                dbError::ValidationRule, kSource,
                QStringLiteral("The value is longer than the column holds: length(%1) <= %2.").arg(c.name).arg(limit));
        // Setting the same column twice keeps the last value, as the position is the map key.
        m_values[static_cast<size_t>(k)] = keptValue(c, value);
        return;
    }
    throw AppError(dbError::ItemNotFound, kSource,
                   QStringLiteral("Item not found in this collection (%1).").arg(column));
}

int64_t RowWriter::update() {
    QString sql;
    std::vector<const DbValue*> binds;
    if (m_mode == Mode::AddNew) {
        // SQL has no form for an empty column list, so a row without fields needs DEFAULT VALUES.
        if (m_values.empty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table));
        } else {
            QStringList names, marks;
            // Names, marks and binds come from one pass in column order, so the nth mark belongs
            // to the nth value. The pointers stay good because m_values is not changed before
            // binding.
            for (const auto& [k, v] : m_values) {
                names << quoted((*m_columns)[k].name);
                marks << QStringLiteral("?");
                binds.push_back(&v);
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(m_table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
    } else {
        // An edit without fields touches no row and runs no SQL.
        if (m_values.empty()) return 0;
        QStringList sets;
        for (const auto& [k, v] : m_values) {
            sets << quoted((*m_columns)[k].name) + QStringLiteral(" = ?");
            binds.push_back(&v);
        }
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(quoted(m_table), sets.join(QStringLiteral(", ")), quoted(m_keyColumn));
    }
    // Rows of a download all have the same columns: the statement is prepared once.
    sqlite3_stmt* stmt = m_connection->cachedStatement(sql, kSource);
    // The statement is shared through the cache, so it must be reset on every way out, exceptions
    // included. Otherwise the next row would meet a statement still in use, or values left from
    // this one.
    struct Reset {
        sqlite3_stmt* stmt;
        ~Reset() {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    } reset{stmt};
    const bool keyed = m_mode == Mode::Edit;
    // An edit of two fields needs three parameters: the two values and the key.
    requireParameterCount(stmt, static_cast<qsizetype>(binds.size()) + (keyed ? 1 : 0), kSource);
    // SQLite numbers parameters from 1. After the loop n stands one past the last value, which is
    // the place of the key.
    int n = 1;
    for (const DbValue* v : binds) bindValue(*m_connection, stmt, n++, *v, kSource);
    if (keyed) bindVariant(*m_connection, stmt, n, m_key, kSource);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) m_connection->fail(rc, kSource);
    // Read straight after the step, since another insert on this connection would replace the
    // number.
    if (m_mode == Mode::AddNew) return sqlite3_last_insert_rowid(m_connection->handle());
    // Zero means that no row had the key; that is not an error here.
    return sqlite3_changes(m_connection->handle());
}
