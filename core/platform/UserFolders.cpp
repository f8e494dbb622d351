/*
 * Works out the settings and data folders from environment variables, with a fallback under the
 * home folder. An override replaces only what dataFolder returns; configHome and dataHome still
 * follow the environment.
 */
#include "platform/UserFolders.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <optional>

namespace userFolders {
namespace {
std::optional<QString>& overrideSlot() {
    // Built on the first call, so the override can be set at any point of start-up.
    static std::optional<QString> slot;
    return slot;
}

// The folder a base-directory variable names, else `fallback` under the home folder.
QString baseFolder(const char* variable, const char* fallback) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback));
}
}  // namespace

QString configHome() { return baseFolder("XDG_CONFIG_HOME", ".config"); }

QString dataHome() { return baseFolder("XDG_DATA_HOME", ".local/share"); }

QString dataFolder() {
    // The override is the data folder itself: ProgramName is not added to it.
    if (overrideSlot()) return programFolder::withTrailingSlash(*overrideSlot());
    return dataHome() + QLatin1Char('/') + ProgramName + QLatin1Char('/');
}

void setDataFolderOverride(const QString& folder) { overrideSlot() = folder; }
void clearDataFolderOverride() { overrideSlot().reset(); }
}  // namespace userFolders
