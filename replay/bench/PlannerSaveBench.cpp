// Saving a long plan through the save dialog, and filling the logbook tree of
// a dive computer with many logbooks, on a temporary logbook.
// Goals: a 15,000-sample plan saved in under 100 ms; 500 logbooks in under 50 ms.

#include "model/Settings.h"
#include "planner/SimulatorSavePresenter.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TemporaryLogbook.h"
#include "platform/TestEnvironment.h"
#include "store/LogbookChooser.h"

#include <benchmark/benchmark.h>

namespace {

// The dive and the logbook are made once outside the loop, so all iterations of a run save the
// same 15,000 samples into the same logbook.
void BM_SaveFifteenThousandSamplePlan(benchmark::State& state) {
    TestEnvironment env;
    env.store("DiveComputer", "16");
    TemporaryLogbook logbook;
    const int32_t id = logbook.addLogbook("Bench", 16);
    ScriptedMessageService boxes;
    auto dive = std::make_shared<Dive>();
    dive->setDiveComputer(16);
    dive->setStartTissue(std::vector<double>(10, 0.79));
    for (int i = 0; i < 15000; ++i) dive->addSample(static_cast<float>(i % 1500), 1, 0, 0, 3);
    QDateTime stamp(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (auto _ : state) {
        // Each save gets a time one second later than the one before. The lambda holds a
        // reference, so the dialog sees the current stamp.
        stamp = stamp.addSecs(1);
        SimulatorSavePresenter dialog([&] { return stamp; });
        dialog.load();
        dialog.setCurrentDive(dive);
        dialog.nodeClick("LB" + QString::number(id));
        // The answer is queued before ok(), so it is already waiting if the save asks a question.
        boxes.queueAnswer(MsgResult::Yes);
        dialog.ok();
        if (!dialog.bOk()) state.SkipWithError("the save failed");
        boxes.clear();
    }
}
BENCHMARK(BM_SaveFifteenThousandSamplePlan)->Unit(benchmark::kMillisecond);

// The 500 logbooks are created outside the timing; building, filling and destroying the chooser
// are inside it. The size check keeps an incomplete list from passing as a fast result.
void BM_ChooserWithFiveHundredLogbooks(benchmark::State& state) {
    TestEnvironment env;
    env.store("DiveComputer", "32");
    TemporaryLogbook logbook;
    for (int i = 0; i < 500; ++i) logbook.addLogbook(QStringLiteral("Logbook %1").arg(i), 32);
    for (auto _ : state) {
        LogbookChooser chooser(nullptr);
        chooser.load(32);
        if (chooser.logbooks().size() != 500) state.SkipWithError("logbooks missing");
        benchmark::DoNotOptimize(chooser.logbooks().data());
    }
}
BENCHMARK(BM_ChooserWithFiveHundredLogbooks)->Unit(benchmark::kMillisecond);

}  // namespace

// This main creates no QApplication, which a benchmark with widgets would need.
BENCHMARK_MAIN();
