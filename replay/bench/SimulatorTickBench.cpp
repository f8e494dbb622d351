// Speed of the planner's clock in its window (offscreen): a sample tick (add
// the sample, compute the whole dive, redraw the chart, update the screen and
// the tissue bars, move the marker) at 900 samples (the Kavo model's longest
// dive) and at 15,000 (the RGBM model's), and a tick between samples.
#include "model/Settings.h"
#include "planner/PlannerOpening.h"
#include "planner/frmSimulator.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// A plan of n samples, a saw tooth between 5 and 40 m.
DivePtr planOf(int32_t code, int n) {
    DivePtr dive = PlannerState::newPlan(code);
    dive->reserveSamples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) dive->addSample(static_cast<float>(50 + (i * 7) % 350), 0, 0, 0);
    return dive;
}

// The planner at its design size continuing a dive one sample short of `samples`.
frmSimulator* plannerAt(int32_t code, int samples) {
    Settings::instance().setCurrentDiveComputer(code);
    frmSimulator* planner = openPlanner(nullptr, nullptr, planOf(code, samples - 1));
    planner->Timer1().stop();  // the benchmark is the clock
    planner->state().play();
    return planner;
}

void SampleTick(benchmark::State& state) {
    TestEnvironment env;
    ScriptedMessageService boxes;
    const auto samples = static_cast<int>(state.range(0));
    frmSimulator* planner = plannerAt(samples > 900 ? 4 : 1, samples);
    PlannerState& s = planner->state();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 3; ++i) s.tick();
        state.ResumeTiming();
        s.tick();  // sample `samples` is added
        state.PauseTiming();
        s.pause();
        s.undo();
        s.play();
        state.ResumeTiming();
    }
    delete planner;
}
BENCHMARK(SampleTick)->Arg(900)->Arg(15000)->Unit(benchmark::kMillisecond);

void DepthTick(benchmark::State& state) {
    TestEnvironment env;
    ScriptedMessageService boxes;
    frmSimulator* planner = plannerAt(1, 900);
    PlannerState& s = planner->state();
    s.stepDownClicked(true);
    for (auto _ : state) {
        state.PauseTiming();
        if ((s.tickCount() + 1) % 4 == 0) {
            s.pause();
            s.undo();
            s.play();
        }
        state.ResumeTiming();
        s.tick();
    }
    delete planner;
}
BENCHMARK(DepthTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
