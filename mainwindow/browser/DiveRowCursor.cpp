/*
 * Holds one current dive row and a map of typed but unstored values, and carries both between the
 * window and the DIVE table. A move to another dive goes through read(), which fetches one row by
 * id under the record source; the result becomes m_row before moved() tells the listener. field()
 * looks in m_pending first and in the table second. updateRecord() writes the whole map in one
 * transaction, while editColumn() writes a single value at once and opens none. Both turn an
 * AppError into a WriteResult, whereas the reading methods let it through to the caller.
 */
#include "browser/DiveRowCursor.h"

#include "browser/DiveListQuery.h"

#include "store/DbErrors.h"
#include "store/DiveColumns.h"
#include "store/DiveQueries.h"
#include "store/Workspace.h"

#include <QRegularExpression>

namespace {
const QString kSource = QStringLiteral("DiveRowCursor");

// What the tree and the title read of a row: no notes, no picture, and of the
// samples only whether there are any.
const QString kColumns = QStringLiteral(
                             "%1, %2, %3, %4, (%5 IS NOT NULL AND %5 <> '') AS HAS_SAMPLE_TEXT, "
                             "(%6) AS HAS_SAMPLE_TRIMMED")
                             .arg(diveColumn::DIVE_ID, diveColumn::FILE_ID, diveColumn::DATETIME, diveColumn::IS_SIMUL,
                                  diveColumn::SAMPLE, diveQuery::sampleHoldsText());

// field() puts the name into the SQL text, because a bound parameter cannot stand for a column. A
// name with a space or a bracket is refused, so it cannot end the quoting early.
bool isColumnName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// A value refused for its length is the diver's to shorten; anything else is a
// failure of the store.
bool refusedForLength(const AppError& e) {
    // The two cases are told apart by message text: a value over SQLite's own size limit, and a
    // validation rule that mentions length(). The error number is tested with the second, so
    // another error quoting that word does not count.
    const QString d = e.description();
    return d.contains(QLatin1String("too big"), Qt::CaseInsensitive) ||
           (e.number() == dbError::ValidationRule && d.contains(QLatin1String("length("), Qt::CaseInsensitive));
}
}  // namespace

void DiveRowCursor::setDatabaseName(const QString& path) {
    // database() tests only whether m_db is open, not which file it holds, so a connection left
    // open here would go on serving the old path.
    if (path != m_databaseName) m_db.close();
    m_databaseName = path;
}

Database& DiveRowCursor::database() const {
    if (!m_db.isOpen()) m_db = Workspace::defaultWorkspace().openDatabase(m_databaseName);
    return m_db;
}

std::optional<DiveRowCursor::Row> DiveRowCursor::read(int32_t diveID) {
    Recordset rs = database().openRecordset(
        diveListQuery::select(m_recordSource, kColumns, QStringLiteral("%1 = ?").arg(diveColumn::DIVE_ID), false),
        {diveID});
    if (rs.eof()) return std::nullopt;
    const std::optional<double> id = rs.numberOrNull(0);
    if (!id) return std::nullopt;
    Row r;
    // The numbers passed to rs follow the order of kColumns; a column inserted there shifts those
    // after it.
    r.diveID = static_cast<int32_t>(*id);
    r.fileID = QString::fromUtf8(rs.utf8(1));
    r.dateTime = QString::fromUtf8(rs.utf8(2));
    r.isSimul = rs.integerOrNull(3).value_or(0) != 0;  // a damaged mark is no yes
    r.hasSampleText = rs.numberOrNull(4).value_or(0) != 0;
    r.hasSampleTrimmed = rs.numberOrNull(5).value_or(0) != 0;
    return r;
}

void DiveRowCursor::requery() {
    const std::optional<int32_t> previous = m_row ? std::optional<int32_t>(m_row->diveID) : std::nullopt;
    // Cleared before the reads that can throw, so a failure leaves no row current; the id was
    // copied first for that reason.
    m_row.reset();
    // Opens the file even when no row was current, so an unreadable logbook is reported here and
    // not at a later move.
    database();
    if (previous) m_row = read(*previous);
    moved();
}

bool DiveRowCursor::findDive(int32_t diveID) {
    // Read into a local first: a throw or a miss leaves m_row as it was.
    std::optional<Row> row = read(diveID);
    if (!row) return false;
    m_row = std::move(row);
    moved();
    return true;
}

void DiveRowCursor::restore(const std::optional<Row>& row) {
    m_row = row;
    moved();
}

