/*
 * Turns depths, times and temperatures into short label texts. Depths and temperatures are first
 * converted to the user's unit by Internationalization; depths are then rounded or cut by
 * character count to fit their fields.
 */
#include "display/DisplayText.h"

#include "model/Internationalization.h"
#include "platform/Convert.h"

#include <QLocale>
#include <cmath>

namespace displayText {
namespace {
QLocale userLocale() {
    QLocale l;
    // Group separators would add characters, and the cuts below count characters.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// A single-precision value as text with up to seven significant digits, the
// way single values have always been written on these screens.
QString singleText(float value, const QLocale& locale) { return locale.toString(static_cast<double>(value), 'g', 7); }

QString cutMaxDepth(const QString& text, float value) {
    // The whole part decides the length: 12.34 keeps four characters, "12.3".
    QString kept = text.left(std::trunc(value) >= 10 ? 4 : 3);
    if (kept.endsWith(QLatin1Char('.')) || kept.endsWith(QLatin1Char(','))) kept.chop(1);
    return kept;
}
}  // namespace

// Counts characters, not digits, so -5 is already two long and stays "-5".
QString twoDigits(int n) {
    const QString t = QString::number(n);
    return t.size() == 1 ? QLatin1Char('0') + t : t;
}

QString atLeastTwoDigits(int n) {
    // Pads the absolute value, as a minus sign inside the field would use up one of its two
    // places.
    const QString digits = QStringLiteral("%1").arg(std::abs(n), 2, 10, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString shortDepth(double value) {
    const double rounded = convert::roundHalfEven(value, 1);
    QString t = userLocale().toString(rounded, 'f', QLocale::FloatingPointShortest);
    // "99.9" has four characters and stays whole, while "-12.5" has five and becomes "-12".
    if (t.size() > 4) t = t.left(3);
    return t;
}

QString depthText(float metres) {
    return shortDepth(static_cast<double>(Internationalization::instance().getDepthValue(metres)));
}

QString tarselDepthText(float metres) {
    const QLocale locale = userLocale();
    bool ok = false;
    // Parsed with the locale that wrote it, so a decimal comma reads back correctly. A failed
    // parse ends as "00.0".
    double v = locale.toDouble(depthText(metres), &ok);
    if (!ok) v = 0;
    // "#00.0": one decimal, at least two whole digits.
    QString t = locale.toString(v, 'f', 1);
    const int point = t.indexOf(locale.decimalPoint());
    const int whole = point < 0 ? static_cast<int>(t.size()) : point;
    const int sign = t.startsWith(locale.negativeSign()) ? 1 : 0;
    // Zeros go in after the minus sign, so "-5.0" becomes "-05.0".
    if (whole - sign < 2) t.insert(sign, QString(2 - (whole - sign), QLatin1Char('0')));
    return t;
}

QString temperatureValue(int16_t celsius) {
    const float v = Internationalization::instance().getTemperatureValue(celsius);
    // QString::number ignores the locale, so the decimal sign here is a point everywhere.
    return QString::number(static_cast<double>(v), 'g', 7);
}

QString temperatureText(int16_t celsius) {
    return temperatureValue(celsius) + Internationalization::instance().getTemperatureString();
}

QString kavoMaxDepth(float metres) {
    const float v = Internationalization::instance().getDepthValue(metres);
    return cutMaxDepth(singleText(v, userLocale()), v);
}

QString lorvekMaxDepth(float metres) {
    const float v = Internationalization::instance().getDepthValue(metres);
    const QLocale locale = userLocale();
    QString t = singleText(v, locale);
    // Dropping the zero before the cut leaves room for one more decimal: 0.567 gives ".56", where
    // kavoMaxDepth gives "0.5".
    if (t.startsWith(locale.zeroDigit() + locale.decimalPoint())) t.remove(0, 1);
    return cutMaxDepth(t, v);
}

}  // namespace displayText
