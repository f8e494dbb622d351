#pragma once
// How numbers and dates are written on the printed pages: no leading blank, a
// point as decimal separator, no grouping; whole numbers rounded halves to even.

#include <QDateTime>
#include <QString>

namespace pageText {
// The shortest text of a single-precision value ("18.4", "61", "-2").
QString number(double value);
// Rounded to a whole number, halves to even.
QString whole(double value);
// A whole number padded on the left with "0" to at least two characters.
QString twoDigits(double value);
// The first 50 characters.
QString first50(const QString& text);
// A dive's date and time in the short date-and-time form of the user's locale.
QString dateTime(const QDateTime& when);
}  // namespace pageText
