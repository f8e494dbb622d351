#pragma once
// How the Tarsel-family store writes a dive's row of DIVE (core/store/DiveRow
// does the writing): ten start tissues times 100 and the 2.2 values whatever
// the configured code, TSR holding the personal factor, a free-dive session
// written as a session, and a value four digits cannot hold ending the store
// with an overflow error instead of leaving a text whose later fields a
// reader would take apart wrongly.

#include "store/DiveRow.h"

#include <cstdint>

namespace tarselRow {

diveRow::WriteRules rules(int32_t fileID);

}  // namespace tarselRow
