#pragma once
// The numbered texts of the program in its six languages. A text's number is its
// base number plus the offset of the language (Italian 0, English 10000, ...).

#include <QString>
#include <QStringList>
#include <cstdint>

// The text of base number `id` in the current language; "" when there is none
// (also when the configured language is unknown). Never fails.
QString getString(int32_t id);
// getString(id), then each (search, replacement) pair of `pairs` applied in turn;
// a last search text without a partner is ignored.
QString getStringReplace(int16_t id, const QStringList& pairs);
template <typename... T>
QString getStringReplace(int16_t id, const T&... args) {
    return getStringReplace(id, QStringList{QString(args)...});
}

namespace texts {
// The text stored under a full number (base + offset); "" when absent.
QString byNumber(int32_t number);
bool contains(int32_t number);
// All full numbers present, ascending (for checks of the table's shape).
QList<int32_t> numbers();
}  // namespace texts
