#pragma once
// What opening the statistics does before any window is shown: decide the
// mode (asking when the setting says so), read the dives of that scope, and
// tell the caller whether there is anything to show. Cancelling the question
// runs no query; an empty scope shows text 3021 and no window.

#include "stats/StatisticsTally.h"

#include <functional>
#include <optional>

struct StatisticsLoad {
    enum class Outcome { Cancelled, Empty, Ready };
    Outcome outcome = Outcome::Cancelled;
    int16_t statsMode = -1;                // 2 all logbooks, 0 current logbook, -1 cancelled
    std::optional<StatisticsTally> tally;  // only when Ready
};

// `askMode` shows the mode question and returns its answer (2, 0 or -1); it is
// called only when the setting asks and a logbook is selected. Reads Settings;
// database failures reach the caller. `reportEmpty` false leaves telling the
// user about an empty scope to the caller (the printed page writes it instead).
StatisticsLoad loadStatistics(const std::function<int16_t()>& askMode, bool reportEmpty = true);