void DiveRowCursor::forgetDive(int32_t diveID) {
    // Dropped whether or not the dive is current; otherwise the next updateRecord() would find no
    // row for it and report it as gone.
    m_pending.erase(diveID);
    if (m_row && m_row->diveID == diveID) {
        m_row.reset();
        moved();
    }
}

QVariant DiveRowCursor::field(const QString& column) const {
    const Row* row = currentRow();
    if (!row) throw AppError(3021, kSource, QStringLiteral("No current record."));
    if (!isColumnName(column))
        throw AppError(dbError::ItemNotFound, kSource,
                       QStringLiteral("Item not found in this collection (%1).").arg(column));
    if (const auto edit = pendingEdit(row->diveID, column)) return *edit;
    // Asks the table and not the record source, so the row's fields can still be shown after an
    // edit has taken it out of the filter.
    Recordset rs = database().openRecordset(
        QStringLiteral("SELECT [%1] FROM %2 WHERE %3 = ?").arg(column, diveColumn::TABLE, diveColumn::DIVE_ID),
        {row->diveID});
    // A row deleted since the move gives the same invalid value as a Null.
    if (rs.eof()) return QVariant();
    return rs.field(0).toVariant();
}

void DiveRowCursor::setPendingEdit(const QString& column, const QVariant& value) {
    if (const Row* row = currentRow()) m_pending[row->diveID][column] = value;
}

std::optional<QVariant> DiveRowCursor::pendingEdit(int32_t diveID, const QString& column) const {
    const auto row = m_pending.find(diveID);
    if (row == m_pending.end()) return std::nullopt;
    const auto value = row->second.find(column);
    if (value == row->second.end()) return std::nullopt;
    return value->second;
}

void DiveRowCursor::cancelUpdate() {
    if (const Row* row = currentRow()) m_pending.erase(row->diveID);
}

DiveRowCursor::WriteResult DiveRowCursor::failure(const AppError& e) {
    WriteResult r;
    r.kind = refusedForLength(e) ? WriteResult::Kind::TooLong : WriteResult::Kind::Failed;
    r.error = e;
    return r;
}

DiveRowCursor::WriteResult DiveRowCursor::updateRecord() {
    if (m_pending.empty()) return {};
    ++m_writes;
    Workspace& ws = Workspace::defaultWorkspace();
    WriteResult result;
    try {
        // Opened before beginTrans(), so a file that cannot be opened leaves no transaction to
        // roll back.
        Database& db = database();
        // All rows or none: a failure leaves every row and every edit as it was.
        ws.beginTrans();
        try {
            for (const auto& [diveID, columns] : m_pending) {
                RowWriter writer = db.edit(diveColumn::TABLE, diveColumn::DIVE_ID, diveID);
                for (const auto& [column, value] : columns) writer.setField(column, value);
                // Zero rows changed is no error, and the other dives are still stored: with edits
                // for 5 and 8 and row 8 deleted, 5 is written and goneDives holds 8.
                if (writer.update() == 0) result.goneDives.push_back(diveID);
            }
            ws.commitTrans();
        } catch (...) {
            // Whatever was thrown, the transaction is undone; only an AppError then becomes a
            // result, and other exceptions reach the caller.
            ws.rollback();
            throw;
        }
    } catch (const AppError& e) {
        return failure(e);
    }
    // Reached only after the commit, so a failed store keeps what was typed.
    m_pending.clear();
    return result;
}

DiveRowCursor::WriteResult DiveRowCursor::editColumn(const QString& column, const QVariant& value) {
    const Row* row = currentRow();
    if (!row) return failure(AppError(3021, kSource, QStringLiteral("No current record.")));
    const int32_t diveID = row->diveID;
    ++m_writes;
    try {
        RowWriter writer = database().edit(diveColumn::TABLE, diveColumn::DIVE_ID, diveID);
        writer.setField(column, value);
        if (writer.update() == 0) {
            // Another program deleted the row: neither this value nor what was
            // typed for the dive has anywhere to go.
            m_pending.erase(diveID);
            WriteResult gone;
            gone.goneDives.push_back(diveID);
            return gone;
        }
    } catch (const AppError& e) {
        return failure(e);
    }
    const auto pending = m_pending.find(diveID);
    if (pending != m_pending.end()) {
        // The dive's other columns stay pending. An emptied inner map has to go too, because
        // hasPendingEdits() and hasPendingEdit() look only at the outer entries.
        pending->second.erase(column);
        if (pending->second.empty()) m_pending.erase(pending);
    }
    return {};
}
