// Every screen replays every step of dives computed by the real decompression
// models, in both unit systems: nothing throws, every element the logic names
// exists, and steps outside the dive change nothing.
#include "FakeProfile.h"
#include "display/ScreenFactory.h"
#include "model/ModelCodes.h"

#include <gtest/gtest.h>

namespace {
// Descends to 45 m, comes up through four stops and has Profile compute the result in simulation
// mode. The dive is given no computer code here; the caller has a ScreenEnvironment for the code
// in place before calling.
std::shared_ptr<Profile> computed(int32_t mode, int16_t stop) {
    auto dive = std::make_shared<Dive>();
    dive->setDiveMode(mode);
    dive->setStop(stop);
    dive->setStartTankPressure(200);
    dive->setStopTankPressure(60);
    dive->setTankVolume(120);
    const std::pair<float, int> levels[] = {{45, 50}, {30, 40}, {15, 30}, {6, 40}, {3, 30}, {0, 2}};
    float depth = 0;
    int n = 0;
    for (const auto& [target, samples] : levels) {
        while (depth != target) {
            // Three metres a sample, clamped to the target, so the exact float comparison above
            // ends: 45 to 30 takes five samples, 42, 39, 36, 33 and 30.
            depth = depth < target ? std::min(target, depth + 3) : std::max(target, depth - 3);
            ++n;
            dive->addSample(depth * 10, static_cast<int16_t>(n % 6), 0, 0, n % 3 == 0 ? 3 : 0);
        }
        // The third value restarts at 0 on each level and grows by 4, so the 50 samples at 45 m
        // end at 196.
        for (int s = 0; s < samples; ++s) dive->addSample(depth * 10, 1, static_cast<int16_t>(4 * s), 200, 0);
    }
    auto profile = std::make_shared<Profile>();
    profile->setCurrentDive(dive);
    profile->setSimulationMode(true);
    profile->compute();
    return profile;
}
}  // namespace

TEST(RealProfileReplay, EveryScreenEveryStepEveryMode) {
    for (const int32_t code : {1, 2, 4, 8, 16, 32, 64, 128}) {
        for (const int16_t unit : {Internationalization::STANDARD, Internationalization::IMPERIAL}) {
            ScreenEnvironment env(code, unit);
            auto screen = createScreen(*displayClassIdentifier(code));
            // One screen takes all five profiles in turn, so each later mode is drawn over what
            // the mode before it left.
            for (const auto& [mode, stop] :
                 std::vector<std::pair<int32_t, int16_t>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}}) {
                const auto profile = computed(mode, stop);
                screen->addProfile(profile);
                // Steps 0 to count + 1 must not throw; count + 2 is the first one expected to
                // leave the revision unchanged.
                const int16_t last = static_cast<int16_t>(profile->getCurrentDive()->getSamplesCount() + 1);
                for (int16_t step = 0; step <= last; ++step)
                    ASSERT_NO_THROW(screen->updateDisplay(step)) << code << " " << step;
                const auto before = screen->revision();
                screen->updateDisplay(static_cast<int16_t>(last + 1));
                EXPECT_EQ(screen->revision(), before);
            }
            EXPECT_TRUE(screen->state().unknownNames().isEmpty())
                << code << ": " << screen->state().unknownNames().join(',').toStdString();
        }
    }
}
