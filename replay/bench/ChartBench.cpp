// Speed of the profile chart: the layout of a dive, a full redraw at the main
// window's size, and a marker step with the tissue bars following it (key
// repeat on NEXT).
#include "ChartFixtures.h"
#include "DisplayTissue.h"
#include "chart/ChartLayout.h"
#include "chart/DiveGraph.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace chartfixtures;

namespace {

// Picks the dive computer by length, RgbmCode above 900 samples and KavoCode otherwise, and does
// so before the dive is built and computed. A dive time of a third of the sample count gives 300
// for 900 samples and 5000 for 15,000, which fits the int16_t.
std::shared_ptr<Profile> profileOf(int32_t samples) {
    Settings::instance().setCurrentDiveComputer(samples > 900 ? RgbmCode : KavoCode);
    DivePtr dive = sawTooth(samples, 40);
    dive->setDiveTime(static_cast<int16_t>(samples / 3));
    return computed(dive);
}

void ChartLayoutOf(benchmark::State& state) {
    TestEnvironment env;
    auto profile = profileOf(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        // Both modes are off, so the layout adds the return to the surface: 900 samples give 901
        // points at most.
        ChartLayout l = layoutChart(ChartRequest{6990, 4770, profile.get(), false, false});
        benchmark::DoNotOptimize(l.pointX.data());
    }
}
BENCHMARK(ChartLayoutOf)->Arg(900)->Arg(15000)->Unit(benchmark::kMicrosecond);

void UpdateGraph(benchmark::State& state) {
    TestEnvironment env;
    auto profile = profileOf(static_cast<int32_t>(state.range(0)));
    DiveGraph graph;
    graph.Size(6990, 4770);
    graph.addProfile(profile);
    for (auto _ : state) {
        graph.updateGraph();
        benchmark::DoNotOptimize(graph.picture().cacheKey());
    }
}
BENCHMARK(UpdateGraph)->Arg(900)->Arg(15000)->Unit(benchmark::kMillisecond);

void MoveDiverWithTissueBars(benchmark::State& state) {
    TestEnvironment env;
    auto profile = profileOf(900);
    DiveGraph graph;
    graph.Size(6990, 4770);
    graph.addProfile(profile);
    // The chart is drawn once before the loop, so the loop times marker moves and not a redraw.
    graph.updateGraph();
    DisplayTissue bars;
    bars.resize(258, 79);
    bars.addProfile(profile);
    // Sender and receiver live in one thread, so the slot runs inside moveDiver and its time is
    // counted.
    QObject::connect(&graph, &DiveGraph::DiverMovement, &bars, &DisplayTissue::updateDisplay);
    int16_t step = 0;
    for (auto _ : state) {
        // The step runs 1 to 900, then 0, and starts over.
        step = static_cast<int16_t>(step >= 900 ? 0 : step + 1);
        graph.moveDiver(step);
    }
}
BENCHMARK(MoveDiverWithTissueBars)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform while QApplication is constructed, so it must be set before; a value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
