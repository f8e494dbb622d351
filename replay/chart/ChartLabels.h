#pragma once
// The texts the profile chart writes: depth labels in the user's unit and the
// depth read-out of a drag. The time labels are the page's too (ProfileChartRules).

#include <QString>
#include <cstdint>

namespace chartLabels {
// A depth in metres in the user's unit, one decimal at most, with the leading
// blank of a non-negative number (" 12.5", " 0").
QString depthLabel(float metres);
// The read-out beside a dragged marker: "23 m." (no leading blank).
QString depthReadout(int32_t metres);
}  // namespace chartLabels
