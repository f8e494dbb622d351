#pragma once
// The planner's record of its last save, and the step that follows every use
// of the save dialog: the results of a save that went through replace the
// record, then the main window is told the id of the last saved dive, saved
// now or earlier (or none).

#include <QString>

class SimulatorSavePresenter;
class SimulationSavedListener;

struct SavedSimulation {
    bool bSimulationSaved = false;
    QString diveID;
    QString logbookID;
    QString diveLabel;

    // After the save dialog has hidden itself; `mainForm` may be null (no main window given).
    void takeResults(const SimulatorSavePresenter& dialog, SimulationSavedListener* mainForm);
};
