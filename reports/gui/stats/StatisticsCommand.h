#pragma once
// Opening the statistics from the main window, and the mode question that the
// window and the statistics page ask through.

#include <cstdint>
#include <functional>

class QWidget;
class frmStats;

// Shows frmStatsAskForMode modally and gives its answer: 2, 0 or -1.
int16_t askStatsModeWithDialog(QWidget* parent);

struct StatisticsCommandHooks {
    // Called with the loaded, ready window before it is shown (tests drive it from here).
    std::function<void(frmStats& window)> beforeShow;
};

// The Statistics command: hourglass, load the window (which may ask the mode),
// normal pointer, show it modally unless the question was cancelled or there
// is nothing to show, then unload it.
void runStatisticsCommand(QWidget* mainWindow, const StatisticsCommandHooks& hooks = {});
