// Speed of the dive filter and the calendar over a large logbook: applying a
// filter with 10,000 dives (rows, tree model, calendar), the same on the main
// window with its widgets, the bold-day answer for the 42 days a month shows,
// and the walk to the next and previous dive day among 5,000 dive days.

#include "BenchLogbook.h"
#include "browser/BrowserPresenter.h"
#include "calendar/CalendarPage.h"
#include "calendar/CalendarPresenter.h"
#include "frame/frmMain.h"
#include "gui/platform/FormRegistry.h"
#include "model/Settings.h"
#include "platform/UserFolders.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        throw std::runtime_error(error ? error : "sqlite");
}

// 10,000 dives of 120 samples in 20 logbooks of code 32, two a day: 5,000
// dive days. Every third dive is a decompression dive.
struct Logbook {
    TestEnvironment env;
    QTemporaryDir dir;

    Logbook() {
        const QString path = dir.path() + QStringLiteral("/dives.mdb");
        QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        env.store(QStringLiteral("DiveComputer"), QStringLiteral("32"));
        env.store(QStringLiteral("Language"), QStringLiteral("0"));
        userFolders::setDataFolderOverride(dir.path());
        Settings::release();
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        run(db, "BEGIN");
        benchLogbook::addLogbooks(db, 20);
        const QByteArray sample = benchLogbook::sampleText(120);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO DIVE (FILE_ID, DATETIME, DIVE_MODE, DECO_FLAG, MAX_DEPTH, DIVE_TIME, SAMPLE) "
                           "VALUES (?, ?, 0, ?, 30.5, 60, ?)",
                           -1, &insert, nullptr);
        const QDateTime start(QDate(1995, 1, 1), QTime(8, 0), QTimeZone::utc());
        for (int i = 0; i < 10000; ++i) {
            const QByteArray when = start.addDays(i / 2)
                                        .addSecs((i % 2) * 5 * 3600)
                                        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                        .toUtf8();
            sqlite3_bind_int(insert, 1, 1 + i % 20);
            sqlite3_bind_text(insert, 2, when.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 3, i % 3 == 0);
            sqlite3_bind_text(insert, 4, sample.constData(), static_cast<int>(sample.size()), SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        run(db, "COMMIT");
        sqlite3_close(db);
    }
    ~Logbook() {
        userFolders::clearDataFolderOverride();
        Settings::release();
    }
};

std::unique_ptr<Logbook> made;
Logbook& logbook() {
    if (!made) made = std::make_unique<Logbook>();
    return *made;
}

const QString kNoDeco =
    QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND DECO_FLAG = 0  ORDER BY [DATETIME] DESC");

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The filter's work without widgets: the rows run again, the tree model and
// the per-day records are built, and the calendar shows today. Alternates the
// unfiltered list and a filter that keeps two dives in three.
void BM_ApplyFilterModel(benchmark::State& state) {
    logbook();
    ScriptedMessageService boxes;
    MainFramePresenter frame;
    BrowserPresenter browser(frame);
    browser.cursor().setDatabaseName(Settings::instance().databaseName());
    CalendarPresenter calendar(browser.tree());
    const QString unfiltered = Settings::instance().unfilteredQuery();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        Settings::instance().setCurrentFilter(on ? kNoDeco : unfiltered);
        browser.loadTreeView(32, QString());
        benchmark::DoNotOptimize(calendar.divesNumberText(QDate::currentDate()));
        benchmark::DoNotOptimize(calendar.boldDays(QDate::currentDate().addDays(-14), 59));
    }
    Settings::instance().setCurrentFilter(unfiltered);
}
BENCHMARK(BM_ApplyFilterModel)->Unit(benchmark::kMillisecond);

// The same on the main window: the tree widget redrawn and the calendar page
// (labels, bold days of its months) shown and set to today. A hidden calendar
// page draws nothing until it is shown.
void BM_ApplyFilterOnTheWindow(benchmark::State& state) {
    logbook();
    ScriptedMessageService boxes;
    auto* window = new frmMain;
    window->load();
    window->show();
    const QString unfiltered = Settings::instance().unfilteredQuery();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        Settings::instance().setCurrentFilter(on ? kNoDeco : unfiltered);
        window->reloadTreeView(QString());
        window->tabDive()->setCurrentIndex(1);
        window->calendarPage()->showToday();
        if (!window->calendarPage()->isVisible()) state.SkipWithError("the calendar page is not shown");
    }
    Settings::instance().setCurrentFilter(unfiltered);
    forms::unloadAllForms();
    settle();
}
BENCHMARK(BM_ApplyFilterOnTheWindow)->Unit(benchmark::kMillisecond);

struct Calendar {
    MainFramePresenter frame;
    BrowserPresenter browser{frame};
    CalendarPresenter calendar{browser.tree()};
    Calendar() {
        logbook();
        browser.cursor().setDatabaseName(Settings::instance().databaseName());
        browser.loadTreeView(32, QString());
    }
};

// The bold state of the 42 days a month widget shows, in both scopes.
void BM_BoldDays42(benchmark::State& state) {
    ScriptedMessageService boxes;
    Calendar c;
    const bool logbookScope = state.range(0) != 0;
    c.calendar.setScopeChecked(logbookScope);
    Settings::instance().setCurrentLogbookID(logbookScope ? 1 : -1);
    QDate start(2000, 5, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.calendar.boldDays(start, 42));
        start = start.addDays(1);
    }
    Settings::instance().setCurrentLogbookID(-1);
}
BENCHMARK(BM_BoldDays42)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Next and Previous from the middle of 5,000 dive days.
void BM_WalkNextPrevious(benchmark::State& state) {
    ScriptedMessageService boxes;
    Calendar c;
    if (c.browser.tree().dayCounts().size() != 5000) state.SkipWithError("not 5,000 dive days");
    const QDate middle(2001, 11, 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.calendar.next(middle));
        benchmark::DoNotOptimize(c.calendar.previous(middle));
    }
}
BENCHMARK(BM_WalkNextPrevious)->Unit(benchmark::kMicrosecond);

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
