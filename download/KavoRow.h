#pragma once
// How the Kavo and Lorvek stores write a dive's row of DIVE (core/store/DiveRow
// does the writing): the start tissues and 2.2 values of the configured dive
// computer, TSR holding the TSR value, the Lorvek samples with their tank value
// (20 characters a sample), a Lorvek tank pressure of 65535 written as 0, and a
// sample value four digits cannot hold ending the store through its error box.

#include "KavoFamily.h"
#include "store/DiveRow.h"

#include <cstdint>

namespace kavoRow {

diveRow::WriteRules rules(KavoFamily family, int32_t fileID);

}  // namespace kavoRow
