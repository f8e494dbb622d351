/*
 * Carries out the main window's commands by calling the hooks it was given, the help functions or
 * the browser. Import and exit go through store() first and stop when it returns false; the other
 * commands do not call it.
 */
#include "commands/MainWindowCommands.h"

#include "commands/HelpCommands.h"
#include "commands/WebPages.h"
#include "frame/MainFramePresenter.h"
#include "platform/MessageService.h"
#include "texts/Texts.h"

std::optional<int16_t> MainWindowCommands::helpLanguage(const QString& key) {
    for (const auto& entry : MainFramePresenter::helpEntries())
        if (entry.key == key) return entry.language;
    return std::nullopt;
}

void MainWindowCommands::importDB() {
    // The hook is tested before store() runs, so without an import dialog no edits are stored.
    if (!m_hooks.showImport || !store(QStringLiteral("mnuImportDB_Click"))) return;
    if (m_hooks.showImport() && m_hooks.rebuildTree) m_hooks.rebuildTree();
}

void MainWindowCommands::preferences() {
    if (m_hooks.showPreferences) m_hooks.showPreferences();
}

bool MainWindowCommands::exit() {
    // The question comes before the store, so any answer but Yes leaves the pending edits as they
    // are.
    if (msgBox(getString(3000), MsgStyle::YesNo + MsgStyle::Question, getString(1002)) != MsgResult::Yes) return false;
    if (!store(QStringLiteral("mnuExit_Click"))) return false;
    if (m_hooks.closeWindow) m_hooks.closeWindow();
    return true;
}

void MainWindowCommands::about() {
    if (m_hooks.showAbout) m_hooks.showAbout();
}

void MainWindowCommands::diveComputerSettings() {
    if (m_hooks.showDiveComputerSettings) m_hooks.showDiveComputerSettings();
}

void MainWindowCommands::helpContents() { helpCommands::showContents(); }
void MainWindowCommands::helpIndex() { helpCommands::showIndex(); }
void MainWindowCommands::helpLanguage(int16_t language) { helpCommands::showLanguage(language); }

void MainWindowCommands::upgradePage() { OpenBrowser(webPages::upgradeAddress()); }
void MainWindowCommands::supportPage() { OpenBrowser(webPages::supportAddress()); }
