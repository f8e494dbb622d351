#pragma once
// The pieces every dive-list query is made of: the base that selects every
// dive (a filter adds its conditions to it) and the order of every list.

#include "store/DiveColumns.h"

#include <QString>

namespace diveQuery {

// "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL ", trailing blank included.
inline QString allDives() {
    return QStringLiteral("SELECT * FROM DIVE WHERE %1 IS NOT NULL ").arg(diveColumn::DIVE_ID);
}

// " ORDER BY [DATETIME] DESC": newest first.
inline QString newestFirst() { return QStringLiteral(" ORDER BY [%1] DESC").arg(diveColumn::DATETIME); }

}  // namespace diveQuery
