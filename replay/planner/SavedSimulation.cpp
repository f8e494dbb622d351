/*
 * Carries the save dialog's results into the planner's record; a cancelled dialog changes no
 * field, so the listener gets the earlier id.
 */
#include "planner/SavedSimulation.h"

#include "planner/SimulationSavedListener.h"
#include "planner/SimulatorSavePresenter.h"

void SavedSimulation::takeResults(const SimulatorSavePresenter& dialog, SimulationSavedListener* mainForm) {
    if (dialog.bOk()) {
        bSimulationSaved = true;
        diveID = dialog.diveID();
        logbookID = dialog.logbookID();
        diveLabel = dialog.diveLabel();
    }
    if (mainForm) mainForm->frmSimulator_SimulationSaved(diveID);
}
