#include "platform/NumberText.h"

#include <QLocale>
#include <cmath>

namespace numbertext {

QString pointText(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    // A single holds about seven significant digits; more would show the
    // binary noise of the stored value (23.4 read back as 23.3999996).
    const float single = static_cast<float>(value);
    const double v = single;
    if (v == 0.0) return QStringLiteral("0");
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
    const int decimals = std::max(0, 7 - magnitude);
    QString text = QString::number(v, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

QString localText(double value) {
    QString text = pointText(value);
    const QString separator = QLocale().decimalPoint();
    if (separator != QLatin1String(".")) text.replace(QLatin1Char('.'), separator);
    return text;
}

}  // namespace numbertext
