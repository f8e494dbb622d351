#pragma once
// Numbers as the pages show them: no leading blank, no thousands separator,
// whole numbers without a decimal part, single-precision values to at most
// seven significant digits. Point text always uses "."; local text uses the
// decimal separator of the user's regional settings.

#include <QString>

namespace numbertext {

QString pointText(double value);
QString localText(double value);

}  // namespace numbertext
