/*
 * Resolves the folder from an override when one is set, else from the kernel's link to the running
 * executable, read anew on each call; both ways end in withTrailingSlash().
 */
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <optional>

namespace programFolder {
namespace {
// Built on first use, so a static initialiser elsewhere may already call it.
std::optional<QString>& overrideSlot() {
    static std::optional<QString> slot;
    return slot;
}
}  // namespace

QString withTrailingSlash(const QString& folder) {
    if (folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

QString path() {
    if (overrideSlot()) return withTrailingSlash(*overrideSlot());
    // /proc/self/exe works before (and without) a QCoreApplication.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return withTrailingSlash(QFileInfo(exe.symLinkTarget()).absolutePath());
}

void setOverride(const QString& folder) { overrideSlot() = folder; }
void clearOverride() { overrideSlot().reset(); }
}  // namespace programFolder
