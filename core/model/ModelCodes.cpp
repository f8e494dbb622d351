#include "model/ModelCodes.h"

#include <QDateTime>

QString getDiveComputerName(int16_t code) {
    switch (code) {
    case dcKavo: return QStringLiteral("kavo");
    case dcSELKOR: return QStringLiteral("Selkor");
    case dcKavoRGBM: return QStringLiteral("kavo RGBM");
    case dcLORVEK: return QStringLiteral("Lorvek");
    case dcSelkorAir: return QStringLiteral("Selkor Air");
    case dcTARSEL: return QStringLiteral("Tarsel/Mirel");
    case dcTesmo: return QStringLiteral("Tesmo");
    case dcTarselBrevan: return QStringLiteral("Tarsel Brevan");
    default: return QString();
    }
}

bool isValidDiveComputer(int16_t code) { return code != 0 && (code & 0xFF) == code; }

bool isKnownDiveComputer(int32_t code) { return code > 0 && code <= 128 && (code & (code - 1)) == 0; }

bool isRGBMFamily(int32_t code) {
    switch (code) {
    case dcKavoRGBM:
    case dcLORVEK:
    case dcSelkorAir:
    case dcTARSEL:
    case dcTesmo:
    case dcTarselBrevan: return true;
    default: return false;
    }
}

std::optional<QString> displayClassIdentifier(int32_t modelCode) {
    switch (modelCode) {
    case dcKavo:
    case dcKavoRGBM: return QStringLiteral("VUMO.DisplayKavo");
    case dcSELKOR:
    case dcTesmo: return QStringLiteral("VUMO.DisplaySelkor");
    case dcLORVEK:
    case dcSelkorAir: return QStringLiteral("VUMO.DisplayLorvek");
    case dcTARSEL: return QStringLiteral("VUMO.DisplayTarsel");
    case dcTarselBrevan: return QStringLiteral("VUMO.DisplayTarselBrevan");
    default: return std::nullopt;
    }
}

bool isNumeric(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

namespace {
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Bool: return true;
    default: return false;
    }
}
bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate; }
}  // namespace

QVariant maxValue(const QVariant& a, const QVariant& b) {
    bool greater;
    if (isNumber(a) && isNumber(b))
        greater = a.toDouble() > b.toDouble();
    else if (isDate(a) && isDate(b))
        greater = a.toDateTime() > b.toDateTime();
    else
        greater = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive) > 0;
    return greater ? a : b;
}

QString getWhereClause(const QString& sql) {
    const int where = sql.indexOf(QLatin1String("WHERE"), 0, Qt::CaseInsensitive);
    if (where < 0) return QString();
    const int order = sql.indexOf(QLatin1String("ORDER"), 0, Qt::CaseInsensitive);
    // A query with ORDER before WHERE is never produced; cut at the end then.
    if (order < 0 || order <= where) return sql.mid(where);
    return sql.mid(where, order - where - 1);
}
