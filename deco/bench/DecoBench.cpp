// Speed of the decompression models: computing a stored dive once, and the
// planner's pattern of computing again after every added sample.

#include "DiveProfiles.h"
#include "Profile.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <benchmark/benchmark.h>

namespace {

// A planned-looking dive of exactly n samples: down to 40 m, then shallower
// levels with a long obligation, then 3 m until the samples run out.
DivePtr diveOf(int n, bool kavo) {
    auto dive = std::make_shared<Dive>();
    diveprofiles::saturateAtSurface(*dive, kavo);
    dive->reserveSamples(static_cast<size_t>(n));
    const std::pair<float, int> levels[] = {{40, 75}, {30, 90}, {21, 90}, {12, 120}, {6, 120}};
    float depth = 0;
    int i = 0;
    auto add = [&](float d) {
        if (i++ < n) diveprofiles::addSampleMetres(*dive, d);
    };
    for (const auto& [target, samples] : levels) {
        while (depth < target) add(depth = std::min(target, depth + 3));
        while (depth > target) add(depth = std::max(target, depth - 3));
        for (int s = 0; s < samples; ++s) add(depth);
    }
    while (i < n) add(3);
    return dive;
}

int32_t codeOf(int64_t model) { return model == 0 ? dcKavo : dcKavoRGBM; }

// What a host does to show a stored dive: a new Profile (its tables included),
// setCurrentDive, compute. Args: model (0 Kavo, 1 RGBM), samples.
void BM_Compute(benchmark::State& state) {
    TestEnvironment env;
    const int32_t code = codeOf(state.range(0));
    Settings::instance().setCurrentDiveComputer(code);
    DivePtr dive = diveOf(static_cast<int>(state.range(1)), code == dcKavo);
    for (auto _ : state) {
        Profile profile;
        profile.setCurrentDive(dive);
        profile.compute();
        benchmark::DoNotOptimize(profile.getDecoFlag(1));
    }
    state.SetLabel(code == dcKavo ? "ProfileKavo" : "ProfileKavoRGBM");
    state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_Compute)
    ->ArgNames({"rgbm", "samples"})
    ->Args({0, 90})
    ->Args({0, 180})
    ->Args({0, 360})
    ->Args({0, 900})
    ->Args({1, 90})
    ->Args({1, 180})
    ->Args({1, 360})
    ->Args({1, 900})
    ->Args({1, 3600})
    ->Args({1, 7200})
    ->Args({1, 15000})
    ->Unit(benchmark::kMicrosecond);

// The planner: a Profile in simulation mode computed after every added sample,
// from the first sample to `minutes` minutes (3 samples a minute).
void BM_PlannerPattern(benchmark::State& state) {
    TestEnvironment env;
    const int32_t code = codeOf(state.range(0));
    Settings::instance().setCurrentDiveComputer(code);
    const int n = static_cast<int>(state.range(1)) * 3;
    DivePtr plan = diveOf(n, code == dcKavo);
    for (auto _ : state) {
        state.PauseTiming();
        auto dive = std::make_shared<Dive>();
        diveprofiles::saturateAtSurface(*dive, code == dcKavo);
        Profile profile;
        profile.setCurrentDive(dive);
        profile.setSimulationMode(true);
        state.ResumeTiming();
        for (int16_t i = 1; i <= n; ++i) {
            dive->addSample(plan->getSampleDepth(i) * 10.0f, 0, 0, 0);
            profile.compute();
        }
        benchmark::DoNotOptimize(profile.getDeepStop1());
    }
    state.SetLabel(code == dcKavo ? "ProfileKavo" : "ProfileKavoRGBM");
}
BENCHMARK(BM_PlannerPattern)
    ->ArgNames({"rgbm", "minutes"})
    ->Args({0, 60})
    ->Args({0, 120})
    ->Args({0, 180})
    ->Args({0, 300})
    ->Args({1, 60})
    ->Args({1, 120})
    ->Args({1, 180})
    ->Args({1, 300})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
