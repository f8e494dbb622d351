#pragma once
// Opening the dive planner from the main window: when a planner is loaded it
// is only brought forward (the dive it plans is not replaced); otherwise a new
// one is loaded, continuing `dive` when one is given (a new plan otherwise),
// told the main window and shown modeless, owned by it. Returns the planner,
// or nullptr when it refused to open (no model for the configured dive computer).

#include "model/Dive.h"

#include <QString>
#include <functional>

class QWidget;
class frmSimulator;

frmSimulator* openPlanner(QWidget* mainWindow, std::function<void(const QString& diveID)> simulationSaved,
                          DivePtr dive = nullptr);
