/*
 * Keeps a flag beside Qt's stack of override cursors, so that a repeated setBusy(true) pushes no
 * second cursor that a single setBusy(false) would leave behind.
 */
#include "gui/platform/ScreenPointer.h"

#include <QApplication>
#include <QCursor>

namespace screenPointer {
namespace {
bool& busyFlag() {
    static bool busy = false;
    return busy;
}
}  // namespace

void setBusy(bool busy) {
    if (busy == busyFlag()) return;
    busyFlag() = busy;
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

bool isBusy() { return busyFlag(); }
}  // namespace screenPointer
