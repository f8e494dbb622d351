#pragma once
// The dive computers' sample clock. An ordinary dive is recorded as one sample
// every 20 seconds, three a minute; a free-dive session as one sample every
// four seconds, or every second on the one-second model
// (isOneSecondFreeDiveModel). Whatever turns a sample's position into a time,
// or a time into samples, takes it from here.

#include <cstdint>

namespace sampleClock {

inline constexpr int32_t SamplesPerMinute = 3;
inline constexpr int32_t SampleSeconds = 60 / SamplesPerMinute;
inline constexpr int32_t FreeDiveSampleSeconds = 4;
inline constexpr int32_t OneSecondFreeDiveSampleSeconds = 1;

// Seconds between two samples of a free-dive session.
constexpr int32_t freeDiveSampleSeconds(bool oneSecondModel) {
    return oneSecondModel ? OneSecondFreeDiveSampleSeconds : FreeDiveSampleSeconds;
}

// The samples of a free-dive session carry a running count (as their deco
// stop value) that grows by this much a sample: seconds on the four-second
// model, quarter seconds on the one-second model.
inline constexpr int32_t FreeDiveCountPerSample = FreeDiveSampleSeconds;
// The seconds such a count stands for.
constexpr int32_t freeDiveCountSeconds(int32_t count, bool oneSecondModel) {
    return count * freeDiveSampleSeconds(oneSecondModel) / FreeDiveCountPerSample;
}

// The whole minutes of an ordinary dive's first `samples` samples.
constexpr int32_t minutesOf(int32_t samples) { return samples / SamplesPerMinute; }
// The seconds past those minutes: 0, 20 or 40.
constexpr int32_t secondsPastMinute(int32_t samples) { return samples % SamplesPerMinute * SampleSeconds; }

}  // namespace sampleClock
