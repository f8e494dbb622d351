#pragma once
// Computed profiles for the chart tests and benchmarks: dives built sample by
// sample, computed by the model of the configured code.

#include "Profile.h"
#include "model/Dive.h"

#include <memory>
#include <vector>

namespace chartfixtures {

// Model codes used below.
inline constexpr int32_t KavoCode = 1;
inline constexpr int32_t RgbmCode = 4;
inline constexpr int32_t BrevanCode = 128;

// Samples at the given depths in metres, with an ascent-rate code per sample
// (0 when the list is shorter).
DivePtr diveOf(const std::vector<float>& metres, const std::vector<int16_t>& ascentCodes = {});
// A dive of `count` samples going down and up in a saw tooth between 0 and `deepest` m.
DivePtr sawTooth(int32_t count, float deepest);
// Computes the dive with the model of the configured code.
std::shared_ptr<Profile> computed(DivePtr dive, bool simulation = false);
// A deep dive that needs decompression stops.
DivePtr decompressionDive();

}  // namespace chartfixtures
