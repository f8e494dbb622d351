// The statistics over a real logbook: the scope of the query, Nulls of rows
// upgraded from older logbooks, and what opening the statistics asks and shows.
#include "LogbookFixture.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "stats/StatisticsLoad.h"
#include "stats/StatisticsMode.h"
#include "stats/StatisticsQuery.h"
#include "store/Workspace.h"

#include <gtest/gtest.h>

namespace {

// Two logbooks belong to dive computer 32 and one to dive computer 8. The first holds 40 and 50
// minutes, the second 35, so the totals are 90 minutes for the first and 125 for both. The 99
// minutes and 60 m of the third would stand out in any total they leaked into.
class StatisticsQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings& s = Settings::instance();
        s.setCurrentLanguage(Settings::LANG_ENGLISH);
        s.setCurrentDiveComputer(32);
        first = db.addLogbook("First", 32);
        second = db.addLogbook("Second", 32);
        other = db.addLogbook("Lorvek", 8);
        db.addDive(first, "2024-05-02 10:00:00", "", {{"DIVE_TIME", 40}, {"MAX_DEPTH", 25.0}});
        db.addDive(first, "2024-05-03 10:00:00", "", {{"DIVE_TIME", 50}, {"MAX_DEPTH", 12.0}});
        db.addDive(second, "2024-05-04 10:00:00", "", {{"DIVE_TIME", 35}, {"MAX_DEPTH", 45.0}});
        db.addDive(other, "2024-05-05 10:00:00", "", {{"DIVE_TIME", 99}, {"MAX_DEPTH", 60.0}});
    }

    // The dive computer is fixed at 32 and the tally is outside the Air family, so a test of an
    // Air logbook has to call computeStatistics itself. The database is opened anew on each call
    // and sees the rows the test has written by then.
    StatisticsTally run(bool all, int64_t logbook) {
        Database d = Workspace::defaultWorkspace().openDatabase(db.path());
        return computeStatistics(d, {all, static_cast<int32_t>(logbook), 32}, {false, 2});
    }

    LogbookFixture db;
    // Set in SetUp from the ids the inserts return; the tests use them to name a scope.
    int64_t first = 0, second = 0, other = 0;
};

TEST_F(StatisticsQueryTest, ScopeIsTheLogbookOrEveryLogbookOfTheDiveComputer) {
    EXPECT_EQ(run(false, first).diveCount(), 2);
    // 40 + 50 = 90 minutes.
    EXPECT_EQ(run(false, first).history().totTime, QStringLiteral("1:30"));
    // With all logbooks chosen, the id passed does not narrow the query: the dive of the second
    // logbook joins the two of the first.
    EXPECT_EQ(run(true, first).diveCount(), 3);
    EXPECT_EQ(run(true, first).history().maxDepth, QStringLiteral("45 m."));
    // A logbook of another dive computer is never counted, even when named.
    EXPECT_EQ(run(false, other).diveCount(), 0);
}

TEST_F(StatisticsQueryTest, NullsAndDamagedValuesReadAsTheLoaderReadsThem) {
    // The fixture's dives go first, because the UPDATE below has no WHERE and the counts are to be
    // those of a single row.
    db.exec("DELETE FROM DIVE");
    db.addDive(first, "2024-06-01 10:00:00", "", {{"MAX_DEPTH", 18.0}});
    db.exec(
        "UPDATE DIVE SET WEATHER = NULL, WETSUIT = NULL, ACTIVITY = NULL, TANK_USE = NULL, SAMPLE = NULL, "
        "DIVE_TIME = NULL, DIVE_MODE = 'x', DECO_FLAG = NULL",
        true);
    const StatisticsTally t = run(false, first);
    EXPECT_EQ(t.diveCount(), 1);
    EXPECT_EQ(t.history().totTime, QStringLiteral("0:00"));
    // A Null choice counts in no row, not even row 0, so a dive without a weather entry is not
    // taken for one with the first weather. The mode and the deco flag below do fall back to 0.
    for (int chart : {CHART_WEATHER, CHART_SUIT, CHART_ACTIVITY})
        for (const auto& count : t.table(chart).counts) EXPECT_FALSE(count.has_value()) << chart;
    // A damaged mode reads as 0 (air), a Null deco flag as 0 (no deco).
    EXPECT_EQ(t.table(CHART_DIVE_MODE).counts.at(0), 1);
    // The deco chart lists Deco first, so flag 0 counts in row 1.
    EXPECT_EQ(t.table(CHART_DECO).counts.at(1), 1);
}

