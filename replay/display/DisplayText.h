#pragma once
// The text forms the dive computer screens write into their digit labels.
// Decimal texts use the user's locale (QLocale's default) unless a form says
// otherwise.

#include <QString>
#include <cstdint>

namespace displayText {

// n with one "0" in front when it has a single digit: 7 gives "07", 42 "42".
QString twoDigits(int n);
// At least two digits, more when needed: 5 gives "05", 100 "100", -1 "-01".
QString atLeastTwoDigits(int n);
// A value rounded to one decimal (halves to even), shortest text in the user's
// locale: 12.0 gives "12", 12.46 "12.5"; cut to its first 3 characters when it
// is longer than 4 ("100.3" gives "100").
QString shortDepth(double value);
// shortDepth of a depth in metres converted to the user's unit.
QString depthText(float metres);
// depthText formatted "#00.0" in the user's locale (the Tarsel family's upper
// field): 5 gives "05.0", 12.3 "12.3", 123.4 (cut to 123) "123.0".
QString tarselDepthText(float metres);
// The temperature in the user's unit followed by its unit text: "24°C", "75°F".
QString temperatureText(int16_t celsius);
// The temperature value alone.
QString temperatureValue(int16_t celsius);
// The maximum depth of the Kavo screens, in the user's unit and locale, not
// rounded: the first 4 characters when the whole part is 10 or more, else the
// first 3, without a trailing decimal separator (9.87 gives "9.8", 100.5 "100").
QString kavoMaxDepth(float metres);
// The same for the Lorvek screen, with no digit before the decimal sign below
// 1 (0.5 gives ".5"). The sign is the locale's, as on every text of a screen.
QString lorvekMaxDepth(float metres);

}  // namespace displayText
