/*
 * Runs the download dialog from creation to unloading and reports its result. Each hook may be
 * empty and is then skipped.
 */
#include "DownloadCommand.h"

#include "frmDownLoad.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/ScreenPointer.h"
#include "model/Settings.h"

#include <QPointer>

bool runDownloadCommand(QWidget* mainWindow, const DownloadCommandHooks& hooks) {
    if (hooks.storePendingEdit) hooks.storePendingEdit();
    // The dialog sets the normal pointer again once it has loaded.
    screenPointer::setBusy(true);
    // The guarded pointer turns null if the dialog is destroyed during exec; the result is then
    // false and nothing is unloaded.
    QPointer<frmDownLoad> dialog = new frmDownLoad(mainWindow);
    dialog->showPreferences = hooks.showPreferences;
    dialog->load(mainWindow);
    if (hooks.beforeShow) hooks.beforeShow(*dialog);
    dialog->exec();
    const bool ok = dialog && dialog->bOk();
    if (ok && hooks.loadTreeView) hooks.loadTreeView(Settings::instance().currentDiveComputer(), QString());
    if (dialog) forms::unload(dialog);
    screenPointer::setBusy(false);
    return ok;
}
