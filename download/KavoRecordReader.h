#pragma once
// The reading phase of the Kavo and Lorvek stores: every record of the profile
// array becomes a Dive in memory before anything is written, so a fault in any
// record leaves the logbook untouched. Which cells are read follows the
// configured dive computer, never the record.

#include "KavoFamily.h"
#include "model/Dive.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kavoRecords {

// The Dive of the record that starts at cell p. Throws AppError: a cell that
// does not fit its member (6), a cell past 30000 (9), an invalid time (5).
DivePtr readRecord(KavoFamily family, const std::vector<int32_t>& profiles, int32_t p);

// Reads `nDives` records from cell 0; `afterRecord` runs after each (the
// progress bar).
DiveCollection readRecords(KavoFamily family, const std::vector<int32_t>& profiles, int16_t nDives,
                           const std::function<void()>& afterRecord);

}  // namespace kavoRecords
