#pragma once
// The texts the profile chart writes: depth labels in the user's unit, time
// labels under the grid, and the depth read-out of a drag.

#include <QString>
#include <cstdint>

namespace chartLabels {
// A depth in metres in the user's unit, one decimal at most, with the leading
// blank of a non-negative number (" 12.5", " 0").
QString depthLabel(float metres);
// Whole minutes of 20-second samples at grid step g: "5", "10".
QString scubaTimeLabel(int32_t step);
// "mm:ss" of a free-dive grid step: one second a step, or four.
QString freeDiveTimeLabel(int32_t step, bool oneSecondSamples);
// The read-out beside a dragged marker: "23 m." (no leading blank).
QString depthReadout(int32_t metres);
}  // namespace chartLabels
