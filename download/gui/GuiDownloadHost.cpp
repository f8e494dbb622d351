#include "GuiDownloadHost.h"

#include "frmDownloadConfirmDialog.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/ScreenPointer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

void GuiDownloadHost::setBusyPointer(bool busy) { screenPointer::setBusy(busy); }

bool GuiDownloadHost::confirmConnection() {
    QPointer<frmDownloadConfirmDialog> dialog = new frmDownloadConfirmDialog(m_owner);
    dialog->load();
    dialog->exec();
    const bool ok = dialog && dialog->isOk();
    if (dialog) forms::unload(dialog);
    return ok;
}

void GuiDownloadHost::letEventsThrough() { QCoreApplication::processEvents(); }

void GuiDownloadHost::letEventsThroughFor(int milliseconds) {
    // A local loop sleeps in the event dispatcher until a message or the timer
    // comes; processEvents with a time limit would return at once when nothing
    // is pending. A precise timer never ends the wait early.
    QEventLoop wait;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}
