/*
 * Turns numbers into fixed-point text by working out how many decimals the wanted significant
 * digits leave, then trimming trailing zeros; local() only swaps the decimal point afterwards.
 */
#include "platform/NumberText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace numberText {
namespace {

QString digits(double v, int significant) {
    if (!std::isfinite(v)) return QStringLiteral("0");
    if (v == 0.0) return QStringLiteral("0");
    // The count of digits before the point: 23.4 gives 2, so seven significant digits leave five
    // decimals, and "23.40000" is trimmed to "23.4".
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
    QString text = QString::number(v, 'f', std::clamp(significant - magnitude, 0, 30));
    // Without this test the zeros of a whole number such as 100 would be cut.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

QString withSeparator(QString text) {
    const QString separator = QLocale().decimalPoint();
    if (separator != QLatin1String(".")) text.replace(QLatin1Char('.'), separator);
    return text;
}

}  // namespace

QString point(double value) { return digits(value, 15); }
QString point(float value) { return digits(static_cast<double>(value), 7); }
QString local(double value) { return withSeparator(point(value)); }
QString local(float value) { return withSeparator(point(value)); }

}  // namespace numberText
