#pragma once
// Numbers as the dive pages write them: no leading blank, no thousands
// separator, whole numbers without decimals, single-precision values to at
// most seven significant digits. Point text always uses "."; local text the
// decimal separator of the user's regional settings.

#include <QString>

namespace numberText {
QString point(double value);
QString point(float value);
QString local(double value);
QString local(float value);
}  // namespace numberText
