#pragma once
// The dives the statistics cover, read in one pass into a tally: every dive of
// the configured dive computer's logbooks, or those of the current logbook. The
// query ignores the main window's dive filter and reads only the columns the
// statistics use (never the notes or the site picture).

#include "stats/StatisticsTally.h"

class Database;

struct StatisticsScope {
    bool allLogbooks = true;
    int32_t logbookID = -1;
    int32_t diveComputer = 1;
};

// Reads every dive of the scope. Database failures reach the caller; a damaged
// value (text in a number column) reads as a Null does.
StatisticsTally computeStatistics(const Database& db, const StatisticsScope& scope, StatisticsTally::Model model);