TEST_F(StatisticsQueryTest, DamagedTimesDepthsAndTemperaturesAreNotCounted) {
    // Rows another program damaged, beside the three sound dives of the
    // fixture's dive computer (40, 50 and 35 minutes; 25, 12 and 45 m).
    db.addDive(second, "2024-06-01 10:00:00", "", {{"DIVE_TIME", -544}, {"MAX_DEPTH", -3.0}, {"MIN_TEMP", -300}});
    db.addDive(second, "2024-06-02 10:00:00", "", {{"MAX_DEPTH", 1.0e19}, {"MIN_TEMP", 99}});
    // The id is kept so that the UPDATE turns only this dive's values into letters and leaves the
    // sound dives alone.
    const int64_t letters = db.addDive(second, "2024-06-03 10:00:00", "", {{"MIN_TEMP", 8}});
    db.exec(
        QStringLiteral("UPDATE DIVE SET DIVE_TIME = 'long', MAX_DEPTH = 'deep', MIN_TEMP = 'cold' WHERE DIVE_ID = %1")
            .arg(letters),
        true);
    const StatisticsTally t = run(true, first);
    // A damaged value does not remove its dive: three sound and three damaged dives make 6, while
    // the time stays at 40 + 50 + 35 = 125 minutes.
    EXPECT_EQ(t.diveCount(), 6);
    EXPECT_EQ(t.history().totTime, QStringLiteral("2:05"));
    EXPECT_EQ(t.history().maxDepth, QStringLiteral("45 m."));
    EXPECT_EQ(t.history().minTemp, QStringLiteral("0 °C"));  // the sound dives' stored 0
    // The bins are added up because a damaged depth could land in any of them. Only the three
    // sound depths may be found; an empty bin adds 0.
    int64_t binned = 0;
    for (const auto& count : t.table(CHART_DEPTH).counts) binned += count.value_or(0);
    EXPECT_EQ(binned, 3);
}

TEST_F(StatisticsQueryTest, DamagedAirFiguresInTheLogbookAreLeftOut) {
    // An Air logbook with two sound dives and rows another program damaged:
    // a tank use of -30000, a consumption field of -999 in the samples and a
    // dive time of 9.1e18 (stored past the column's check). The figures are
    // those of the sound values, and the sanitizer build finds no overflow.
    const int64_t air = db.addLogbook("Air", 8);
    // Two samples of 20 characters each, with the tank field in the last four. The first sample
    // holds 0012 in every dive; the consumption is read from the second, so only that one varies.
    const auto samples = [](const char* tank) {
        return QStringLiteral("0100000000000000%1").arg(QLatin1String("0012")) +
               QStringLiteral("0100000000000000%1").arg(QLatin1String(tank));
    };
    db.addDive(air, "2024-07-01 10:00:00", samples("0012"), {{"DIVE_TIME", 30}, {"TANK_USE", 20}});
    db.addDive(air, "2024-07-02 10:00:00", samples("0018"), {{"DIVE_TIME", 50}, {"TANK_USE", 30}});
    db.addDive(air, "2024-07-03 10:00:00", samples("-999"), {{"DIVE_TIME", 40}, {"TANK_USE", -30000}});
    // Added without a dive time, which the UPDATE below then writes for this dive alone.
    const int64_t longest = db.addDive(air, "2024-07-04 10:00:00", samples("0015"), {{"TANK_USE", 25}});
    db.exec(QStringLiteral("UPDATE DIVE SET DIVE_TIME = 9.1e18 WHERE DIVE_ID = %1").arg(longest), true);
    Database d = Workspace::defaultWorkspace().openDatabase(db.path());
    // Called directly, since run() would ask for dive computer 32 and a tally without consumption.
    const StatisticsTally t = computeStatistics(d, {false, static_cast<int32_t>(air), 8}, {true, 2});
    const HistoryValues h = t.history();
    EXPECT_EQ(h.totDives, QStringLiteral("4"));
    // 30 + 50 + 40 = 120 minutes; the dive of 9.1e18 adds nothing, though its tank use of 25 still
    // enters the average.
    EXPECT_EQ(h.totTime, QStringLiteral("2:00"));
    EXPECT_EQ(h.avgConsumption, QStringLiteral("25"));  // (20 + 30 + 25) / 3
    EXPECT_EQ(h.minConsumption, QStringLiteral("12"));
    EXPECT_EQ(h.maxConsumption, QStringLiteral("18"));
}

