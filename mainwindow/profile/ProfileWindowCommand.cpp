/*
 * Raises the profile window that is already loaded, or stores the pending edits, reads the
 * selected dive and opens a new window for it. The busy pointer is set on entry; each early return
 * lifts it, and on the way through frmProfile::load() does.
 */
#include "profile/ProfileWindowCommand.h"

#include "gui/platform/ScreenPointer.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "profile/frmProfile.h"
#include "store/DiveModule.h"
#include "texts/Texts.h"

#include <QDir>

void runProfileWindowCommand(QWidget* mainWindow, const std::function<bool()>& storePendingEdits) {
    screenPointer::setBusy(true);
    if (frmProfile* open = frmProfile::loaded()) {
        // It keeps the dive it was opened for.
        open->raise();
        open->activateWindow();
        screenPointer::setBusy(false);
        return;
    }
    // Stored before the dive is read, so that the new window shows what was just typed. An empty
    // function counts as nothing to store.
    if (storePendingEdits && !storePendingEdits()) {
        screenPointer::setBusy(false);
        return;
    }
    const int32_t id = Settings::instance().currentDiveID();
    // -1 means that no dive is selected. The pointer is lifted before the box waits for the user.
    if (id == -1) {
        screenPointer::setBusy(false);
        msgBox(getString(3001), MsgStyle::Critical, getString(1004));
        return;
    }
    DivePtr dive;
    try {
        dive = loadDive(id, false);
    } catch (const AppError& e) {
        screenPointer::setBusy(false);
        msgBox(errorText::trapped(
                   errorText::heading(QStringLiteral("frmMain.mnuViewProfile_Click"),
                                      QStringLiteral("The dive could not be read from the logbook \"%1\".")
                                          .arg(QDir::toNativeSeparators(Settings::instance().databaseName()))),
                   e),
               MsgStyle::Critical, getString(1005));
        return;
    }
    if (!dive) {  // the loader has told the user
        screenPointer::setBusy(false);
        return;
    }
    // The window deletes itself when closed, so the pointer is not kept. load() comes first
    // because it creates the screen that addDive() fills.
    auto* window = new frmProfile(mainWindow);
    window->load();
    window->addDive(std::move(dive), nullptr);
    window->show();
}
