// Speed of the dive computer screens while the diver marker moves: the screen
// logic alone over every step of a 300-minute dive, and one step with the
// drawing of the whole control.

#include "display/DisplayControl.h"
#include "display/DisplayFactory.h"
#include "display/ScreenFactory.h"
#include "gui/platform/FontSubstitutions.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

const int32_t kCodes[] = {dcKavo, dcTesmo, dcLORVEK, dcTARSEL, dcTarselBrevan};

// A 300-minute dive, 900 samples of 20 seconds: down to 40 m, a long
// decompression and a tail at 3 m; the tank value every third sample.
std::shared_ptr<Profile> computedDive(int32_t code) {
    Settings::instance().setCurrentDiveComputer(code);
    auto dive = std::make_shared<Dive>();
    dive->setStartTankPressure(200);
    dive->setMinTemperature(18);
    dive->reserveSamples(900);
    const std::pair<float, int> levels[] = {{40, 60}, {30, 90}, {21, 120}, {12, 150}, {6, 240}, {3, 900}};
    float depth = 0;
    int n = 0;
    auto add = [&](float d) {
        if (n++ < 900) dive->addSample(d * 10, n % 7 == 0 ? 3 : 1, 0, 0, n % 3 == 0 ? 2 : 0);
    };
    for (const auto& [target, samples] : levels) {
        while (depth < target) add(depth = std::min(target, depth + 3));
        while (depth > target) add(depth = std::max(target, depth - 3));
        for (int s = 0; s < samples; ++s) add(depth);
    }
    auto profile = std::make_shared<Profile>();
    profile->setCurrentDive(dive);
    profile->compute();
    return profile;
}

// Every step 0..n + 1 of the dive on the widget-free screen. Arg: index into kCodes.
void BM_ScreenAllSteps(benchmark::State& state) {
    TestEnvironment env;
    const int32_t code = kCodes[state.range(0)];
    const auto profile = computedDive(code);
    auto screen = createScreen(*displayClassIdentifier(code));
    screen->addProfile(profile);
    const int16_t last = static_cast<int16_t>(profile->getCurrentDive()->getSamplesCount() + 1);
    for (auto _ : state) {
        for (int16_t step = 0; step <= last; ++step) screen->updateDisplay(step);
        benchmark::DoNotOptimize(screen->revision());
    }
    state.SetLabel(qPrintable(getDiveComputerName(static_cast<int16_t>(code))));
    state.counters["steps"] = last + 1;
}
BENCHMARK(BM_ScreenAllSteps)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// One marker move: updateDisplay and the drawing of the whole control.
void BM_UpdateAndDraw(benchmark::State& state) {
    TestEnvironment env;
    const int32_t code = kCodes[state.range(0)];
    const auto profile = computedDive(code);
    std::unique_ptr<DisplayControl> control(createDisplayByClassIdentifier(*displayClassIdentifier(code), nullptr));
    control->addProfile(profile);
    QImage target(control->size(), QImage::Format_ARGB32_Premultiplied);
    int16_t step = 0;
    const int16_t last = static_cast<int16_t>(profile->getCurrentDive()->getSamplesCount() + 1);
    for (auto _ : state) {
        control->updateDisplay(step);
        QPainter p(&target);
        control->render(p);
        step = step == last ? 0 : static_cast<int16_t>(step + 1);
    }
    state.SetLabel(qPrintable(getDiveComputerName(static_cast<int16_t>(code))));
}
BENCHMARK(BM_UpdateAndDraw)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
