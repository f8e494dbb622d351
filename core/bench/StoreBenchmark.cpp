// Speed of the logbook store: loading a logbook, writing dives in one
// transaction, and the schema upgrade from 2.0 to 2.2. The loader is compared
// with a bare SQLite loop that reads the same rows and columns.

#include "model/Dive.h"
#include "model/SampleText.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"
#include "store/DBVersion.h"
#include "store/DiveModule.h"
#include "store/JetSql.h"
#include "store/Workspace.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kSamples = 180;

QString schema(const char* version) {
    QFile f(QStringLiteral(VUMO_SOURCE_DIR "core/store/schema/logbook-%1.sql").arg(QLatin1String(version)));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("schema file missing");
    return QString::fromUtf8(f.readAll());
}

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        throw std::runtime_error(error ? error : "sqlite");
}

// A note as the notes page stores it: RTF of about 1 KB with a font table, a
// colour, accented letters and a few paragraphs.
QByteArray rtfNote(int k) {
    QByteArray note =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}{\\f1\\fswiss Verdana;}}"
        "{\\colortbl ;\\red0\\green0\\blue128;}\\viewkind4\\uc1\\pard\\f0\\fs17 ";
    for (int p = 0; p < 6; ++p)
        note += "Dive " + QByteArray::number(k) + ", paragraph " + QByteArray::number(p) +
                ": wall of gorgonians at 25 m, a grouper under the arch, visibilit\\'e0 20 m, corrente "
                "debole verso nord. {\\cf1\\b Safety stop} at 5 m for 3 minutes.\\par ";
    return note + "}";
}

// A logbook file of `dives` dives with `kSamples` samples each, written with
// SQLite directly. `older` writes the twelve-character texts of schema 2.0.
// `heavy` is the heavier load the diver's logbook can be: model code 8 (RGBM,
// twenty characters a sample, every 2.2 value read), an RTF note on five dives
// of six.
struct Logbook {
    TestEnvironment env;
    QString path;
    int64_t logbookID = 0;

