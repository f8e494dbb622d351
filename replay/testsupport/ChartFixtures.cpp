/*
 * Builds dives from depth lists or legs and runs the profile calculation on them. sawTooth goes
 * through diveOf, while decompressionDive takes its samples from legs. computed wraps a dive in a
 * new, already computed profile.
 */
#include "ChartFixtures.h"

#include "DiveProfiles.h"

#include <cmath>

namespace chartfixtures {

DivePtr diveOf(const std::vector<float>& metres, const std::vector<int16_t>& ascentCodes) {
    auto dive = std::make_shared<Dive>();
    for (size_t i = 0; i < metres.size(); ++i) {
        const int16_t code = i < ascentCodes.size() ? ascentCodes[i] : int16_t{0};
        // Stored as whole tenths of a metre: 12.34 m becomes 123.
        dive->addSample(static_cast<float>(std::lround(metres[i] * 10.0f)), code, 0, 0);
    }
    // Three samples count as one minute and the remainder is dropped: 100 samples give 33.
    dive->setDiveTime(static_cast<int16_t>(metres.size() / 3));
    return dive;
}

DivePtr sawTooth(int32_t count, float deepest) {
    std::vector<float> metres;
    metres.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Phases 0 to 29 deepen from deepest / 30 to deepest; 30 to 59 run back.
        const int32_t phase = i % 60;
        metres.push_back(deepest * static_cast<float>(phase < 30 ? phase + 1 : 60 - phase) / 30.0f);
    }
    return diveOf(metres);
}

std::shared_ptr<Profile> computed(DivePtr dive, bool simulation) {
    auto profile = std::make_shared<Profile>();
    profile->setCurrentDive(std::move(dive));
    if (simulation) profile->setSimulationMode(true);
    profile->compute();
    return profile;
}

DivePtr decompressionDive() {
    DivePtr dive = diveprofiles::fromLegs({{45.0f, 30.0f}, {9.0f, 2.0f}, {6.0f, 4.0f}, {3.0f, 8.0f}});
    dive->setDiveTime(static_cast<int16_t>(dive->getSamplesCount() / 3));
    return dive;
}

}  // namespace chartfixtures
