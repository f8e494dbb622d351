#include "store/StatementBinding.h"

#include "store/JetSql.h"

#include <sqlite3.h>

StatementGuard::~StatementGuard() {
    if (m_stmt) sqlite3_finalize(m_stmt);
}

void bindValue(sqlite3_stmt* stmt, int position, const DbValue& value) {
    switch (value.type()) {
    case DbValue::Type::Null: sqlite3_bind_null(stmt, position); break;
    case DbValue::Type::Integer: sqlite3_bind_int64(stmt, position, value.toInt64()); break;
    case DbValue::Type::Real: sqlite3_bind_double(stmt, position, value.toDouble()); break;
    case DbValue::Type::Text: {
        const QByteArray t = value.toText().toUtf8();
        sqlite3_bind_text(stmt, position, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case DbValue::Type::Blob: {
        const QByteArray b = value.toBlob();
        sqlite3_bind_blob(stmt, position, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

void bindVariant(sqlite3_stmt* stmt, int position, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, position);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, position, value.toBool() ? 1 : 0); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long: sqlite3_bind_int64(stmt, position, value.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(stmt, position, value.toDouble()); return;
    case QMetaType::QDateTime: bindValue(stmt, position, DbValue::text(jetSql::isoText(value.toDateTime()))); return;
    case QMetaType::QDate:
        bindValue(stmt, position, DbValue::text(jetSql::isoText(QDateTime(value.toDate(), QTime(0, 0)))));
        return;
    case QMetaType::QByteArray: bindValue(stmt, position, DbValue::blob(value.toByteArray())); return;
    default: bindValue(stmt, position, DbValue::text(value.toString())); return;
    }
}
