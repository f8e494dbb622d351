// Speed of the logbook browser: the main window's start-up with its tree
// filled (empty, 5,000 and 20,000 dives of 180 samples), the tree model and
// its widget for 10,000 dives in 50 logbooks, the selection of a dive among
// them, and the sample table of the longest dive.

#include "browser/BrowserPresenter.h"
#include "frame/frmMain.h"
#include "gui/platform/FormRegistry.h"
#include "model/Settings.h"
#include "pages/SampleTable.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kSamples = 180;

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        throw std::runtime_error(error ? error : "sqlite");
}

// A copy of the delivered empty logbook in a program folder of its own, with
// `dives` dives of 180 samples spread over `logbooks` logbooks of code 32.
struct Logbook {
    TestEnvironment env;
    QTemporaryDir dir;

    Logbook(int dives, int logbooks) {
        const QString path = dir.path() + QStringLiteral("/dives.mdb");
        QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        env.store(QStringLiteral("DiveComputer"), QStringLiteral("32"));
        env.store(QStringLiteral("Language"), QStringLiteral("0"));
        programFolder::setOverride(dir.path());
        Settings::release();
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        run(db, "BEGIN");
        for (int k = 0; k < logbooks; ++k)
            run(db, QStringLiteral("INSERT INTO FILE (FILENAME, DIVE_MODEL, CREATION_DATE) VALUES ('Book %1', 32, "
                                   "'2009-01-01 00:00:00')")
                        .arg(k)
                        .toUtf8()
                        .constData());
        QByteArray sample;
        for (int s = 0; s < kSamples; ++s)
            sample += QStringLiteral("%1000200000000")
                          .arg(s < 90 ? s * 4 : (kSamples - s) * 4, 4, 10, QLatin1Char('0'))
                          .toUtf8();
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO DIVE (FILE_ID, DATETIME, DIVE_MODE, MAX_DEPTH, DIVE_TIME, DIVER, MEMO, PICTURE, SAMPLE) "
            "VALUES (?, ?, 0, 30.5, 60, 'Diver', 'A memo of some length to read past.', "
            "CASE WHEN ? THEN zeroblob(20000) END, ?)",
            -1, &insert, nullptr);
        const QDateTime start(QDate(1990, 1, 1), QTime(8, 0), QTimeZone::utc());
        for (int i = 0; i < dives; ++i) {
            const QByteArray when =
                start.addSecs(qint64(i) * 7 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            sqlite3_bind_int(insert, 1, 1 + i % logbooks);
            sqlite3_bind_text(insert, 2, when.constData(), -1, SQLITE_TRANSIENT);
            // A site picture of 20 KB on every tenth dive.
            sqlite3_bind_int(insert, 3, i % 10 == 0);
            sqlite3_bind_text(insert, 4, sample.constData(), static_cast<int>(sample.size()), SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        run(db, "COMMIT");
        sqlite3_close(db);
    }
    ~Logbook() {
        programFolder::clearOverride();
        Settings::release();
    }
};

// One logbook at a time (each points the settings at itself), kept while
// benchmarks of the same size follow one another.
std::unique_ptr<Logbook> made;
std::pair<int, int> madeSize;
Logbook& logbook(int dives, int logbooks) {
    if (!made || madeSize != std::pair{dives, logbooks}) {
        made.reset();
        made = std::make_unique<Logbook>(dives, logbooks);
        madeSize = {dives, logbooks};
    }
    return *made;
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From nothing to a loaded main window whose tree is filled (not yet painted).
void BM_StartUpToUsableMainWindow(benchmark::State& state) {
    logbook(static_cast<int>(state.range(0)), 20);
    ScriptedMessageService boxes;
    for (auto _ : state) {
        auto* window = new frmMain;
        window->load();
        benchmark::DoNotOptimize(window->treeView()->topLevelItemCount());
        state.PauseTiming();
        forms::unloadAllForms();
        settle();
        state.ResumeTiming();
    }
    state.counters["dives"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_StartUpToUsableMainWindow)->Arg(0)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bound rows run again and the tree model built: 10,000 dives in 50 logbooks.
void BM_TreeModel(benchmark::State& state) {
    logbook(10000, 50);
    DiveRowCursor cursor;
    cursor.setDatabaseName(Settings::instance().databaseName());
    cursor.setRecordSource(Settings::instance().currentFilter());
    LogbookTree tree;
    for (auto _ : state) {
        cursor.requery();
        tree.build(32, QString(), cursor.databaseName(), cursor);
        benchmark::DoNotOptimize(tree.nodes().size());
    }
}
BENCHMARK(BM_TreeModel)->Unit(benchmark::kMillisecond);

// The two parts of the model: the narrow query alone.
void BM_RowsOnly(benchmark::State& state) {
    logbook(10000, 50);
    DiveRowCursor cursor;
    cursor.setDatabaseName(Settings::instance().databaseName());
    cursor.setRecordSource(Settings::instance().currentFilter());
    for (auto _ : state) {
        cursor.requery();
        benchmark::DoNotOptimize(cursor.recordCount());
    }
}
BENCHMARK(BM_RowsOnly)->Unit(benchmark::kMillisecond);

// ... and the model built from rows already read.
void BM_TreeFromRows(benchmark::State& state) {
    logbook(10000, 50);
    DiveRowCursor cursor;
    cursor.setDatabaseName(Settings::instance().databaseName());
    cursor.setRecordSource(Settings::instance().currentFilter());
    cursor.requery();
    LogbookTree tree;
    for (auto _ : state) {
        tree.build(32, QString(), cursor.databaseName(), cursor);
        benchmark::DoNotOptimize(tree.nodes().size());
    }
}
BENCHMARK(BM_TreeFromRows)->Unit(benchmark::kMillisecond);

// The whole rebuild on the window: rows, model and the tree widget (offscreen).
void BM_LoadTreeViewOnTheWindow(benchmark::State& state) {
    logbook(10000, 50);
    ScriptedMessageService boxes;
    auto* window = new frmMain;
    window->load();
    for (auto _ : state) {
        window->loadTreeView(32, QString());
        benchmark::DoNotOptimize(window->treeView()->topLevelItemCount());
    }
    forms::unloadAllForms();
    settle();
}
BENCHMARK(BM_LoadTreeViewOnTheWindow)->Unit(benchmark::kMillisecond);

// Selecting a dive among 10,000 with the Technical Info page shown: store
// (nothing pending), find the row, load the dive, fill the page.
void BM_SelectDive(benchmark::State& state) {
    logbook(10000, 50);
    ScriptedMessageService boxes;
    MainFramePresenter frame;
    BrowserPresenter browser(frame);
    browser.cursor().setDatabaseName(Settings::instance().databaseName());
    browser.loadTreeView(32, QString());
    const QString first = QStringLiteral("DR1"), second = QStringLiteral("DR5001");
    browser.tvTreeview_nodeClic(first, false);
    browser.changeCurrentTab(4);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (!browser.tvTreeview_nodeClic(flip ? second : first, false)) state.SkipWithError("selection failed");
    }
}
BENCHMARK(BM_SelectDive)->Unit(benchmark::kMicrosecond);

// The sample table of a dive of 15,000 samples (Air family: every column filled).
void BM_SampleTable(benchmark::State& state) {
    TestEnvironment env;
    env.store(QStringLiteral("DiveComputer"), QStringLiteral("8"));
    Dive d;
    d.setStartTankPressure(200);
    for (int i = 0; i < 15000; ++i) d.addSample(static_cast<float>(i % 400), 0, i % 7 == 0, i % 11 == 0, i % 3);
    for (auto _ : state) benchmark::DoNotOptimize(sampleTable::rows(&d).size());
}
BENCHMARK(BM_SampleTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    made.reset();
    return 0;
}
