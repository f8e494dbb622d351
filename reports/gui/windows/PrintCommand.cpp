/*
 * Runs the print dialog for the main window, either shown modally or loaded unseen for a single
 * preview or print. Both commands give up before they store the pending edit when the printer list
 * is empty. The dialog is then created, loaded, passed to the beforeShow hook, used and unloaded,
 * in that order.
 */
#include "gui/windows/PrintCommand.h"

#include "gui/platform/FormRegistry.h"
#include "gui/platform/PrinterOrientation.h"
#include "gui/platform/ScreenPointer.h"
#include "gui/windows/QtPrinterSystem.h"
#include "gui/windows/frmPrint.h"
#include "platform/MessageService.h"
#include "texts/Texts.h"

#include <QPointer>

namespace {

bool printerOffered(PrinterSystem* given) {
    QtPrinterSystem machine(currentPrinter());
    PrinterSystem& printers = given ? *given : machine;
    if (!printers.printerNames().isEmpty()) return true;
    msgBox(getString(3037), MsgStyle::Critical, getString(1005));
    return false;
}

}  // namespace

void runPrintCommand(QWidget* mainWindow, const PrintCommandHooks& hooks) {
    if (!printerOffered(hooks.printers)) return;
    if (hooks.storePendingEdit) hooks.storePendingEdit();
    QPointer<frmPrint> dialog = new frmPrint(mainWindow, hooks.printers);
    dialog->load();
    if (hooks.beforeShow) hooks.beforeShow(*dialog);
    // The hook and the modal loop can run code that deletes the dialog, for instance along with
    // its parent. The QPointer then reads null, so it is tested again before each further use.
    if (dialog) dialog->exec();
    if (dialog) forms::unload(dialog);
}

void runPreviewCommand(QWidget* mainWindow, const PrintCommandHooks& hooks) {
    if (!printerOffered(hooks.printers)) return;
    screenPointer::setBusy(true);
    if (hooks.storePendingEdit) hooks.storePendingEdit();
    runUnseenPrintDialog(mainWindow, nullptr, true, hooks);
    screenPointer::setBusy(false);
}

void runUnseenPrintDialog(QWidget* owner, PrinterManager* job, bool preview, const PrintCommandHooks& hooks) {
    QPointer<frmPrint> dialog = new frmPrint(owner, hooks.printers);
    dialog->load();
    if (hooks.beforeShow) hooks.beforeShow(*dialog);
    if (dialog) {
        if (preview)
            dialog->doPreview(job);
        else
            dialog->doPrinter(job);
    }
    if (dialog) forms::unload(dialog);
}
