#pragma once
// The writing side of the Tarsel-family store: which value of a Dive goes into
// which column of its DIVE row, for a scuba dive and for a free-dive session,
// and the sample text of each. Every field of a sample text is exactly four
// digits; a value that cannot be written so ends the store with an error
// instead of leaving a text whose later fields a reader would take apart wrongly.

#include "model/Dive.h"
#include "model/SampleText.h"

#include <QString>
#include <cstdint>

class RowWriter;

namespace tarselRow {

// The store's rule for a sample value that four digits cannot hold: an
// overflow error (6), which ends the store through its error path.
sampleText::FieldRule fieldRule();
// 16 characters a sample: depth (tenths of a metre), vRis, decoStop, deco.
QString scubaSampleText(const Dive& dive);
// The profile part (when the session has one), then 12 characters a free
// dive: maximum depth (tenths of a metre), dive time and surface time (seconds).
QString sessionSampleText(const diveFreeInfo& session);

// Sets the columns of a new row of DIVE for `dive`, in the order the logbook
// has always been written in. The free-dive code of the configured model marks
// a session.
void fill(RowWriter& row, const Dive& dive, int32_t fileID);

}  // namespace tarselRow
