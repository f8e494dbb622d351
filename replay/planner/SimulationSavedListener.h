#pragma once
// How the dive planner tells the main window about its save dialog: after
// every use, whether or not a dive was saved, with the DIVE_ID of the last
// saved dive as text (empty when none). The main window rebuilds its logbook
// tree and brings that dive into view when it exists.

#include <QString>

class SimulationSavedListener {
public:
    virtual ~SimulationSavedListener() = default;
    virtual void frmSimulator_SimulationSaved(const QString& diveID) = 0;
};
