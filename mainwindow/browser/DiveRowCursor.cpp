#include "browser/DiveRowCursor.h"

#include "store/DbErrors.h"
#include "store/DiveColumns.h"
#include "store/Workspace.h"

#include <QRegularExpression>

namespace {
const QString kSource = QStringLiteral("DiveRowCursor");

// What the tree and the title read of a row: no notes, no picture, and of the
// samples only whether there are any.
const QString kColumns =
    QStringLiteral(
        "%1, %2, %3, %4, "
        "(%5 IS NOT NULL AND %5 <> '') AS HAS_SAMPLE_TEXT, "
        "(%5 IS NOT NULL AND trim(%5) <> '') AS HAS_SAMPLE_TRIMMED")
        .arg(diveColumn::DIVE_ID, diveColumn::FILE_ID, diveColumn::DATETIME, diveColumn::IS_SIMUL, diveColumn::SAMPLE);

bool isColumnName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// A value refused for its length is the diver's to shorten; anything else is a
// failure of the store.
bool refusedForLength(const AppError& e) {
    const QString d = e.description();
    return d.contains(QLatin1String("too big"), Qt::CaseInsensitive) ||
           (e.number() == dbError::ValidationRule && d.contains(QLatin1String("length("), Qt::CaseInsensitive));
}
}  // namespace

QString DiveRowCursor::narrowQuery(const QString& recordSource) {
    static const QRegularExpression selectAll(QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = recordSource.trimmed();
    const auto m = selectAll.match(trimmed);
    if (m.hasMatch())
        return QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM ") + trimmed.mid(m.capturedLength());
    // Any other query of DIVE rows keeps its own conditions and order.
    return QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM (") + trimmed + QLatin1Char(')');
}

void DiveRowCursor::requery() {
    // The row to stand on again after the query, if it is still there.
    const bool hadRow = currentRow() != nullptr;
    const int32_t previousID = hadRow ? currentRow()->diveID : 0;
    m_rows.clear();
    m_byId.clear();
    m_position = -1;
    Database db = Workspace::defaultWorkspace().openDatabase(m_databaseName);
    Recordset rs = db.openRecordset(narrowQuery(m_recordSource));
    while (!rs.eof()) {
        Row r;
        const std::optional<double> id = rs.numberOrNull(0);
        if (id) {
            r.diveID = static_cast<int32_t>(*id);
            r.fileID = QString::fromUtf8(rs.utf8(1));
            r.dateTime = QString::fromUtf8(rs.utf8(2));
            r.isSimul = rs.numberOrNull(3).value_or(0) != 0;
            r.hasSampleText = rs.numberOrNull(4).value_or(0) != 0;
            r.hasSampleTrimmed = rs.numberOrNull(5).value_or(0) != 0;
            m_rows.push_back(std::move(r));
        }
        rs.moveNext();
    }
    rs.close();
    db.close();
    index();
    int position = m_rows.empty() ? -1 : 0;
    if (hadRow) {
        const auto found = m_byId.constFind(previousID);
        if (found != m_byId.cend()) position = *found;
    }
    moveTo(position);
}

void DiveRowCursor::index() {
    m_byId.reserve(static_cast<int>(m_rows.size()));
    for (int k = 0; k < static_cast<int>(m_rows.size()); ++k)
        if (!m_byId.contains(m_rows[static_cast<size_t>(k)].diveID))
            m_byId.insert(m_rows[static_cast<size_t>(k)].diveID, k);
}

const DiveRowCursor::Row* DiveRowCursor::currentRow() const {
    if (m_position < 0 || m_position >= static_cast<int>(m_rows.size())) return nullptr;
    return &m_rows[static_cast<size_t>(m_position)];
}

bool DiveRowCursor::findDive(int32_t diveID) {
    const int position = positionOf(diveID);
    if (position < 0) return false;
    moveTo(position);
    return true;
}

void DiveRowCursor::moveTo(int position) {
    m_position = (position >= 0 && position < static_cast<int>(m_rows.size())) ? position : -1;
    if (repositioned) repositioned();
}

QVariant DiveRowCursor::field(const QString& column) const {
    const Row* row = currentRow();
    if (!row) throw AppError(3021, kSource, QStringLiteral("No current record."));
    if (!isColumnName(column))
        throw AppError(dbError::ItemNotFound, kSource,
                       QStringLiteral("Item not found in this collection (%1).").arg(column));
    if (const auto edit = pendingEdit(row->diveID, column)) return *edit;
    Database db = Workspace::defaultWorkspace().openDatabase(m_databaseName);
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT [%1] FROM DIVE WHERE %2 = ?").arg(column, diveColumn::DIVE_ID), {row->diveID});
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
    Workspace& ws = Workspace::defaultWorkspace();
    WriteResult result;
    try {
        Database db = ws.openDatabase(m_databaseName);
        // All rows or none: a failure leaves every row and every edit as it was.
        ws.beginTrans();
        try {
            for (const auto& [diveID, columns] : m_pending) {
                RowWriter writer = db.edit(QStringLiteral("DIVE"), diveColumn::DIVE_ID, diveID);
                for (const auto& [column, value] : columns) writer.setField(column, value);
                if (writer.update() == 0) result.goneDives.push_back(diveID);
            }
            ws.commitTrans();
        } catch (...) {
            ws.rollback();
            throw;
        }
    } catch (const AppError& e) {
        return failure(e);
    }
    m_pending.clear();
    return result;
}

DiveRowCursor::WriteResult DiveRowCursor::editColumn(const QString& column, const QVariant& value) {
    const Row* row = currentRow();
    if (!row) return failure(AppError(3021, kSource, QStringLiteral("No current record.")));
    const int32_t diveID = row->diveID;
    try {
        Database db = Workspace::defaultWorkspace().openDatabase(m_databaseName);
        RowWriter writer = db.edit(QStringLiteral("DIVE"), diveColumn::DIVE_ID, diveID);
        writer.setField(column, value);
        writer.update();
    } catch (const AppError& e) {
        return failure(e);
    }
    const auto pending = m_pending.find(diveID);
    if (pending != m_pending.end()) {
        pending->second.erase(column);
        if (pending->second.empty()) m_pending.erase(pending);
    }
    return {};
}
