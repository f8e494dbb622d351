#pragma once
// The rows of the sample table (Profile Data page): time, depth, deco and
// deco-stop marks, and for the Air family the tank pressure and consumption at
// each whole minute. One pass over the samples.

#include "model/Dive.h"

#include <QString>
#include <array>
#include <vector>

namespace sampleTable {

using Row = std::array<QString, 6>;

// Empty without a dive or without samples.
std::vector<Row> rows(const Dive* dive);
// The longest text of each column (by characters): the columns are sized for
// these without measuring every row.
Row longestTexts(const std::vector<Row>& rows);
// The time cell of sample `i` (from 1).
QString timeText(int i, bool freeDive, int32_t configuredCode);

}  // namespace sampleTable
