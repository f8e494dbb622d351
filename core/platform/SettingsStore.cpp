/*
 * Reads and writes text values in one INI file per application, with a new QSettings object in
 * each call. A failed save shows a box at once or, while a SaveGroup stands, leaves its path in
 * the shared PendingReport for the last group's destructor to show. The folder override and the
 * pending report are process-wide, so groups opened in different functions count together.
 */
#include "platform/SettingsStore.h"

#include "platform/MessageService.h"
#include "platform/UserFolders.h"
#include "texts/Texts.h"

#include <QDir>
#include <QSettings>
#include <optional>
#include <utility>

namespace settingsStore {
namespace {
std::optional<QString>& overrideSlot() {
    static std::optional<QString> slot;
    return slot;
}

struct PendingReport {
    int openGroups = 0;
    QString failedFile;  // the file a write of the open groups could not reach
};

PendingReport& pending() {
    static PendingReport p;
    return p;
}

void report(const QString& path) { msgBox(notSavedText(path), MsgStyle::Exclamation, getString(1005)); }

QString configFolder() {
    if (overrideSlot()) return *overrideSlot();
    return userFolders::configHome();
}
}  // namespace

QString filePath(const QString& app) {
    return configFolder() + QLatin1Char('/') + app + QLatin1Char('/') + app + QStringLiteral(".ini");
}

QString get(const QString& app, const QString& section, const QString& key, const QString& defaultValue) {
    QSettings s(filePath(app), QSettings::IniFormat);
    const QVariant v = s.value(section + QLatin1Char('/') + key);
    // Invalid means the key is absent; a key stored with an empty text gives that text, not the
    // default.
    if (!v.isValid()) return defaultValue;
    return v.toString();
}

bool save(const QString& app, const QString& section, const QString& key, const QString& value) {
    const QString path = filePath(app);
    QSettings s(path, QSettings::IniFormat);
    s.setValue(section + QLatin1Char('/') + key, value);
    // Forces the write now, since status() could not show a failure to reach the file before it.
    s.sync();
    if (s.status() == QSettings::NoError) return true;
    // A later failure overwrites the path, so a group that fails on two files names the second.
    if (pending().openGroups > 0)
        pending().failedFile = path;
    else
        report(path);
    return false;
}

SaveGroup::SaveGroup() { ++pending().openGroups; }

bool SaveGroup::hasFailed() const { return !pending().failedFile.isEmpty(); }

SaveGroup::~SaveGroup() {
    // With two nested groups the inner one takes the count from 2 to 1 and stays silent; the outer
    // one reaches 0 and reports.
    if (--pending().openGroups > 0 || pending().failedFile.isEmpty()) return;
    // Emptied before the box opens, so a save that fails meanwhile is recorded afresh.
    const QString path = std::exchange(pending().failedFile, QString());
    try {
        report(path);
    } catch (...) {
        // A box that cannot be shown must not end the program from a destructor.
    }
}

QString notSavedText(const QString& path) {
    return QStringLiteral("The settings could not be saved in the file '") + QDir::toNativeSeparators(path) +
           QStringLiteral("'. Check that its folder exists and can be written.");
}

bool contains(const QString& app, const QString& section, const QString& key) {
    QSettings s(filePath(app), QSettings::IniFormat);
    return s.contains(section + QLatin1Char('/') + key);
}

void setFolderOverride(const QString& folder) { overrideSlot() = folder; }
void clearFolderOverride() { overrideSlot().reset(); }
std::optional<QString> folderOverride() { return overrideSlot(); }
}  // namespace settingsStore
