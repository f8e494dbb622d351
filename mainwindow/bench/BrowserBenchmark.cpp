// Speed of the logbook browser with large logbooks: the main window's start-up
// with its tree filled, empty against 50,000 dives in one run; the tree's
// build and the opening of a logbook; the editing commands with 1,000 against
// 50,000 dives in one run; the selection of a dive, also of a 300-minute RGBM
// dive on the profile tab; and the sample table of the longest dive.

#include "BenchLogbook.h"
#include "DiveProfiles.h"
#include "browser/BrowserPresenter.h"
#include "editing/EditingCommands.h"
#include "editing/ModifyDateTimePresenter.h"
#include "frame/frmMain.h"
#include "gui/platform/FormRegistry.h"
#include "model/SampleText.h"
#include "model/Settings.h"
#include "pages/SampleTable.h"
#include "platform/ProgramFolder.h"
#include "platform/UserFolders.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "startup/ProgramStartup.h"
#include "store/DBVersion.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kLogbooks = 20;

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        throw std::runtime_error(error ? error : "sqlite");
}

// The measured logbook (BenchLogbook.h) in a folder of its own. The program's
// start-up check has run on it, as on any logbook the program opened.
struct Logbook {
    QTemporaryDir dir;
    QString path;

    Logbook(int dives, int logbooks) {
        path = dir.path() + QStringLiteral("/dives.mdb");
        benchLogbook::write(QStringLiteral(VUMO_EMPTY_LOGBOOK), path, dives, logbooks);
        use();
        checkDatabaseVersion();
    }
    // Points the program at this logbook: its folder is the data folder.
    void use() const {
        userFolders::setDataFolderOverride(dir.path());
        Settings::instance().setDataPath(dir.path() + QStringLiteral("/"));
    }
    void dropTreeIndex() const {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        run(db, "DROP INDEX IF EXISTS DIVE_TREE");
        sqlite3_close(db);
    }
};

// The settings of the whole run: model code 32, English, and a program folder
// of its own, so nothing ever reaches a logbook this program did not make.
struct Environment {
    TestEnvironment env;
    QTemporaryDir programDir;
    Environment() {
        programFolder::setOverride(programDir.path());
        env.store(QStringLiteral("DiveComputer"), QStringLiteral("32"));
        env.store(QStringLiteral("Language"), QStringLiteral("0"));
    }
    ~Environment() {
        programFolder::clearOverride();
        userFolders::clearDataFolderOverride();
    }
};
std::unique_ptr<Environment> environment;

