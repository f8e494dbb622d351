#include "platform/PictureSettings.h"

#include <QStringList>
#include <cstdio>

namespace pictureSettings {

namespace {
// The position of `value` in `names`, or its number when it is one below `count`.
int16_t chosen(const char* variable, const QStringList& names) {
    const QString value = qEnvironmentVariable(variable).trimmed().toLower();
    if (value.isEmpty()) return 0;
    if (const qsizetype at = names.indexOf(value); at >= 0) return static_cast<int16_t>(at);
    bool number = false;
    const int n = value.toInt(&number);
    if (number && n >= 0 && n < names.size()) return static_cast<int16_t>(n);
    std::fprintf(stderr, "%s=%s names none of %s: %s taken\n", variable, qPrintable(value),
                 qPrintable(names.join(QLatin1Char(' '))), qPrintable(names.front()));
    return 0;
}
}  // namespace

// In the settings' order: English 0, French 1, German 2, Italian 3, Portuguese 4, Spanish 5.
int16_t language() { return chosen("VUMO_LANGUAGE", {"en", "fr", "de", "it", "pt", "es"}); }
int16_t units() { return chosen("VUMO_UNITS", {"metric", "imperial"}); }

}  // namespace pictureSettings
