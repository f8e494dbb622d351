/*
 * Serves the download's pointer, confirmation and event requests with the Qt user interface.
 */
#include "GuiDownloadHost.h"

#include "frmDownloadConfirmDialog.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/ScreenPointer.h"

#include <QCoreApplication>
#include <QPointer>

void GuiDownloadHost::setBusyPointer(bool busy) { screenPointer::setBusy(busy); }

bool GuiDownloadHost::confirmConnection() {
    QPointer<frmDownloadConfirmDialog> dialog = new frmDownloadConfirmDialog(m_owner);
    dialog->load();
    dialog->exec();
    // The QPointer becomes null if the dialog is destroyed during exec; that counts as not
    // confirmed.
    const bool ok = dialog && dialog->isOk();
    if (dialog) forms::unload(dialog);
    return ok;
}

void GuiDownloadHost::letEventsThrough() { QCoreApplication::processEvents(); }
