#pragma once
// A stored DATETIME as the tree and the title show it: the system's short date
// and long time, the time left out at midnight. Read from the stored fields, so
// no time-zone rule can move a recorded wall-clock time.

#include <QString>

namespace generalDate {
// `iso` is the stored form "yyyy-MM-dd hh:mm:ss"; an empty text for anything else.
QString text(const QString& iso);
// The day key "yyyymmdd" of a stored DATETIME; empty when it is not a stored date.
QString dayKey(const QString& iso);
}  // namespace generalDate
