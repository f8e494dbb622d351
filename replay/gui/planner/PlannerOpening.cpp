/*
 * Brings a loaded planner to the front or builds one, giving it the dive before load() and the
 * main window after. Every return path first ends the busy pointer.
 */
#include "planner/PlannerOpening.h"

#include "gui/platform/ScreenPointer.h"
#include "gui/platform/FormRegistry.h"
#include "planner/frmSimulator.h"

#include <QPointer>

frmSimulator* openPlanner(QWidget* mainWindow, std::function<void(const QString&)> simulationSaved, DivePtr dive) {
    screenPointer::setBusy(true);
    if (frmSimulator* open = frmSimulator::loaded()) {
        open->show();
        open->raise();
        open->activateWindow();
        screenPointer::setBusy(false);
        return open;
    }
    // Should the window already be gone when load() fails, this reads null and the delete does
    // nothing.
    QPointer<frmSimulator> planner = new frmSimulator(mainWindow);
    if (dive) planner->setCurrentDive(std::move(dive));
    if (!planner->load()) {
        screenPointer::setBusy(false);
        delete planner.data();
        return nullptr;
    }
    planner->setMainForm(mainWindow, std::move(simulationSaved));
    planner->show();
    screenPointer::setBusy(false);
    return planner;
}
