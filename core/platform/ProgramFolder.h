#pragma once
// The folder of the running executable, where the logbook database, the driver
// libraries, help/ and resource/ live. Always ends with "/".

#include <QString>

namespace programFolder {
QString path();
// Tests and tools point the program at another folder.
void setOverride(const QString& folder);
void clearOverride();
// Appends "/" unless the text already ends with one ("/" stays "/").
QString withTrailingSlash(const QString& folder);
}  // namespace programFolder
