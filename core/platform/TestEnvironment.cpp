#include "platform/TestEnvironment.h"

#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/SettingsStore.h"

TestEnvironment::TestEnvironment() {
    settingsStore::setFolderOverride(m_dir.path() + QStringLiteral("/config"));
    resetGlobals();
}

TestEnvironment::~TestEnvironment() {
    Settings::release();
    Internationalization::release();
    settingsStore::clearFolderOverride();
}

void TestEnvironment::store(const QString& key, const QString& value) {
    settingsStore::save(key, value);
    resetGlobals();
}

void TestEnvironment::resetGlobals() {
    Settings::release();
    Internationalization::release();
}