    Logbook(int dives, const char* version, bool heavy = false) {
        path = env.folder() + QStringLiteral("/dives.mdb");
        QFile::remove(path);
        Settings::instance().setDataPath(env.folder() + QStringLiteral("/"));
        const int32_t code = heavy ? dcLORVEK : dcKavo;
        Settings::instance().setCurrentDiveComputer(code);
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        run(db, schema(version).toUtf8().constData());
        run(db, "BEGIN");
        run(db, QByteArray("INSERT INTO FILE (FILENAME, DIVE_MODEL, CREATION_DATE) VALUES ('Bench', ") +
                    QByteArray::number(code) + ", '2009-01-01 00:00:00')");
        logbookID = sqlite3_last_insert_rowid(db);
        const bool older = QLatin1String(version) == QLatin1String("2.0");
        QString sample;
        for (int k = 0; k < kSamples; ++k) {
            const int depth = k < 90 ? k * 4 : (kSamples - k) * 4;
            if (older)
                sample += QStringLiteral("%1002000001").arg(depth % 1000, 3, 10, QLatin1Char('0'));
            else if (heavy)
                sample += sampleText::field(depth, sampleText::FieldRule::holdToField()) +
                          QStringLiteral("0002000000010") + QString::number(100 + k % 800).rightJustified(3, u'0');
            else
                sample +=
                    sampleText::field(depth, sampleText::FieldRule::holdToField()) + QStringLiteral("000200000001");
        }
        const QByteArray sampleUtf8 = sample.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO DIVE (FILE_ID, DATETIME, DIVE_TIME, MAX_DEPTH, MIN_TEMP, DIVE_MODE, MIX_NITROX, "
            "PPO2, START_CNS, MAX_CNS, TISSUE_1, TISSUE_11, DIVER, LOCATION, SAMPLE, MEMO) VALUES "
            "(?1, ?2, 60, 36.0, 18, 0, 21, 1.4, 0, 5, 1.5, 2.5, 'Ann', 'Elba', ?3, ?4)",
            -1, &stmt, nullptr);
        const QDateTime start(QDate(2000, 1, 1), QTime(8, 0));
        for (int k = 0; k < dives; ++k) {
            const QByteArray when = jetSql::isoText(start.addSecs(k * 3600LL * 7)).toUtf8();
            sqlite3_bind_int64(stmt, 1, logbookID);
            sqlite3_bind_text(stmt, 2, when.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 3, sampleUtf8.constData(), static_cast<int>(sampleUtf8.size()), SQLITE_STATIC);
            if (heavy && k % 6 != 0) {
                const QByteArray note = rtfNote(k);
                sqlite3_bind_text(stmt, 4, note.constData(), static_cast<int>(note.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(stmt, 4);
            }
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        run(db, "COMMIT");
        sqlite3_close(db);
    }
};

QString loaderQuery(int64_t logbookID) {
    return jetSql::translate(QStringLiteral("SELECT * FROM DIVE, FILE WHERE FILE.FILE_ID = DIVE.FILE_ID AND "
                                            "DIVE.FILE_ID = %1 ORDER BY [DATETIME] DESC")
                                 .arg(logbookID));
}

// Reads every column the loader reads under code 1 (header, tissues, sample
// text), as plainly as SQLite allows. Returns a checksum.
double bareRead(const QString& path, const QString& query) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, query.toUtf8().constData(), -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    double sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: sum += static_cast<double>(sqlite3_column_int64(stmt, c)); break;
            case SQLITE_FLOAT: sum += sqlite3_column_double(stmt, c); break;
            case SQLITE_TEXT: sum += sqlite3_column_bytes(stmt, c) + sqlite3_column_text(stmt, c)[0]; break;
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return sum;
}

// Heap in use, for the bytes a loaded logbook keeps.
size_t heapInUse() { return mallinfo2().uordblks; }

// The loader against a bare SQLite loop over the same rows, measured side by
// side in one run: each pass times one bare read and one load, each started
// from a trimmed heap as a single load in a fresh program is, and the ratio is
// the median of the passes' ratios. Argument 1 loads the notes too (withInfo),
// as the print dialog does; argument 2 chooses the heavier logbook.
void BM_LoaderVsBare(benchmark::State& state) {
    const int dives = static_cast<int>(state.range(0));
    const bool withInfo = state.range(1) != 0;
    const bool heavy = state.range(2) != 0;
    Logbook book(dives, "2.2", heavy);
    const QString query = loaderQuery(book.logbookID);
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios, loads, bares;
    size_t kept = 0;
    for (auto _ : state) {
        malloc_trim(0);
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(bareRead(book.path, query));
        const double bare = std::chrono::duration<double>(Clock::now() - t0).count();

        malloc_trim(0);
        const size_t before = heapInUse();
        t0 = Clock::now();
        DiveCollection all = loadDives(static_cast<int32_t>(book.logbookID), withInfo, QString());
        const double load = std::chrono::duration<double>(Clock::now() - t0).count();
        kept = heapInUse() - before;
        state.SetIterationTime(load);
        if (static_cast<int>(all.size()) != dives || all.front()->getSamplesCount() != kSamples ||
            all.front()->getSampleDepth(2) != 0.4f || all.front()->getSampleDeco(2) != 1)
            state.SkipWithError("wrong result");
        benchmark::DoNotOptimize(all);
        all.clear();
        ratios.push_back(load / bare);
        loads.push_back(load);
        bares.push_back(bare);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["loader_ms"] = median(loads) * 1000;
    state.counters["bare_ms"] = median(bares) * 1000;
    state.counters["loader_vs_bare"] = median(ratios);
    state.counters["bytes_per_sample"] = static_cast<double>(kept) / (static_cast<double>(dives) * kSamples);
}
BENCHMARK(BM_LoaderVsBare)
    ->Args({1000, 0, 0})
    ->Args({5000, 0, 0})
    ->Args({1000, 1, 0})
    ->Args({5000, 1, 0})
    ->Args({1000, 1, 1})
    ->Args({5000, 1, 1})
    ->ArgNames({"dives", "withInfo", "heavy"})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// Writes `dives` dives as the download does: one transaction, one row each
// with its header and sample text, the counter read back.
void BM_WriteDives(benchmark::State& state) {
    const int dives = static_cast<int>(state.range(0));
    Dive dive;
    dive.setDiveComputer(dcKavo);
    for (int k = 0; k < kSamples; ++k) dive.addSample(static_cast<float>(k * 3), 2, 0, 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<Logbook>(0, "2.2");
        state.ResumeTiming();
        Workspace& ws = Workspace::defaultWorkspace();
        ws.beginTrans();
        Database db = ws.openDatabase(Settings::instance().databaseName());
        const QDateTime start(QDate(2010, 1, 1), QTime(8, 0));
        for (int k = 0; k < dives; ++k) {
            RowWriter row = db.addNew(QStringLiteral("DIVE"));
            row.setField(QStringLiteral("FILE_ID"), QVariant::fromValue<qlonglong>(book->logbookID));
            row.setField(QStringLiteral("DATETIME"), start.addSecs(k * 3600LL));
            row.setField(QStringLiteral("DIVE_TIME"), 60);
            row.setField(QStringLiteral("MAX_DEPTH"), 36.2);
            row.setField(QStringLiteral("MIN_TEMP"), 18);
            row.setField(QStringLiteral("WATER_MODE"), 0);
            row.setField(QStringLiteral("ASCENT_MODE"), 1);
            row.setField(QStringLiteral("BUZZER_FLAG"), 1);
            row.setField(QStringLiteral("STOP_MODE"), 1);
            row.setField(QStringLiteral("ALTITUDE_FLAG"), 0);
            row.setField(QStringLiteral("DIVE_MODE"), 0);
            row.setField(QStringLiteral("VRIS_FLAG"), 3);
            row.setField(QStringLiteral("DECO_FLAG"), 0);
            row.setField(QStringLiteral("VIOLATION_STOP_FLAG"), 0);
            row.setField(QStringLiteral("ASCENT_FLAG"), 0);
            row.setField(QStringLiteral("DECO_STOP_FLAG"), 0);
            row.setField(QStringLiteral("MIX_NITROX"), 21);
            row.setField(QStringLiteral("PPO2"), 1.4);
            row.setField(QStringLiteral("START_CNS"), 0);
            row.setField(QStringLiteral("MAX_CNS"), 5);
            for (int t = 1; t <= 11; ++t) row.setField(QStringLiteral("TISSUE_%1").arg(t), 1.0 + t);
            row.setField(QStringLiteral("SAMPLE"), sampleText::encodeSamples(dive, sampleText::Layout::Ordinary,
                                                                             sampleText::FieldRule::holdToField()));
            benchmark::DoNotOptimize(row.update());
        }
        db.close();
        ws.commitTrans();
        state.PauseTiming();
        book.reset();
        state.ResumeTiming();
    }
    state.counters["dives_per_s"] =
        benchmark::Counter(static_cast<double>(dives), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteDives)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The schema upgrade of a logbook of `dives` dives: the 2.0 to 2.1 step
// (sample texts), the 2.1 to 2.2 step (added columns) and the whole chain as
// the start-up runs it. Counter sqlite_peak_MB: the most memory SQLite held
// during the run (the rows are streamed, so it does not grow with the dives).
template <typename Upgrade>
void upgradeBenchmark(benchmark::State& state, const char* from, const char* expected, Upgrade upgrade) {
    const int dives = static_cast<int>(state.range(0));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<Logbook>(dives, from);
        sqlite3_memory_highwater(1);
        state.ResumeTiming();
        upgrade();
        state.PauseTiming();
        peak = std::max(peak, static_cast<double>(sqlite3_memory_highwater(0)) / (1024.0 * 1024.0));
        if (readDatabaseVersion() != QLatin1String(expected)) state.SkipWithError("upgrade failed");
        book.reset();
        state.ResumeTiming();
    }
    state.counters["dives_per_s"] =
        benchmark::Counter(static_cast<double>(dives), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["sqlite_peak_MB"] = peak;
}

void BM_Upgrade20To21(benchmark::State& state) {
    upgradeBenchmark(state, "2.0", "2.1", [] { upgradeDatabase(QStringLiteral("2.1")); });
}
BENCHMARK(BM_Upgrade20To21)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Upgrade21To22(benchmark::State& state) {
    upgradeBenchmark(state, "2.1", "2.2", [] { upgradeDatabase(QStringLiteral("2.2")); });
}
BENCHMARK(BM_Upgrade21To22)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_UpgradeChain20To22(benchmark::State& state) {
    upgradeBenchmark(state, "2.0", "2.2", [] { checkDatabaseVersion(); });
}
// Each run makes its logbook first (not timed), so a fixed few runs keep the
// program short.
BENCHMARK(BM_UpgradeChain20To22)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
