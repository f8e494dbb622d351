#pragma once
// Numbers as the pages show them: no leading blank, no thousands separator,
// whole numbers without a decimal part, never an exponent. A single keeps
// seven significant digits (more would show the binary noise of the stored
// value: 23.4 read back as 23.3999996), a double fifteen. Point text always
// uses "."; local text the decimal separator of the user's regional settings.

#include <QString>

namespace numberText {

QString point(double value);
QString point(float value);
QString local(double value);
QString local(float value);

}  // namespace numberText
