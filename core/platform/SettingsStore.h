#pragma once
// The per-user settings store: text values by application, section and name.
// Backed by an INI file, $XDG_CONFIG_HOME/<app>/<app>.ini, one group per section.
//
// A file that cannot be written (its path is a folder, the home folder is
// read-only) is never passed over in silence: the values would be gone at the
// next start, and the first-start dialog back every time. The diver is told
// once per user action, which opens a SaveGroup around its writes; a write
// outside any group is told at once.

#include "platform/UserFolders.h"

#include <QString>
#include <optional>

namespace settingsStore {
QString get(const QString& app, const QString& section, const QString& key, const QString& defaultValue);
// False when the value could not be written to the file.
bool save(const QString& app, const QString& section, const QString& key, const QString& value);
bool contains(const QString& app, const QString& section, const QString& key);
// Where the file of `app` lies; tests use a temporary folder instead of the user's.
QString filePath(const QString& app);
void setFolderOverride(const QString& folder);
void clearFolderOverride();
// The folder set by setFolderOverride, if any: a test environment gives it back
// when it ends, so an environment made inside another leaves the outer one's.
std::optional<QString> folderOverride();

// The program's own store and section.
inline const QString AppName = userFolders::ProgramName;
inline const QString Section = QStringLiteral("Settings");
inline QString get(const QString& key, const QString& defaultValue) { return get(AppName, Section, key, defaultValue); }
inline bool save(const QString& key, const QString& value) { return save(AppName, Section, key, value); }
inline bool contains(const QString& key) { return contains(AppName, Section, key); }
// The writes of one user action: when the last open group ends and a write in
// it failed, one box says that the settings could not be saved, and where.
class SaveGroup {
public:
    SaveGroup();
    ~SaveGroup();
    // True when a write of the open groups could not reach the file so far.
    bool hasFailed() const;
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;
};

// The text of that box for the file at `path`.
QString notSavedText(const QString& path);
}  // namespace settingsStore
