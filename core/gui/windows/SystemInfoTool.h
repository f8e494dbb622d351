#pragma once
// Starting the desktop's system-information program from the about box. The
// program is looked for by name in the folders of PATH; the first one found is
// started on its own, and every failure ends in text 3030 for the user.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace systemInfo {
// The programs looked for, in order of preference.
const QStringList& candidates();
// The first candidate that is an executable file in one of the folders of
// `pathVariable` (separated by ":"). Empty folder entries are skipped, so an
// empty PATH never searches the current folder.
std::optional<QString> findProgram(const QString& pathVariable);

using Starter = std::function<bool(const QString& program)>;
// Starts the program detached; false when it could not be started.
bool startDetached(const QString& program);

// Finds and starts the tool; shows text 3030 (title 1004, OK, no icon) when
// there is none or it does not start. Never throws.
void start(const QString& pathVariable, const Starter& starter = startDetached);
}  // namespace systemInfo
