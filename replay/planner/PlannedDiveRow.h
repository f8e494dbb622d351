#pragma once
// How the planner's save writes a planned dive as a simulated dive (IS_SIMUL
// true) into its row of DIVE (core/store/DiveRow does the writing): dated at
// the save, the start tissues and 2.2 values of the configured dive computer
// with TSR holding what the family keeps there (the personal factor under
// codes 32 and 128, else the TSR value), and the sample text held to its fields.
//
// Under codes 1 and 2 the header, the eleven start tissues and the samples are
// written; the RGBM codes add their own columns and keep ten start tissues
// times 100. Columns not written keep what the table gives a new row.

#include "model/Dive.h"
#include "store/DiveRow.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace plannedDiveRow {

// The sample text of the plan under model `code`: four fields a sample, five
// (with the tank value) for codes 8 and 16.
QString sampleText(const Dive& dive, int32_t code);

// A plan dived in the planner holds dive time 0 and maximum depth 0; the row
// then gets the time its samples span (started minutes, 20 seconds a sample)
// and their deepest point. A dive that holds its own values keeps them.
int16_t diveTime(const Dive& dive);
float maxDepth(const Dive& dive);

// True when the plan is a free-dive session under the configured code: its
// samples have no place in a scuba sample text, so it cannot be stored.
bool isFreeDiveSession(const Dive& dive);

// How the plan is written for logbook `fileID`, dated `now`, under the
// configured dive computer (Settings::currentDiveComputer).
diveRow::WriteRules rules(const Dive& dive, int32_t fileID, const QDateTime& now);

}  // namespace plannedDiveRow
