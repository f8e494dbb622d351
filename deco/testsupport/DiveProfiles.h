#pragma once
// Dives for the model tests and benchmarks, built sample by sample (one sample
// every 20 s, depths in metres) the way the planner builds them.

#include "model/Dive.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace diveprofiles {

// One leg of a profile: move to `depth` metres at `metresPerSample`, then stay
// there `minutes` minutes (3 samples a minute).
struct Leg {
    float depth;
    float minutes;
    float metresPerSample = 3.0f;
};

inline void addSampleMetres(Dive& dive, float metres, double misc = 0) {
    dive.addSample(static_cast<float>(std::lround(metres * 10.0f)), 0, 0, 0, misc);
}

// A dive through the given legs, surfacing at the end at 3 m a sample.
inline DivePtr fromLegs(const std::vector<Leg>& legs, bool surface = true) {
    auto dive = std::make_shared<Dive>();
    float depth = 0.0f;
    auto moveTo = [&](float target, float step) {
        while (std::fabs(target - depth) > 1e-4f) {
            if (target > depth)
                depth = std::min(target, depth + step);
            else
                depth = std::max(target, depth - step);
            addSampleMetres(*dive, depth);
        }
    };
    for (const Leg& leg : legs) {
        moveTo(leg.depth, leg.metresPerSample);
        const int samples = static_cast<int>(std::lround(leg.minutes * 3.0f));
        for (int s = 0; s < samples; ++s) addSampleMetres(*dive, depth);
    }
    if (surface) moveTo(0.0f, 3.0f);
    return dive;
}

// Square dive: descent at 9 m/min, `bottomMinutes` at depth, ascent at 9 m/min
// with a 3-minute stop at 4 m on the way up.
inline DivePtr square(float depth, float bottomMinutes) { return fromLegs({{depth, bottomMinutes}, {4.0f, 3.0f}}); }

// Multi-level dive deep and long enough for a decompression stop.
inline DivePtr multiLevel() {
    return fromLegs({{40.0f, 12.0f}, {25.0f, 10.0f}, {15.0f, 10.0f}, {6.0f, 4.0f}, {3.0f, 6.0f}});
}

// Start tissues saturated at the surface on air: fsw for codes 1 and 2, bar for RGBM.
inline void saturateAtSurface(Dive& dive, bool kavo) {
    if (kavo)
        dive.setStartTissue(std::vector<double>(11, 26.07));
    else
        dive.setStartTissue(std::vector<double>(10, 0.79));
}

}  // namespace diveprofiles
