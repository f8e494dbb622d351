#pragma once
// The reading phase of the Tarsel-family store: every record of the profile
// array becomes a Dive in memory, scuba records with their samples, free-dive
// records with their session. Nothing is written here, so a fault in any record
// leaves the logbook untouched.

#include "model/Dive.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tarselRecords {

// The date and time of a record: a year 0-29 is 2000-2029, 30-99 is 1930-1999,
// a larger one is the year itself; a month or day outside its range carries into
// the neighbouring months; an hour or minute outside the day is an error (5).
QDateTime recordDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute);

// Reads `nDives` records from cell 0 of `profiles`. `history` cell 12 names the
// 1-based record that takes `freeSamples`. `afterRecord` runs after each record
// (the progress bar). Throws AppError on a fault; the source names the step.
DiveCollection readRecords(const std::vector<int32_t>& profiles, const std::array<int32_t, 13>& history,
                           const std::vector<int32_t>& freeSamples, int16_t nDives,
                           const std::function<void()>& afterRecord);

}  // namespace tarselRecords
