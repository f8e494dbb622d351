#pragma once
// The pieces every dive-list query is made of: the base that selects every
// dive (a filter adds its conditions to it), the order of every list, and the
// index the logbook tree reads by.

#include "store/DiveColumns.h"

#include <QString>

namespace diveQuery {

// "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL ", trailing blank included.
inline QString allDives() {
    return QStringLiteral("SELECT * FROM DIVE WHERE %1 IS NOT NULL ").arg(diveColumn::DIVE_ID);
}

// " ORDER BY [DATETIME] DESC": newest first.
inline QString newestFirst() { return QStringLiteral(" ORDER BY [%1] DESC").arg(diveColumn::DATETIME); }

// Whether a row's sample text holds anything but blanks, word for word as the
// logbook tree's index holds it: a query that names the expression so is
// answered from the index without reading the rows.
inline QString sampleHoldsText() { return QStringLiteral("%1 GLOB '*[^ ]*'").arg(diveColumn::SAMPLE); }

// The index the logbook tree reads one logbook's dives by, in date order: with
// each its id, whether it is simulated and sampleHoldsText().
inline constexpr QLatin1String TREE_INDEX{"DIVE_TREE"};
inline QString createTreeIndex() {
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON DIVE (%2, %3, %4, (%5))")
        .arg(TREE_INDEX, diveColumn::FILE_ID, diveColumn::DATETIME, diveColumn::IS_SIMUL, sampleHoldsText());
}
// One row when the logbook has the tree's index, none otherwise.
inline QString findTreeIndex() {
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = '%1'").arg(TREE_INDEX);
}

}  // namespace diveQuery