// The settings 1 and 3 ask, 0 and 2 do not. A logbook of -1 overrides them all: there is no
// current logbook to offer, so the mode is 2 without a question, even for setting 0.
TEST(StatisticsMode, DecisionTable) {
    struct Case {
        int16_t setting;
        int32_t logbook;
        bool ask;
        int16_t mode;
    };
    const Case cases[] = {
        {3, 7, true, 2},  {1, 7, true, 2},  {3, -1, false, 2}, {1, -1, false, 2},
        {0, 7, false, 0}, {2, 7, false, 2}, {0, -1, false, 2},
    };
    for (const Case& c : cases) {
        const auto d = statsmode::decide(c.setting, c.logbook);
        EXPECT_EQ(d.ask, c.ask) << c.setting << " " << c.logbook;
        // While the question is still open the mode is not settled, so the table's value is
        // compared only where nothing is asked.
        if (!c.ask) {
            EXPECT_EQ(d.mode, c.mode) << c.setting << " " << c.logbook;
        }
    }
    EXPECT_EQ(statsmode::settingAfterDontAsk(3), 2);
    EXPECT_EQ(statsmode::settingAfterDontAsk(1), 0);
    // A cancelled question also counts as covering all logbooks, so this function cannot tell a
    // cancel from a choice; that has to be tested separately.
    EXPECT_TRUE(statsmode::coversAllLogbooks(statsmode::CANCELLED));
    EXPECT_FALSE(statsmode::coversAllLogbooks(statsmode::CURRENT_LOGBOOK));
}

// Setting 3 with a real logbook makes loadStatistics call the function it is given, exactly once.
// The answer decides the scope: 2 dives for the first logbook, where all logbooks would give 3.
TEST_F(StatisticsQueryTest, OpeningAsksThenReadsTheChosenScope) {
    Settings& s = Settings::instance();
    s.setCurrentStatisticsMode(3);
    s.setCurrentLogbookID(static_cast<int32_t>(first));
    int asked = 0;
    StatisticsLoad load = loadStatistics([&] {
        ++asked;
        return statsmode::CURRENT_LOGBOOK;
    });
    EXPECT_EQ(asked, 1);
    // Fatal on failure, because the tally is dereferenced below and is there only when the load is
    // ready.
    ASSERT_EQ(load.outcome, StatisticsLoad::Outcome::Ready);
    EXPECT_EQ(load.statsMode, 0);
    EXPECT_EQ(load.tally->diveCount(), 2);
}

TEST_F(StatisticsQueryTest, CancelRunsNothingAndShowsNothing) {
    ScriptedMessageService boxes;
    Settings& s = Settings::instance();
    s.setCurrentStatisticsMode(3);
    s.setCurrentLogbookID(static_cast<int32_t>(first));
    s.setDbFileName(QStringLiteral("missing.mdb"));  // a query would fail
    // The missing database would turn an attempted query into an error, so a Cancelled outcome
    // without any message box shows that the answer is checked before the database is used.
    StatisticsLoad load = loadStatistics([] { return statsmode::CANCELLED; });
    EXPECT_EQ(load.outcome, StatisticsLoad::Outcome::Cancelled);
    EXPECT_FALSE(load.tally.has_value());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(StatisticsQueryTest, AnEmptyLogbookShowsOnlyTheNoDivesNotice) {
    ScriptedMessageService boxes;
    // The logbook belongs to the configured dive computer, so it is empty for want of dives and
    // not because the query filters it out.
    const int64_t empty = db.addLogbook("Empty", 32);
    Settings& s = Settings::instance();
    s.setCurrentStatisticsMode(0);
    s.setCurrentLogbookID(static_cast<int32_t>(empty));
    StatisticsLoad load = loadStatistics([] {
        // Setting 0 must not ask. ADD_FAILURE records the call and lets the function go on to
        // return a value.
        ADD_FAILURE() << "not asked";
        return int16_t{-1};
    });
    EXPECT_EQ(load.outcome, StatisticsLoad::Outcome::Empty);
    // Fatal on failure, since the next lines index the first box.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("The selected Logbook contains no dives."));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Information);
}

}  // namespace