// Logbooks are made once per size and kept for the whole run.
std::map<std::pair<int, int>, std::unique_ptr<Logbook>> made;
Logbook& logbook(int dives, int logbooks = kLogbooks) {
    auto& book = made[{dives, logbooks}];
    if (!book) book = std::make_unique<Logbook>(dives, logbooks);
    book->use();
    return *book;
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Two sides measured in turn, pass after pass, in one run: the ratio of each
// pass, and its median, are what compare them, whatever the machine's load.
struct Interleaved {
    std::vector<double> small, large, ratios;
    void add(double smallSeconds, double largeSeconds) {
        small.push_back(smallSeconds);
        large.push_back(largeSeconds);
        ratios.push_back(largeSeconds / smallSeconds);
    }
    void report(benchmark::State& state, const char* smallName, const char* largeName) const {
        state.counters[smallName] = median(small) * 1000;
        state.counters[largeName] = median(large) * 1000;
        state.counters["ratio"] = median(ratios);
    }
};

// Counts the paint events of a widget, to know when a window has been drawn.
struct Painted : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

struct StartUpTimes {
    double whole = 0;   // splash, schema check, main window made, loaded, shown and drawn
    double window = 0;  // of which the main window made and loaded
};

// The program's start-up as it runs, up to a usable main window: the splash
// window, the logbook's schema check, the main window made and loaded with
// its tree filled, the splash unloaded, the main window shown and drawn.
// CPU time of the program's thread.
StartUpTimes startUp() {
    StartUpTimes t;
    Painted painted;
    ProgramStartup startup;
    StartupSteps steps = startup.steps();
    const auto create = steps.createAndLoadMainWindow;
    steps.createAndLoadMainWindow = [&] {
        const double t0 = threadSeconds();
        create();
        t.window = threadSeconds() - t0;
        mainWindow()->treeView()->viewport()->installEventFilter(&painted);
    };
    const double t0 = threadSeconds();
    if (startup::run(QString(), steps) != StartupOutcome::MainWindowShown) throw std::runtime_error("no main window");
    for (int k = 0; k < 1000 && painted.paints == 0; ++k) QCoreApplication::processEvents();
    t.whole = threadSeconds() - t0;
    benchmark::DoNotOptimize(mainWindow()->treeView()->topLevelItemCount());
    mainWindow()->treeView()->viewport()->removeEventFilter(&painted);
    forms::unloadAllForms();
    settle();
    return t;
}

// Start-up with an empty logbook against one of 50,000 dives, interleaved;
// the time is the large side's CPU time.
void BM_StartUpEmptyAgainst50000(benchmark::State& state) {
    Logbook& empty = logbook(0);
    Logbook& large = logbook(50000);
    ScriptedMessageService boxes;
    Interleaved whole, window;
    for (auto _ : state) {
        empty.use();
        const StartUpTimes small = startUp();
        large.use();
        const StartUpTimes big = startUp();
        state.SetIterationTime(big.whole);
        whole.add(small.whole, big.whole);
        window.add(small.window, big.window);
    }
    whole.report(state, "empty_ms", "dives50000_ms");
    state.counters["window_empty_ms"] = median(window.small) * 1000;
    state.counters["window_50000_ms"] = median(window.large) * 1000;
    state.counters["window_ratio"] = median(window.ratios);
}
BENCHMARK(BM_StartUpEmptyAgainst50000)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The tree's model alone: the logbooks and their dive counts (what start-up
// reads), then also the per-day records (read when the calendar is first
// shown), over the connection the window holds for its whole life.
void BM_TreeBuild(benchmark::State& state) {
    logbook(static_cast<int>(state.range(0)));
    const bool days = state.range(1) != 0;
    Database held = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
    LogbookTree tree;
    for (auto _ : state) {
        tree.build(32, NodeKey(), Settings::instance().databaseName(), Settings::instance().currentFilter());
        benchmark::DoNotOptimize(tree.diveCount(NodeKey::logbook(1)));
        if (days) benchmark::DoNotOptimize(tree.dayCounts().size());
    }
}
BENCHMARK(BM_TreeBuild)
    ->ArgNames({"dives", "days"})
    ->Args({1000, 0})
    ->Args({50000, 0})
    ->Args({1000, 1})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond);

