// Speed of the statistics: every category over 10,000 dives of an Air model
// with 360 samples each, opening the statistics window over them, and drawing
// the statistics page (alone, and with its reading of the dives).
#include "LogbookFixture.h"
#include "PrintTestSupport.h"
#include "gui/page/PicturePageDevice.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/stats/frmStats.h"
#include "model/Settings.h"
#include "stats/StatisticsPage.h"
#include "stats/StatisticsPresenter.h"
#include "stats/StatisticsQuery.h"
#include "store/Workspace.h"

#include <QApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int32_t kAirModel = 8;

// 360 samples of 20 characters; the tank data of every sample changes.
QString sampleText(int variant) {
    QString s;
    s.reserve(360 * 20);
    // Each sample is 4 + 4 + 8 + 4 characters, and the zero padding keeps that width fixed.
    // Variant 5 at i = 7 gives 0007, 0300, eight zeros and 0012. The last group wraps to 0000
    // after 2999.
    for (int i = 0; i < 360; ++i)
        s += QString::number(i % 100).rightJustified(4, QLatin1Char('0')) + QStringLiteral("0300") +
             QStringLiteral("00000000") + QString::number((variant + i) % 3000).rightJustified(4, QLatin1Char('0'));
    return s;
}

// One logbook of 10,000 Air dives, made once for all benchmarks.
struct BigLogbook {
    BigLogbook() {
        Settings& s = Settings::instance();
        s.setCurrentLanguage(Settings::LANG_ENGLISH);
        s.setCurrentDiveComputer(kAirModel);
        logbook = db.addLogbook("Big", kAirModel);
        // One transaction around all the inserts avoids a commit for each dive. The benchmarks
        // open the database by its path, so the rows must be committed before they read.
        db.exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < 10000; ++i) {
            // Start times advance by one hour per dive. Replacing the T of the ISO form gives text
            // such as 2000-01-01 01:00:00.
            const QString when = QDateTime(QDate(2000, 1, 1), QTime(0, 0))
                                     .addSecs(3600LL * i)
                                     .toString(Qt::ISODate)
                                     .replace(QLatin1Char('T'), QLatin1Char(' '));
            // The fields cycle with different periods, which spreads the dives over many
            // combinations: times run from 30 to 69, depths from 5.0 to 64.9 and start again at
            // dive 600.
            db.addDive(logbook, when, sampleText(i),
                       {{"DIVE_TIME", 30 + i % 40},
                        {"MAX_DEPTH", 5.0 + (i % 600) / 10.0},
                        {"WEATHER", i % 6},
                        {"WETSUIT", i % 3},
                        {"ACTIVITY", i % 13},
                        {"TANK_USE", 40 + i % 30},
                        {"MIX_NITROX", 32},
                        {"PPO2", 1.4},
                        {"MAX_CNS", i % 90}});
        }
        db.exec(QStringLiteral("COMMIT"));
        // Selects the new logbook in the shared settings, for callers that are not handed a
        // logbook id.
        s.setCurrentLogbookID(static_cast<int32_t>(logbook));
        s.setCurrentStatisticsMode(0);
    }
    LogbookFixture db;
    int64_t logbook = 0;
};

BigLogbook& big() {
    // Built on the first call, so after main has created the application, and kept for later
    // benchmarks. Each benchmark calls big() ahead of its loop to keep this set-up out of the
    // measured time.
    static BigLogbook b;
    return b;
}

void BM_AllCategoriesOver10000AirDives(benchmark::State& state) {
    BigLogbook& b = big();
    for (auto _ : state) {
        // Opened anew in each iteration, so the time includes opening the database as well as the
        // query and the presenter's work.
        Database d = Workspace::defaultWorkspace().openDatabase(b.db.path());
        StatisticsPresenter p(computeStatistics(d, {false, static_cast<int32_t>(b.logbook), kAirModel}, {true, 2}));
        p.computeAllStatistics();
        benchmark::DoNotOptimize(p.history());
        // Guards against a fast but meaningless result: the total must cover every dive inserted.
        if (p.history().totDives != QStringLiteral("10000")) state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_AllCategoriesOver10000AirDives)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpeningTheWindowOver10000AirDives(benchmark::State& state) {
    // Called for its effect alone: load() takes no logbook, so the data and the settings must be
    // in place first.
    big();
    for (auto _ : state) {
        auto w = std::make_unique<frmStats>();
        w->load();
        w->show();
        // Handles the events queued by show() inside the iteration, so that their cost is measured
        // with the window's loading.
        QApplication::processEvents();
        if (!w->isReady()) state.SkipWithError("not ready");
    }
}
BENCHMARK(BM_OpeningTheWindowOver10000AirDives)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DrawingTheStatisticsPage(benchmark::State& state) {
    BigLogbook& b = big();
    Database d = Workspace::defaultWorkspace().openDatabase(b.db.path());
    StatisticsPresenter p(computeStatistics(d, {false, static_cast<int32_t>(b.logbook), kAirModel}, {true, 2}));
    // Query and computation are finished before the loop; the iterations measure drawing alone.
    p.computeAllStatistics();
    for (auto _ : state) {
        // A margin of 300 on each side: 11906 - 600 = 11306 and 16838 - 600 = 16238.
        PicturePageDevice page(QSizeF(11906, 16838), QRectF(300, 300, 11306, 16238));
        page.setScaleTwips();
        statisticsPage::draw(page, p, true);
        benchmark::DoNotOptimize(page.picture().size());
    }
}
BENCHMARK(BM_DrawingTheStatisticsPage)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StatisticsPageReadingItsDives(benchmark::State& state) {
    big();
    for (auto _ : state) {
        PicturePageDevice page(QSizeF(11906, 16838), QRectF(300, 300, 11306, 16238));
        // No presenter is passed in, so reading the dives falls within each iteration, in contrast
        // to the drawing benchmark above.
        printStatistics(page, [] { return int16_t{0}; });
        benchmark::DoNotOptimize(page.picture().size());
    }
}
BENCHMARK(BM_StatisticsPageReadingItsDives)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Comes first because the windows and fonts used by the benchmarks need a running application
    // object.
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
