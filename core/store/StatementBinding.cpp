/*
 * Turns program values into SQLite parameters. valueOf reduces a QVariant to one of the store's
 * value kinds, and bindValue passes that to the matching sqlite3_bind call and hands a refusal to
 * the connection. Binding one position cannot show that another was left out, so the count is
 * compared separately by requireParameterCount. StatementGuard finalizes the statement unless
 * release has given it away.
 */
#include "store/StatementBinding.h"

#include "platform/AppError.h"
#include "store/Connection.h"
#include "store/DbErrors.h"
#include "store/JetSql.h"

#include <limits>
#include <sqlite3.h>

StatementGuard::~StatementGuard() {
    if (m_stmt) sqlite3_finalize(m_stmt);
}

void requireParameterCount(sqlite3_stmt* stmt, qsizetype given, const QString& source) {
    const int takes = sqlite3_bind_parameter_count(stmt);
    if (given == takes) return;
    throw AppError(dbError::ParameterCount, source,
                   given < takes ? QStringLiteral("Too few parameters. Expected %1.").arg(takes)
                                 : QStringLiteral("Too many parameters. Expected %1, given %2.").arg(takes).arg(given));
}

namespace {
int bindOne(sqlite3_stmt* stmt, int position, const DbValue& value) {
    switch (value.type()) {
    case DbValue::Type::Null: return sqlite3_bind_null(stmt, position);
    case DbValue::Type::Integer: return sqlite3_bind_int64(stmt, position, value.toInt64());
    case DbValue::Type::Real: return sqlite3_bind_double(stmt, position, value.toDouble());
    case DbValue::Type::Text: {
        // The UTF-8 bytes live only until this return, so SQLITE_TRANSIENT makes SQLite take its
        // own copy. The length is passed in bytes, so a NUL inside the text does not cut it short.
        const QByteArray t = value.toText().toUtf8();
        return sqlite3_bind_text64(stmt, position, t.constData(), static_cast<sqlite3_uint64>(t.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case DbValue::Type::Blob: {
        const QByteArray b = value.toBlob();
        return sqlite3_bind_blob64(stmt, position, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                   SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

DbValue unsignedInteger(qulonglong v, const QString& source) {
    // 9223372036854775807 still fits and is bound; one more would turn negative in the cast below,
    // so it is refused first.
    if (v > static_cast<qulonglong>(std::numeric_limits<int64_t>::max())) throw AppError::overflow(source);
    return DbValue::integer(static_cast<int64_t>(v));
}

DbValue valueOf(const QVariant& value, const QString& source) {
    if (!value.isValid() || value.isNull()) return DbValue();
    switch (value.typeId()) {
    case QMetaType::Bool: return DbValue::integer(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long: return DbValue::integer(value.toLongLong());
    // These can exceed the signed range, ULong where it has 64 bits, so they go through the range
    // check; a UInt always fits.
    case QMetaType::ULong:
    case QMetaType::ULongLong: return unsignedInteger(value.toULongLong(), source);
    case QMetaType::Double:
    case QMetaType::Float: return DbValue::real(value.toDouble());
    case QMetaType::QDateTime: return DbValue::text(jetSql::isoText(value.toDateTime()));
    // A bare date gets midnight, so it has the same text form as a date with a time.
    case QMetaType::QDate: return DbValue::text(jetSql::isoText(QDateTime(value.toDate(), QTime(0, 0))));
    case QMetaType::QByteArray: return DbValue::blob(value.toByteArray());
    default: return DbValue::text(value.toString());
    }
}
}  // namespace

void bindValue(const Connection& c, sqlite3_stmt* stmt, int position, const DbValue& value, const QString& source) {
    const int rc = bindOne(stmt, position, value);
    if (rc != SQLITE_OK) c.fail(rc, source);
}

void bindVariant(const Connection& c, sqlite3_stmt* stmt, int position, const QVariant& value, const QString& source) {
    bindValue(c, stmt, position, valueOf(value, source), source);
}
