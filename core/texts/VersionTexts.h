#pragma once
// The version texts of the splash and about windows: the program's version and
// the versions of the three download drivers. A driver that cannot be loaded or
// does not answer is shown as "?".

#include <QString>

namespace versionTexts {
// The one answer for a driver without a version.
inline constexpr const char* MissingDriver = "?";
// "Version 2.4" (text 1604, major and minor).
QString splashVersion();
// "Version 2.4.0" (text 1604, major, minor and revision).
QString aboutVersion();
// "Dll: Version k, r, t": the drivers asked in the order Kavo, R350, R750.
QString driverVersions();
// The about window's caption from its localised caption.
QString aboutCaption(const QString& localisedCaption);
}  // namespace versionTexts