// Opening a logbook of 2,500 dives (50,000 in 20): its dive nodes made, read
// from the tree's index or, without it, from the rows.
void BM_OpenLogbook(benchmark::State& state) {
    const bool index = state.range(0) != 0;
    Logbook& book = logbook(50000);
    if (!index) book.dropTreeIndex();
    LogbookTree tree;
    for (auto _ : state) {
        tree.build(32, NodeKey(), Settings::instance().databaseName(), Settings::instance().currentFilter());
        benchmark::DoNotOptimize(tree.dives(NodeKey::logbook(1)).size());
    }
    if (!index) checkDatabaseVersion();  // the index back for what follows
}
BENCHMARK(BM_OpenLogbook)->ArgName("index")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The whole rebuild on the window (a download, the planner's save, the filter
// switched off): rows, tree, calendar, with a logbook opened after it.
void BM_LoadTreeViewOnTheWindow(benchmark::State& state) {
    logbook(static_cast<int>(state.range(0)));
    ScriptedMessageService boxes;
    auto* window = new frmMain;
    window->load();
    for (auto _ : state) {
        window->loadTreeView(32, QString());
        QTreeWidgetItem* first = window->treeView()->topLevelItem(0)->child(0);
        first->setExpanded(true);
        benchmark::DoNotOptimize(first->childCount());
    }
    forms::unloadAllForms();
    settle();
}
BENCHMARK(BM_LoadTreeViewOnTheWindow)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A main window on a logbook, its first logbook opened, as the diver has it
// before an edit.
struct EditWindow {
    Logbook& book;
    QPointer<frmMain> window;
    QTreeWidgetItem* first = nullptr;
    int renames = 0;
    int moves = 0;

    explicit EditWindow(Logbook& b) : book(b) {
        book.use();
        window = new frmMain;
        window->load();
        window->show();
        first = window->treeView()->topLevelItem(0)->child(0);
        first->setExpanded(true);
        settle();
    }
    // Everything a command needs in place, outside the time measured: the
    // settings pointed at this window's logbook and its node selected (again,
    // since the other window's selection is the one in the settings).
    void select(QTreeWidgetItem* item) {
        book.use();
        window->treeView()->setCurrentItem(item);
        window->browser().tvTreeview_nodeClic(NodeKey::parse(item->data(0, Qt::UserRole + 1).toString()), true);
    }
    void click(QTreeWidgetItem* item) {
        book.use();
        window->treeView()->setCurrentItem(item);
    }
    // Runs a command and lets the window finish drawing it; CPU seconds.
    template <typename Command>
    double time(Command command) {
        const double t0 = threadSeconds();
        command();
        const double t1 = threadSeconds();
        settle();
        const double t2 = threadSeconds();
        drawing.push_back(t2 - t1);
        return t2 - t0;
    }
    std::vector<double> drawing;  // of which the window's drawing after the command
};

void answerDate(ModifyDateTimePresenter& p, int minutes) {
    const QDateTime shown(p.date(), p.time(), Qt::UTC);
    const QDateTime chosen = shown.addSecs(60LL * minutes);
    p.setDate(chosen.date());
    p.setTime(chosen.time());
    p.OKButton_Click();
}

enum class Edit { Rename, Delete, ChangeDiveTime };

// One edit command on the window with 1,000 dives and the same on the window
// with 50,000, in turn: the large side's CPU time, and the ratio.
void BM_EditCommand(benchmark::State& state) {
    const Edit edit = static_cast<Edit>(state.range(0));
    ScriptedMessageService boxes;
    EditWindow small(logbook(1000));
    EditWindow large(logbook(50000));
    Interleaved m;
    const auto once = [&](EditWindow& w) {
        switch (edit) {
        case Edit::Rename: {
            w.select(w.first);
            const QString name = QStringLiteral("Renamed %1").arg(++w.renames);
            return w.time([&] { w.window->editingCommands().tvTreeView_AfterLabelEdit(name); });
        }
        case Edit::Delete: {
            w.select(w.first->child(w.first->childCount() / 2));
            boxes.queueAnswer(MsgResult::Yes);
            return w.time([&] { w.window->editingCommands().mnuLBDelete_Click(); });
        }
        case Edit::ChangeDiveTime: {
            w.select(w.first->child(w.first->childCount() / 2));
            // Back and forth by a minute; every other time across midnight is not needed.
            const int minutes = ++w.moves % 2 ? 1 : -1;
            return w.time([&] {
                w.window->editingCommands().mnuLBModifyDiveTime_Click(
                    [&](ModifyDateTimePresenter& p) { answerDate(p, minutes); });
            });
        }
        }
        return 0.0;
    };
    for (auto _ : state) {
        const double s = once(small);
        const double l = once(large);
        state.SetIterationTime(l);
        m.add(s, l);
    }
    for (const MessageRequest& box : boxes.shown())
        if (box.title != getString(1003)) state.SkipWithError("a box other than the question");
    m.report(state, "dives1000_ms", "dives50000_ms");
    state.counters["drawing1000_ms"] = median(small.drawing) * 1000;
    state.counters["drawing50000_ms"] = median(large.drawing) * 1000;
    forms::unloadAllForms();
    settle();
}
BENCHMARK(BM_EditCommand)
    ->ArgName("rename0_delete1_time2")
    ->Arg(static_cast<int>(Edit::Rename))
    ->Arg(static_cast<int>(Edit::Delete))
    ->Arg(static_cast<int>(Edit::ChangeDiveTime))
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// Selecting a dive among 50,000 with the Technical Info page shown: store
// (nothing pending), read the row, load the dive, fill the page.
void BM_SelectDive(benchmark::State& state) {
    logbook(50000);
    ScriptedMessageService boxes;
    MainFramePresenter frame;
    BrowserPresenter browser(frame);
    browser.cursor().setDatabaseName(Settings::instance().databaseName());
    browser.loadTreeView(32, QString());
    const NodeKey first = NodeKey::dive(1), second = NodeKey::dive(5001);
    browser.tvTreeview_nodeClic(first, false);
    browser.tvTreeview_nodeClic(second, false);
    browser.changeCurrentTab(4);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (!browser.tvTreeview_nodeClic(flip ? second : first, false)) state.SkipWithError("selection failed");
    }
}
BENCHMARK(BM_SelectDive)->Unit(benchmark::kMicrosecond);

