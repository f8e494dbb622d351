#include "store/DbValue.h"

#include "platform/AppError.h"
#include "platform/Convert.h"
#include "store/DbErrors.h"
#include "store/JetSql.h"

namespace {
[[noreturn]] void invalidUseOfNull() {
    throw AppError(dbError::NullValue, QStringLiteral("DbValue"), QStringLiteral("Invalid use of Null"));
}
}  // namespace

double DbValue::toDouble() const {
    switch (m_type) {
    case Type::Integer: return static_cast<double>(m_int);
    case Type::Real: return m_real;
    case Type::Text: return convert::parseNumber(m_text);
    case Type::Blob: throw AppError::typeMismatch(QStringLiteral("DbValue"));
    case Type::Null: break;
    }
    invalidUseOfNull();
}

int64_t DbValue::toInt64() const {
    // A double holds whole numbers exactly only up to 2^53; 9007199254740993 would come back as
    // 9007199254740992.
    if (m_type == Type::Integer) return m_int;
    const double d = convert::roundHalfEven(toDouble());
    // The negated test also catches NaN. The bound lies just inside the 64-bit limit of about
    // 9.223e18, beyond which the cast is undefined.
    if (!(d >= -9.2e18 && d <= 9.2e18)) throw AppError::overflow(QStringLiteral("DbValue"));
    return static_cast<int64_t>(d);
}

int16_t DbValue::toInt16() const { return convert::toInt16(toDouble()); }
int32_t DbValue::toInt32() const { return convert::toInt32(toDouble()); }
float DbValue::toSingle() const { return convert::toSingle(toDouble()); }
// Both 1 and -1 read as true; a Null raises error 94 instead of reading as false.
bool DbValue::toBool() const { return toDouble() != 0.0; }

QString DbValue::toText() const {
    switch (m_type) {
    case Type::Null: return QString();
    case Type::Integer: return QString::number(m_int);
    // Fifteen digits hide binary rounding: 0.30000000000000004 gives "0.3".
    case Type::Real: return QString::number(m_real, 'g', 15);
    case Type::Text: return m_text;
    case Type::Blob: return QString::fromUtf8(m_blob);
    }
    return QString();
}

QDateTime DbValue::toDateTime() const {
    if (m_type == Type::Null) invalidUseOfNull();
    // Only text can hold a date; a number or blob leaves `dt` invalid and ends as a type mismatch.
    const QDateTime dt = m_type == Type::Text ? jetSql::fromIsoText(m_text) : QDateTime();
    if (!dt.isValid()) throw AppError::typeMismatch(QStringLiteral("DbValue"));
    return dt;
}

QByteArray DbValue::toBlob() const { return m_type == Type::Blob ? m_blob : toText().toUtf8(); }

QVariant DbValue::toVariant() const {
    switch (m_type) {
    case Type::Null: return QVariant();
    case Type::Integer: return QVariant::fromValue<qlonglong>(m_int);
    case Type::Real: return m_real;
    case Type::Text: return m_text;
    case Type::Blob: return m_blob;
    }
    return QVariant();
}
