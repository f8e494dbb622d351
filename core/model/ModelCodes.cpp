/*
 * Answers what a model code stands for by searching one constant table, so the name, family and
 * screen lookups all rest on the same rows. A code without a row gives false, an empty text or no
 * value instead of an error. The range check on codes does not consult the table. The text and
 * variant helpers after it stand apart, and nothing here changes any state.
 */
#include "model/ModelCodes.h"

#include <QDateTime>

namespace {
// One row a model: its code, the name shown for it, its family, whether it
// records free dives a second apart and the class of its screen.
struct Model {
    DiveComputerModel code;
    const char* name;
    ModelFamily family;
    bool oneSecondFreeDives;
    QLatin1String display;
};
// The screen class is a column of its own because the family does not settle it: Tesmo is in the
// KavoRGBM family but uses the Selkor screen.
constexpr Model kModels[] = {
    {dcKavo, "kavo", ModelFamily::Kavo, false, displayClass::Kavo},
    {dcSELKOR, "Selkor", ModelFamily::Kavo, false, displayClass::Selkor},
    {dcKavoRGBM, "kavo RGBM", ModelFamily::KavoRGBM, false, displayClass::Kavo},
    {dcLORVEK, "Lorvek", ModelFamily::Air, false, displayClass::Lorvek},
    {dcSelkorAir, "Selkor Air", ModelFamily::Air, false, displayClass::Lorvek},
    {dcTARSEL, "Tarsel/Mirel", ModelFamily::Tarsel, false, displayClass::Tarsel},
    {dcTesmo, "Tesmo", ModelFamily::KavoRGBM, false, displayClass::Selkor},
    {dcTarselBrevan, "Tarsel Brevan", ModelFamily::Tarsel, true, displayClass::TarselBrevan},
};

// Codes are compared whole, not as bit masks, so a combination such as 3 (1 + 2) finds no row. The
// pointer leads into the constant table and stays valid.
const Model* find(int32_t code) {
    for (const Model& m : kModels)
        if (m.code == code) return &m;
    return nullptr;
}

bool inFamily(int32_t code, ModelFamily family) {
    const Model* m = find(code);
    return m && m->family == family;
}
}  // namespace

std::optional<ModelFamily> modelFamily(int32_t code) {
    if (const Model* m = find(code)) return m->family;
    return std::nullopt;
}

bool isKavoPair(int32_t code) { return inFamily(code, ModelFamily::Kavo); }
bool isAirFamily(int32_t code) { return inFamily(code, ModelFamily::Air); }
bool isTarselFamily(int32_t code) { return inFamily(code, ModelFamily::Tarsel); }

bool isOneSecondFreeDiveModel(int32_t code) {
    const Model* m = find(code);
    return m && m->oneSecondFreeDives;
}

QString getDiveComputerName(int16_t code) {
    const Model* m = find(code);
    return m ? QString::fromLatin1(m->name) : QString();
}

std::optional<int32_t> modelCodeNamed(const QString& name) {
    for (const Model& m : kModels)
        if (name == QLatin1String(m.name)) return m.code;
    return std::nullopt;
}

// The mask drops everything above the low byte: 256 becomes 0 and -1 becomes 255, so neither
// equals itself any more and both fail.
bool isValidDiveComputer(int16_t code) { return code != 0 && (code & 0xFF) == code; }

bool isKnownDiveComputer(int32_t code) { return find(code) != nullptr; }

// The first test is needed because an unknown code such as 3 is not in the Kavo pair either and
// would otherwise pass.
bool isRGBMFamily(int32_t code) { return isKnownDiveComputer(code) && !isKavoPair(code); }

std::optional<QString> displayClassIdentifier(int32_t modelCode) {
    if (const Model* m = find(modelCode)) return QString(m->display);
    return std::nullopt;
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

// Both values must be of the same kind to compare as such. The number 10 against the text "9"
// compares as text, where "1" sorts before "9", so "9" is returned.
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
    // The extra 1 drops the blank: with WHERE at 16 and ORDER at 26, nine characters remain, as in
    // "WHERE a=1".
    return sql.mid(where, order - where - 1);
}
