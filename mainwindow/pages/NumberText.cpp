/*
 * Turns a measurement into short decimal text: `digits` rounds to a number of significant digits,
 * and the local variants then swap the point for the system's decimal separator.
 */
#include "pages/NumberText.h"

#include <QLocale>
#include <cmath>

namespace {
// The separator is looked up once, on the first call, and kept while the program runs.
QString withSeparator(QString text) {
    static const QString separator = [] {
        QLocale l = QLocale::system();
        return l.decimalPoint();
    }();
    if (separator != QLatin1String(".")) text.replace(QLatin1Char('.'), separator);
    return text;
}

// Zero, infinities and NaN come out as "0".
QString digits(double value, int significant) {
    if (value == 0.0 || !std::isfinite(value)) return QStringLiteral("0");
    return QString::number(value, 'g', significant);
}
}  // namespace

namespace numberText {
// A double keeps fifteen significant digits; a single seven.
QString point(double value) { return digits(value, 15); }
// Widened to double, 0.1f is 0.100000001490116; seven digits give "0.1" again.
QString point(float value) { return digits(static_cast<double>(value), 7); }
QString local(double value) { return withSeparator(point(value)); }
QString local(float value) { return withSeparator(point(value)); }
}  // namespace numberText
