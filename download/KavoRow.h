#pragma once
// The writing side of the Kavo and Lorvek stores: which value of a Dive goes
// into which column of its DIVE row, and the sample text (16 characters a
// sample, 20 with the Lorvek tank data).

#include "KavoFamily.h"
#include "model/Dive.h"

#include <QString>
#include <cstdint>

class RowWriter;

namespace kavoRow {

QString sampleText(KavoFamily family, const Dive& dive);
void fill(RowWriter& row, KavoFamily family, const Dive& dive, int32_t fileID);

}  // namespace kavoRow
