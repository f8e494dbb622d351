/*
 * Redirects the settings store into a temporary folder and releases the global objects at setup,
 * after each store() and at the end, so none outlives the values it read.
 */
#include "platform/TestEnvironment.h"

#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/SettingsStore.h"

TestEnvironment::TestEnvironment() : m_outerSettingsFolder(settingsStore::folderOverride()) {
    settingsStore::setFolderOverride(m_dir.path() + QStringLiteral("/config"));
    resetGlobals();
}

TestEnvironment::~TestEnvironment() {
    // Released first, so no object holding this environment's values remains when the outer folder
    // returns.
    Settings::release();
    Internationalization::release();
    if (m_outerSettingsFolder)
        settingsStore::setFolderOverride(*m_outerSettingsFolder);
    else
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
