// Speed of the replay of a logged dive: a 300-minute RGBM dive (900 samples)
// shown on the main window's profile page (computed, charted, on the screen
// and the tissue bars), and one NEXT step with both floating windows open, on
// the page and in the profile window.

#include "DiveProfiles.h"
#include "chart/DiveGraph.h"
#include "display/DisplayControl.h"
#include "display/DisplayFactory.h"
#include "gui/platform/FormRegistry.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "profile/ProfilePage.h"
#include "profile/frmProfile.h"

#include <QApplication>
#include <QToolBar>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 300 minutes, three samples a minute, with decompression at the end.
DivePtr longDive() {
    DivePtr d = diveprofiles::fromLegs(
        {{45.0f, 25.0f}, {30.0f, 60.0f}, {20.0f, 80.0f}, {12.0f, 70.0f}, {6.0f, 40.0f}, {3.0f, 21.0f}});
    d->setDiveID(1);
    return d;
}

// The profile page's controls in their places, as the main window holds them.
struct Page {
    TestEnvironment env;
    ScriptedMessageService boxes;
    QWidget host;
    QToolBar* bar;
    QWidget* chartPage;
    QWidget* displayPage;
    std::unique_ptr<ProfilePage> page;

    Page() {
        env.store(QStringLiteral("DiveComputer"), QString::number(dcTARSEL));
        bar = new QToolBar(&host);
        chartPage = new QWidget(&host);
        displayPage = new QWidget(&host);
        page = std::make_unique<ProfilePage>(&host, bar, chartPage, displayPage);
        page->setDisplay(createDisplayByClassIdentifier(QStringLiteral("VUMO.DisplayTarsel"), displayPage));
        host.show();
    }
    ~Page() {
        page.reset();
        forms::unloadAllForms();
    }
};

void BM_SelectLongRgbmDiveOnTheProfilePage(benchmark::State& state) {
    Page p;
    DivePtr dive = longDive();
    state.counters["samples"] = dive->getSamplesCount();
    for (auto _ : state) {
        p.page->setProfileDive(dive, nullptr);
        benchmark::DoNotOptimize(p.page->replay().profile().get());
    }
}
BENCHMARK(BM_SelectLongRgbmDiveOnTheProfilePage)->Unit(benchmark::kMillisecond);

void BM_NextStepWithBothFloatingWindows(benchmark::State& state) {
    Page p;
    DivePtr dive = longDive();
    p.page->setProfileDive(dive, nullptr);
    p.page->tblProfile_ButtonClick(QStringLiteral("DiveComputer"), true);
    p.page->tblProfile_ButtonClick(QStringLiteral("Tissue"), true);
    const int16_t last = static_cast<int16_t>(dive->getSamplesCount() + 1);
    for (auto _ : state) {
        if (p.page->DiveGraph1->getCurrentDiverPosition() == last) {
            state.PauseTiming();
            p.page->tblProfile_ButtonClick(QStringLiteral("FIRST"), false);
            state.ResumeTiming();
        }
        p.page->tblProfile_ButtonClick(QStringLiteral("NEXT"), false);
    }
}
BENCHMARK(BM_NextStepWithBothFloatingWindows)->Unit(benchmark::kMicrosecond);

// The profile window lays its panes out again after every click of its toolbar.
void BM_ProfileWindowNextStepWithBothFloatingWindows(benchmark::State& state) {
    TestEnvironment env;
    ScriptedMessageService boxes;
    env.store(QStringLiteral("DiveComputer"), QString::number(dcTARSEL));
    DivePtr dive = longDive();
    auto* window = new frmProfile;
    window->load();
    window->addDive(dive, nullptr);
    window->show();
    window->toolbarLeft_ButtonClick(QStringLiteral("DiveComputer"), true);
    window->toolbarLeft_ButtonClick(QStringLiteral("Tissue"), true);
    const int16_t last = static_cast<int16_t>(dive->getSamplesCount() + 1);
    for (auto _ : state) {
        if (window->DiveGraph1->getCurrentDiverPosition() == last) {
            state.PauseTiming();
            window->toolbarLeft_ButtonClick(QStringLiteral("FIRST"), false);
            state.ResumeTiming();
        }
        window->toolbarLeft_ButtonClick(QStringLiteral("NEXT"), false);
    }
    forms::unloadAllForms();
}
BENCHMARK(BM_ProfileWindowNextStepWithBothFloatingWindows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
