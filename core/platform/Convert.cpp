/*
 * Rounds, narrows and parses numbers, and turns them back into text. Stored text passes through
 * parseNumber() and then narrow(), which raise different errors: text that is no number is a type
 * mismatch, a number too large for its type an overflow.
 */
#include "platform/Convert.h"

#include "platform/AppError.h"

#include <cmath>
#include <limits>

namespace convert {

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    return std::nearbyint(value);  // default rounding mode is to-nearest-even
}

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Decide halves on the decimal representation, so 0.15 -> 0.2 as written,
    // not on the binary value just below it.
    const double floorPart = std::floor(scaled);
    const double fraction = scaled - floorPart;
    constexpr double eps = 1e-9;
    double rounded;
    // A fraction this close to one half counts as a tie and goes to the even neighbour. For -1.25
    // with one decimal, scaled is -12.5 and floorPart -13, which is odd, so the result is -12 / 10
    // = -1.2.
    if (std::fabs(fraction - 0.5) < eps)
        rounded = (std::fmod(floorPart, 2.0) == 0.0) ? floorPart : floorPart + 1.0;
    else
        rounded = std::nearbyint(scaled);
    return rounded / scale;
}

namespace {
template <typename T>
T narrow(double value) {
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    // Infinity needs no test here, as the range check catches it.
    if (std::isnan(value)) throw AppError::overflow();
    const double r = roundHalfEven(value);
    // The range is tested after rounding: for a byte, 255.4 becomes 255 and fits, while 255.5
    // becomes 256 and overflows.
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        throw AppError::overflow();
    return static_cast<T>(r);
}
}  // namespace

uint8_t toByte(double value) { return narrow<uint8_t>(value); }
int16_t toInt16(double value) { return narrow<int16_t>(value); }
int32_t toInt32(double value) { return narrow<int32_t>(value); }

float toSingle(double value) {
    // Infinity and NaN pass through unchanged, since float can hold both.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw AppError::overflow();
    return static_cast<float>(value);
}

double parseNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) throw AppError::typeMismatch();
    // Only plain decimal notation: digits, one optional sign, one optional point.
    int i = 0;
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit() also accepts digits of other scripts, so the code limit keeps the ASCII ones
        // only.
        if (c.isDigit() && c.unicode() < 128)
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            throw AppError::typeMismatch();
    }
    // Catches a lone sign or point, which the loop lets through.
    if (!digits) throw AppError::typeMismatch();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) throw AppError::typeMismatch();
    return v;
}

int16_t textToInt16(const QString& text) { return toInt16(parseNumber(text)); }
int32_t textToInt32(const QString& text) { return toInt32(parseNumber(text)); }

QString numberText(int64_t value) {
    const QString s = QString::number(value);
    return value >= 0 ? QLatin1Char(' ') + s : s;
}

QString numberText(double value) {
    const QString s = QString::number(value, 'g', 15);
    return value >= 0 ? QLatin1Char(' ') + s : s;
}

}  // namespace convert
