/*
 * Runs the two modal statistics dialogs from creation to unloading. Both are held by QPointer,
 * which turns null if the dialog is destroyed while its event loop or a callback runs, so it is
 * tested again before each later use. The busy pointer is cleared on the success path and on the
 * AppError path before anything further is shown.
 */
#include "gui/stats/StatisticsCommand.h"

#include "gui/platform/FormRegistry.h"
#include "gui/platform/ScreenPointer.h"
#include "gui/stats/frmStats.h"
#include "gui/stats/frmStatsAskForMode.h"
#include "platform/AppError.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "texts/Texts.h"

#include <QPointer>

int16_t askStatsModeWithDialog(QWidget* parent) {
    QPointer<frmStatsAskForMode> dialog = new frmStatsAskForMode(parent);
    dialog->load();
    // The result of exec() is not used: the answer is the mode the dialog holds, so it must be
    // read before the unloading.
    dialog->exec();
    // A dialog unloaded while it was up (shut-down) answers as Cancel.
    const int16_t mode = dialog ? dialog->getStatsMode() : int16_t{-1};
    if (dialog) forms::unload(dialog);
    return mode;
}

void runStatisticsCommand(QWidget* mainWindow, const StatisticsCommandHooks& hooks) {
    screenPointer::setBusy(true);
    QPointer<frmStats> window = new frmStats(mainWindow);
    try {
        window->load();
    } catch (const AppError& e) {
        // The logbook could not be read: nothing is shown.
        screenPointer::setBusy(false);
        // Unloaded before the message, so the half-loaded window is gone while the user reads it.
        if (window) forms::unload(window);
        msgBox(errorText::trapped(
                   errorText::heading(QStringLiteral("frmStats.Form_Load"), QStringLiteral("Statistics not computed.")),
                   e),
               MsgStyle::Critical, getString(1005));
        return;
    }
    screenPointer::setBusy(false);
    if (window && window->isReady()) {
        if (hooks.beforeShow) hooks.beforeShow(*window);
        // The hook may have closed the window, hence the second test.
        if (window) window->exec();
    }
    if (window) forms::unload(window);
}
