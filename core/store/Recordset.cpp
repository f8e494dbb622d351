/*
 * Walks the result of a prepared SQLite statement and turns its columns into program values. The
 * constructor indexes the column names and steps to the first row, so eof() is meaningful at once;
 * moveNext, moveFirst and findFirst move on through step(), which alone advances the statement.
 * The readers pass through checkRow first, because SQLite's column calls are undefined without a
 * current row or with a position out of range. The statement is owned here and finalized in
 * close().
 */
#include "store/Recordset.h"

#include "platform/AppError.h"
#include "store/Connection.h"
#include "store/DbErrors.h"

#include <sqlite3.h>

namespace {
const QString kSource = QStringLiteral("Recordset");
}

Recordset::Recordset(std::shared_ptr<Connection> connection, sqlite3_stmt* statement)
    : m_connection(std::move(connection)), m_stmt(statement) {
    const int n = sqlite3_column_count(m_stmt);
    for (int k = 0; k < n; ++k) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_stmt, k));
        m_names << name;
        // Keys are upper-case and the first column of a name wins. If DIVE.FILE_ID is column 0 and
        // FILE.FILE_ID column 5, "FILE_ID" and "DIVE.FILE_ID" give 0 and "FILE.FILE_ID" gives 5.
        const QString upper = name.toUpper();
        if (!m_index.contains(upper)) m_index.insert(upper, k);
        // The table name is null for an expression such as count(*), which therefore has only its
        // plain name. For an aliased column the qualified key uses the real table and column
        // names, not the aliases.
        if (const char* table = sqlite3_column_table_name(m_stmt, k)) {
            const QString qualified = QString::fromUtf8(table).toUpper() + QLatin1Char('.') +
                                      QString::fromUtf8(sqlite3_column_origin_name(m_stmt, k)).toUpper();
            if (!m_index.contains(qualified)) m_index.insert(qualified, k);
        }
    }
    try {
        step();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the statement has
        // to be finalized here.
        close();
        throw;
    }
}

Recordset::~Recordset() { close(); }

// The source is left without a statement and at eof: its destructor finalizes nothing, and reading
// from it gives error 3021.
Recordset::Recordset(Recordset&& other) noexcept
    : m_connection(std::move(other.m_connection)),
      m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_eof(std::exchange(other.m_eof, true)),
      m_noMatch(other.m_noMatch),
      m_names(std::move(other.m_names)),
      m_index(std::move(other.m_index)) {}

Recordset& Recordset::operator=(Recordset&& other) noexcept {
    if (this != &other) {
        close();
        m_connection = std::move(other.m_connection);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_eof = std::exchange(other.m_eof, true);
        m_noMatch = other.m_noMatch;
        m_names = std::move(other.m_names);
        m_index = std::move(other.m_index);
    }
    return *this;
}

// The statement is finalized before the connection is released, since this may be the last
// reference to it. Calling close() again does no harm.
void Recordset::close() {
    if (m_stmt) sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_eof = true;
    m_connection.reset();
}

void Recordset::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_eof = false;
    } else {
        // Set before the error is reported, so a record set whose step failed has no current row
        // to read.
        m_eof = true;
        if (rc != SQLITE_DONE) m_connection->fail(rc, kSource);
    }
}

void Recordset::moveNext() {
    if (!m_stmt || m_eof) throw AppError(3021, kSource, QStringLiteral("No current record."));
    step();
}

void Recordset::moveFirst() {
    if (!m_stmt) throw AppError(3420, kSource, QStringLiteral("Object invalid or no longer set."));
    // Resetting runs the query again with the same bound values, so the rows can differ from the
    // first pass if the tables changed in between.
    sqlite3_reset(m_stmt);
    step();
}

int Recordset::fieldIndex(const QString& name) const { return m_index.value(name.toUpper(), -1); }

void Recordset::checkRow(int index) const {
    if (!m_stmt || m_eof) throw AppError(3021, kSource, QStringLiteral("No current record."));
    if (index < 0 || index >= m_names.size())
        throw AppError(dbError::ItemNotFound, kSource, QStringLiteral("Item not found in this collection."));
}

bool Recordset::isNull(int index) const {
    checkRow(index);
    return sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}

std::optional<double> Recordset::numberOrNull(int index) const {
    checkRow(index);
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_NULL: return std::nullopt;
    // A double holds whole numbers exactly only up to 2^53; integerOrNull keeps the full 64 bits.
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_column_int64(m_stmt, index));
    case SQLITE_FLOAT: return sqlite3_column_double(m_stmt, index);
    // Text and blobs take the conversion of DbValue, including its errors.
    default: return field(index).toDouble();
    }
}

std::optional<int64_t> Recordset::integerOrNull(int index) const {
    checkRow(index);
    if (sqlite3_column_type(m_stmt, index) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(m_stmt, index);
}

QByteArray Recordset::utf8(int index) const {
    checkRow(index);
    if (sqlite3_column_type(m_stmt, index) == SQLITE_NULL) return QByteArray();
    // The text must be fetched before its length: the call may convert the value, and
    // sqlite3_column_bytes then counts the converted form. An integer 120 becomes "120", 3 bytes.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    return QByteArray(p, sqlite3_column_bytes(m_stmt, index));
}

QByteArrayView Recordset::utf8View(int index) const {
    checkRow(index);
    if (sqlite3_column_type(m_stmt, index) == SQLITE_NULL) return QByteArrayView();
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    // Points into memory that SQLite owns and may free at the next step, reset or finalize.
    return QByteArrayView(p, sqlite3_column_bytes(m_stmt, index));
}

QString Recordset::text(int index) const {
    checkRow(index);
    // Text columns, by far the most, are read without an intermediate value.
    if (sqlite3_column_type(m_stmt, index) != SQLITE_TEXT) return field(index).toText();
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, index));
}

DbValue Recordset::field(int index) const {
    checkRow(index);
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER: return DbValue::integer(sqlite3_column_int64(m_stmt, index));
    case SQLITE_FLOAT: return DbValue::real(sqlite3_column_double(m_stmt, index));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
        return DbValue::text(QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, index)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, index));
        return DbValue::blob(QByteArray(p, sqlite3_column_bytes(m_stmt, index)));
    }
    default: return DbValue();
    }
}

DbValue Recordset::field(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw AppError(dbError::ItemNotFound, kSource,
                       QStringLiteral("Item not found in this collection (%1).").arg(name));
    return field(index);
}

bool Recordset::findFirst(const QString& column, const QString& value) {
    const int index = fieldIndex(column);
    if (index < 0)
        throw AppError(dbError::ItemNotFound, kSource,
                       QStringLiteral("Item not found in this collection (%1).").arg(column));
    // Searches from the first row whatever the current position, at the cost of running the query
    // again.
    moveFirst();
    while (!m_eof) {
        // Nulls are skipped explicitly. Their text is "", so a search for "" would otherwise stop
        // at a Null instead of at a stored empty text.
        if (sqlite3_column_type(m_stmt, index) != SQLITE_NULL &&
            field(index).toText().compare(value, Qt::CaseInsensitive) == 0) {
            m_noMatch = false;
            return true;
        }
        step();
    }
    m_noMatch = true;
    return false;
}
