#pragma once
// The per-user settings store: text values by application, section and name.
// Backed by an INI file, $XDG_CONFIG_HOME/<app>/<app>.ini, one group per section.

#include <QString>

namespace settingsStore {
QString get(const QString& app, const QString& section, const QString& key, const QString& defaultValue);
void save(const QString& app, const QString& section, const QString& key, const QString& value);
bool contains(const QString& app, const QString& section, const QString& key);
// Where the file of `app` lies; tests use a temporary folder instead of the user's.
QString filePath(const QString& app);
void setFolderOverride(const QString& folder);
void clearFolderOverride();

// The program's own store and section.
inline const QString AppName = QStringLiteral("V.U.M.O 2");
inline const QString Section = QStringLiteral("Settings");
inline QString get(const QString& key, const QString& defaultValue) { return get(AppName, Section, key, defaultValue); }
inline void save(const QString& key, const QString& value) { save(AppName, Section, key, value); }
inline bool contains(const QString& key) { return contains(AppName, Section, key); }
}  // namespace settingsStore
