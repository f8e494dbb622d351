#include "engine/PageText.h"

#include "platform/Convert.h"

#include <QLocale>

namespace pageText {

QString number(double value) {
    // Seven significant digits: what a single-precision value holds.
    QString s = QString::number(static_cast<double>(static_cast<float>(value)), 'g', 7);
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString whole(double value) { return number(convert::roundHalfEven(value)); }

QString twoDigits(double value) {
    QString s = whole(value);
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative) s.remove(0, 1);
    while (s.size() < 2) s.prepend(QLatin1Char('0'));
    return negative ? QLatin1Char('-') + s : s;
}

QString first50(const QString& text) { return text.left(50); }

QString dateTime(const QDateTime& when) {
    // The dive's own wall-clock time: no time-zone conversion.
    const QLocale locale;  // the user's locale unless the program chose another
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), QLocale::ShortFormat);
}

}  // namespace pageText
