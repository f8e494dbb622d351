/*
 * Takes a frmPrint through load, one print or preview, and unload; the QPointer turns null if the
 * dialog is deleted on the way.
 */
#include "profile/ProfilePrintJob.h"

#include "gui/platform/FormRegistry.h"
#include "gui/windows/frmPrint.h"

#include <QPointer>

void runProfilePrintJob(QWidget* owner, PrinterManager& job, bool preview) {
    QPointer<frmPrint> dialog = new frmPrint(owner);
    dialog->load();
    if (dialog) {
        if (preview)
            dialog->doPreview(&job);
        else
            dialog->doPrinter(&job);
    }
    if (dialog) forms::unload(dialog);
}