// A logbook of 50,000 dives and one of 300 minutes (900 samples, RGBM code
// 32), selected on the main window from another dive while the profile tab
// is current: the selection, the dive loaded twice, the RGBM computation, the
// chart, the screen and the tissue bars, and the window's drawing of it all.
// The time is the CPU time of the program's thread.
void BM_SelectLongRgbmDiveOnTheProfileTab(benchmark::State& state) {
    Logbook& book = logbook(50000);
    DivePtr dive = diveprofiles::fromLegs(
        {{45.0f, 25.0f}, {30.0f, 60.0f}, {20.0f, 80.0f}, {12.0f, 70.0f}, {6.0f, 40.0f}, {3.0f, 21.0f}});
    const QByteArray text =
        sampleText::encodeSamples(*dive, sampleText::layoutFor(32, 0), sampleText::FieldRule::holdToField()).toUtf8();
    int64_t longID = 0;
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(book.path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT OR REPLACE INTO DIVE (FILE_ID, DATETIME, DIVE_MODE, MAX_DEPTH, DIVE_TIME, SAMPLE) "
                           "VALUES (1, '2030-01-01 08:00:00', 0, 45, 300, ?)",
                           -1, &insert, nullptr);
        sqlite3_bind_text(insert, 1, text.constData(), static_cast<int>(text.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_finalize(insert);
        longID = sqlite3_last_insert_rowid(db);
        sqlite3_close(db);
    }
    ScriptedMessageService boxes;
    EditWindow w(book);
    QTreeWidgetItem* longDive = w.window->treeItem(NodeKey::dive(static_cast<int32_t>(longID)));
    QTreeWidgetItem* other = w.first->child(w.first->childCount() - 1);
    w.click(longDive);
    w.window->tabDive()->setCurrentIndex(7);
    settle();
    std::vector<double> cpu;
    for (auto _ : state) {
        w.click(other);
        settle();
        const double spent = w.time([&] { w.window->treeView()->setCurrentItem(longDive); });
        state.SetIterationTime(spent);
        cpu.push_back(spent);
    }
    if (w.window->currentDive() == nullptr || w.window->currentDive()->getSamplesCount() < 900)
        state.SkipWithError("the long dive was not selected");
    state.counters["samples"] = w.window->currentDive() ? w.window->currentDive()->getSamplesCount() : 0;
    state.counters["cpu_ms_median"] = median(cpu) * 1000;
    forms::unloadAllForms();
    settle();
}
BENCHMARK(BM_SelectLongRgbmDiveOnTheProfileTab)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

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
    environment = std::make_unique<Environment>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    made.clear();
    environment.reset();
    return 0;
}
