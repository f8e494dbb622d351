#include "platform/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

namespace settingsStore {
namespace {
std::optional<QString>& overrideSlot() {
    static std::optional<QString> slot;
    return slot;
}

QString configFolder() {
    if (overrideSlot()) return *overrideSlot();
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    if (!xdg.isEmpty()) return QString::fromLocal8Bit(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}
}  // namespace

QString filePath(const QString& app) { return configFolder() + QLatin1Char('/') + app + QLatin1Char('/') + app + QStringLiteral(".ini"); }

QString get(const QString& app, const QString& section, const QString& key, const QString& defaultValue) {
    QSettings s(filePath(app), QSettings::IniFormat);
    const QVariant v = s.value(section + QLatin1Char('/') + key);
    if (!v.isValid()) return defaultValue;
    return v.toString();
}

void save(const QString& app, const QString& section, const QString& key, const QString& value) {
    QSettings s(filePath(app), QSettings::IniFormat);
    s.setValue(section + QLatin1Char('/') + key, value);
    s.sync();
}

bool contains(const QString& app, const QString& section, const QString& key) {
    QSettings s(filePath(app), QSettings::IniFormat);
    return s.contains(section + QLatin1Char('/') + key);
}

void setFolderOverride(const QString& folder) { overrideSlot() = folder; }
void clearFolderOverride() { overrideSlot().reset(); }
}  // namespace settingsStore
