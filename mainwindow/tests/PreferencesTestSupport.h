#pragma once
// Reading back what the preferences wrote to the private settings store of a test.

#include "platform/SettingsStore.h"

#include <QSettings>
#include <QStringList>

inline QStringList storedKeys() {
    QSettings s(settingsStore::filePath(settingsStore::AppName), QSettings::IniFormat);
    s.beginGroup(settingsStore::Section);
    QStringList keys = s.childKeys();
    keys.sort();
    return keys;
}

inline QString stored(const char* key) { return settingsStore::get(QLatin1String(key), QStringLiteral("<none>")); }
