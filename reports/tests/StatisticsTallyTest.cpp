// The statistics categories over hand-made rows: bins at their edges, totals,
// tank consumption from the sample text, choices and violations.
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"
#include "stats/StatisticsTally.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Counts = std::vector<std::optional<int64_t>>;
// A row no dive counted in holds no value, which the tests tell apart from a count of 0.
constexpr std::nullopt_t none = std::nullopt;

class StatisticsTallyTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH); }
    TestEnvironment env;
};

// A row whose time and temperature are sound, so that a test changes only the field it is about.
StatisticsRow dive(double depth) {
    StatisticsRow r;
    r.maxDepth = depth;
    r.diveTime = 30;
    r.minTemp = 20;
    return r;
}

// An Air-family sample text of `n` samples whose tank fields hold `tank(k)` (k from 1).
QByteArray airSamples(int n, const std::function<int(int)>& tank) {
    // Each sample takes 20 characters: 16 fixed ones and a tank field padded to four, so 7 becomes
    // 0007. A number of more than four digits would not be cut and would shift every sample after
    // it.
    QByteArray text;
    for (int k = 1; k <= n; ++k)
        text +=
            "0100"
            "0000"
            "0000"
            "0000" +
            QByteArray::number(tank(k)).rightJustified(4, '0');
    return text;
}

// Depths are rounded to whole metres before they are binned, a half going to the even number. So
// 20.5 becomes 20 and stays in row 0 with 0.0, while 20.6 becomes 21 and joins 30.0 in row 1. In
// the same way 50.5 stays in row 3 and 50.6 opens row 4.
TEST_F(StatisticsTallyTest, DepthBinsRoundHalfToEvenAtTheirEdges) {
    StatisticsTally t({false, 2});
    for (double d : {20.5, 20.6, 30.0, 40.4, 50.5, 50.6, 0.0}) t.add(dive(d));
    EXPECT_EQ(t.table(CHART_DEPTH).counts, (Counts{2, 2, 1, 1, 1}));
    EXPECT_EQ(t.table(CHART_DEPTH).labels.first(), QStringLiteral(" 0 - 20 m."));
    EXPECT_EQ(t.table(CHART_DEPTH).title, QStringLiteral("Depth"));
}

TEST_F(StatisticsTallyTest, ImperialUnitsChangeTheLabelsButNotTheBins) {
    // Set before the tally is made. The 25 m dive still counts in row 1, as it does in metres,
    // because the bins are compared in metres and only the texts are converted.
    Internationalization::instance().setMeasureUnit(Internationalization::IMPERIAL);
    StatisticsTally t({false, 2});
    t.add(dive(25));
    EXPECT_EQ(t.table(CHART_DEPTH).labels.at(1), QStringLiteral(" 65 - 98 ft."));
    EXPECT_EQ(t.table(CHART_DEPTH).counts, (Counts{none, 1, none, none, none}));
    EXPECT_EQ(t.history().maxDepth, QStringLiteral("83 ft."));  // 0.303 m to the foot
}

TEST_F(StatisticsTallyTest, TotalTimeAsHoursAndMinutesBeyondSixteenBits) {
    struct Case {
        std::vector<double> minutes;
        const char* text;
    };
    // Minutes are padded to two digits and hours are not. The last case adds up to 40000, more
    // than 16 signed bits hold: 666 hours are 39960 minutes, and 40 remain.
    const Case cases[] = {{{125}, "2:05"}, {{0}, "0:00"}, {{60}, "1:00"}, {{5}, "0:05"}, {{20000, 20000}, "666:40"}};
    for (const Case& c : cases) {
        StatisticsTally t({false, 2});
        for (double m : c.minutes) {
            StatisticsRow r = dive(10);
            r.diveTime = m;
            t.add(r);
        }
        EXPECT_EQ(t.history().totTime, QLatin1String(c.text)) << c.text;
    }
}

TEST_F(StatisticsTallyTest, HistoryExtremesAndCount) {
    StatisticsTally t({false, 2});
    // Both halves go to the even number: 31.5 m shows as 32 and 14.5 degrees as 14.
    StatisticsRow a = dive(31.5), b = dive(12);
    a.minTemp = 18;
    b.minTemp = 14.5;  // whole number 14
    t.add(a);
    t.add(b);
    const HistoryValues h = t.history();
    EXPECT_EQ(h.maxDepth, QStringLiteral("32 m."));
    EXPECT_EQ(h.minTemp, QStringLiteral("14 °C"));
    EXPECT_EQ(h.totDives, QStringLiteral("2"));
    // A tally outside the Air family has no consumption to show.
    EXPECT_FALSE(h.consumptionShown);
}

TEST_F(StatisticsTallyTest, ValuesNoDiveCanHaveAreNotCounted) {
    // A damaged row beside a sound dive of 30 minutes at 25 m in 20 degrees:
    // a value outside its column's range counts as letters do, nowhere; the
    // dive itself is still one of the dives. The range's ends still count.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double minutes, metres, celsius;
        const char* totTime;
        const char* maxDepth;
        const char* minTemp;
        int depthRow;  // the damaged dive's depth row (0-based), -1 for none
    };
    // The range is tested on the value as stored, before rounding: 1000.5, -10.5 and 60.5 would
    // round to 1000, -10 and 60 and slip in at the ends. Each field is judged alone, so a negative
    // time leaves 0:30 in total, yet the 10 m of that dive still count in row 0.
    const Case cases[] = {
        {"negative time", -544, 10, 20, "0:30", "25 m.", "20 °C", 0},
        {"negative depth", 30, -3, 20, "1:00", "25 m.", "20 °C", -1},
        {"a 19-digit depth", 30, 1.5e18, 20, "1:00", "25 m.", "20 °C", -1},
        {"deeper than 1,000 m", 30, 1000.5, 20, "1:00", "25 m.", "20 °C", -1},
        {"1,000 m", 30, 1000, 20, "1:00", "1000 m.", "20 °C", 4},
        {"colder than -10", 30, 10, -10.5, "1:00", "25 m.", "20 °C", 0},
        {"-10", 30, 10, -10, "1:00", "25 m.", "-10 °C", 0},
        {"warmer than 60", 30, 10, 60.5, "1:00", "25 m.", "20 °C", 0},
        {"letters everywhere", nan, nan, nan, "0:30", "25 m.", "20 °C", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsTally t({false, 2});
        t.add(dive(25));
        StatisticsRow damaged;
        damaged.diveTime = c.minutes;
        damaged.maxDepth = c.metres;
        damaged.minTemp = c.celsius;
        // With 32 % and a limit of 1.4 the PPO2 test is live for the damaged dive: 10 m stays
        // under the limit and 1000 m breaks it.
        damaged.mixNitrox = 32;
        damaged.ppo2 = 1.4;
        t.add(damaged);
        const HistoryValues h = t.history();
        EXPECT_EQ(h.totDives, QStringLiteral("2"));
        EXPECT_EQ(h.totTime, QString::fromUtf8(c.totTime));
        EXPECT_EQ(h.maxDepth, QString::fromUtf8(c.maxDepth));
        EXPECT_EQ(h.minTemp, QString::fromUtf8(c.minTemp));
        Counts depths{none, 1, none, none, none};  // the sound dive, 21 to 30 m
        // A depth that does not count has no row to add to, and -1 must not be used as an index.
        // The chosen row may still be empty, hence the start from 0.
        if (c.depthRow >= 0)
            depths[static_cast<size_t>(c.depthRow)] = depths[static_cast<size_t>(c.depthRow)].value_or(0) + 1;
        EXPECT_EQ(t.table(CHART_DEPTH).counts, depths);
        // Only a depth that counts can break the PPO2 limit (1000 m on 32 %).
        EXPECT_EQ(t.table(CHART_ERRORS).counts.at(3), c.depthRow == 4 ? std::optional<int64_t>(1) : none);
    }
    // With every temperature damaged there is no coldest water to show.
    StatisticsTally t({false, 2});
    StatisticsRow r = dive(25);
    r.minTemp = -300;
    t.add(r);
    EXPECT_EQ(t.history().minTemp, QStringLiteral("0 °C"));
}

TEST_F(StatisticsTallyTest, DamagedAirFiguresAreLeftOutAndNoTotalRunsAway) {
    // Two sound dives of an Air model (30 and 50 minutes, tank use 20 and 30,
    // consumption 12 and 18 in their samples) beside one damaged dive. A value
    // outside its range is neither a minute, a litre nor a violation, and the
    // average is over the dives whose tank use counts; the sanitizer build
    // proves that no sum overflows.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double minutes, tankUse, cns, mix, ppo2, stopFlag;
        // Replaces the only tank field that is read from the damaged dive's two samples.
        QByteArray tankField;  // the damaged dive's consumption field (4 characters)
        const char* totTime;
        const char* avg;
        const char* min;
        const char* max;
        Counts errors;
    };
    // The first case is the measure for the others: 30 + 50 + 40 minutes make 2:00, and (20 + 30 +
    // 10) / 3 gives 20. When the third tank use is refused, the divisor falls too and the average
    // is (20 + 30) / 2 = 25. When the third time is refused, 80 minutes remain, 1:20. A dive time
    // of 32,768 and a tank use of 10,000 are each one past the largest value that counts, while a
    // consumption of 9999 still counts and becomes the maximum.
    const Case cases[] = {
        {"a sound third dive", 40, 10, 80, 32, 1.4, 1, "0015", "2:00", "20", "12", "18", {1, none, 1, 1}},
        {"tank use -30000", 40, -30000, 0, 21, 1.4, 0, "0015", "2:00", "25", "12", "18", {none, none, none, none}},
        {"consumption -999", 40, 10, 0, 21, 1.4, 0, "-999", "2:00", "20", "12", "18", {none, none, none, none}},
        {"dive time 9.1e18", 9.1e18, 10, 0, 21, 1.4, 0, "0015", "1:20", "20", "12", "18", {none, none, none, none}},
        {"dive time 32,768", 32768, 10, 0, 21, 1.4, 0, "0015", "1:20", "20", "12", "18", {none, none, none, none}},
        {"dive time -1e19", -1e19, 10, 0, 21, 1.4, 0, "0015", "1:20", "20", "12", "18", {none, none, none, none}},
        {"tank use 1e19", 40, 1e19, 0, 21, 1.4, 0, "0015", "2:00", "25", "12", "18", {none, none, none, none}},
        {"tank use 10,000", 40, 10000, 0, 21, 1.4, 0, "9999", "2:00", "25", "12", "9999", {none, none, none, none}},
        {"letters everywhere",
         nan,
         nan,
         nan,
         nan,
         nan,
         nan,
         "ab!x",
         "1:20",
         "25",
         "12",
         "18",
         {none, none, none, none}},
        {"CNS 1e19, a flag of 1e9",
         40,
         10,
         1e19,
         21,
         1.4,
         1e9,
         "0015",
         "2:00",
         "20",
         "12",
         "18",
         {none, none, none, none}},
        {"oxygen 1e9 per cent", 40, 10, 0, 1e9, 1.4, 0, "0015", "2:00", "20", "12", "18", {none, none, none, none}},
        {"a PPO2 limit of -5 bar", 40, 10, 0, 32, -5, 0, "0015", "2:00", "20", "12", "18", {none, none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsTally t({true, 2});
        const std::pair<double, int> sound[] = {{30, 12}, {50, 18}};
        for (const auto& [minutes, consumption] : sound) {
            StatisticsRow r = dive(20);
            r.diveTime = minutes;
            // Tank use 20 goes with the 30-minute dive and 30 with the 50-minute one.
            r.tankUse = minutes == 30 ? 20 : 30;
            // The value is captured under a name of its own, because a structured binding cannot
            // be captured directly before C++20.
            r.sample = airSamples(2, [consumption = consumption](int) { return consumption; });
            t.add(r);
        }
        // At 40 m the pressure is 5 bar, so 32 % oxygen gives 1.6 bar and breaks a limit of 1.4,
        // while 21 % gives 1.05 and does not. That is why most cases use 21 %: an error there
        // could only come from the damaged value.
        StatisticsRow damaged = dive(40);
        damaged.diveTime = c.minutes;
        damaged.tankUse = c.tankUse;
        damaged.maxCns = c.cns;
        damaged.mixNitrox = c.mix;
        damaged.ppo2 = c.ppo2;
        damaged.violationStopFlag = c.stopFlag;
        // The first sample keeps its tank field at 0. It would become the minimum if it were read,
        // so the expected 12 also shows that it is skipped.
        damaged.sample = airSamples(2, [](int) { return 0; });
        // The second sample starts at 20 and its tank field 16 characters later, at 36. Four
        // characters replace four, so the text keeps its length of 40.
        damaged.sample.replace(36, 4, c.tankField);
        t.add(damaged);
        const HistoryValues h = t.history();
        EXPECT_EQ(h.totDives, QStringLiteral("3"));
        EXPECT_EQ(h.totTime, QLatin1String(c.totTime));
        EXPECT_EQ(h.avgConsumption, QLatin1String(c.avg));
        EXPECT_EQ(h.minConsumption, QLatin1String(c.min));
        EXPECT_EQ(h.maxConsumption, QLatin1String(c.max));
        EXPECT_EQ(t.table(CHART_ERRORS).counts, c.errors);
    }
}

TEST_F(StatisticsTallyTest, TheLongestDivesOfAHugeLogbookAddUpExactly) {
    // 70,000 dives of the longest time a dive can hold: their 2,293,690,000
    // minutes pass 31 bits; the total is exact.
    StatisticsTally t({true, 2});
    StatisticsRow r = dive(20);
    // 32767 is the longest time that counts; one minute more is refused, as the test above shows.
    r.diveTime = 32767;
    r.tankUse = 9999;
    for (int i = 0; i < 70000; ++i) t.add(r);
    // 38228166 hours are 2,293,689,960 minutes, and 40 remain.
    EXPECT_EQ(t.history().totTime, QStringLiteral("38228166:40"));
    EXPECT_EQ(t.history().avgConsumption, QStringLiteral("9999"));
}

// A minute is three samples and the second of each is read, so nine samples give three values.
TEST_F(StatisticsTallyTest, AirConsumptionReadsTheSecondSampleOfEachMinute) {
    StatisticsTally t({true, 2});
    StatisticsRow r = dive(20);
    // Samples 2, 5, 8 carry 7, 3, 12; the others would be extremes if they were read.
    r.sample = airSamples(9, [](int k) { return k == 2 ? 7 : k == 5 ? 3 : k == 8 ? 12 : 900; });
    r.tankUse = 40;
    // This dive has no samples. It takes part in the average through its tank use but adds nothing
    // to the extremes.
    StatisticsRow s = dive(20);
    s.tankUse = 25;
    t.add(r);
    t.add(s);
    const HistoryValues h = t.history();
    EXPECT_TRUE(h.consumptionShown);
    EXPECT_EQ(h.maxConsumption, QStringLiteral("12"));
    EXPECT_EQ(h.minConsumption, QStringLiteral("3"));
    EXPECT_EQ(h.avgConsumption, QStringLiteral("32"));  // 65 / 2 truncated
}

TEST_F(StatisticsTallyTest, TooShortOrDamagedSampleTextsGiveNoConsumption) {
    // A second sample is complete only from 40 characters on: the first two texts are shorter, the
    // third has the length but letters in its tank fields, and the last holds no digits at all.
    // Without any value read, both extremes show 0.
    for (const QByteArray& sample : {QByteArray(), QByteArray(39, '0'),
                                     QByteArray("0100000000000000ab!x0100000000000000ab!x"), QByteArray(41, 'z')}) {
        StatisticsTally t({true, 2});
        StatisticsRow r = dive(20);
        r.sample = sample;
        t.add(r);
        EXPECT_EQ(t.history().minConsumption, QStringLiteral("0")) << sample.constData();
        EXPECT_EQ(t.history().maxConsumption, QStringLiteral("0")) << sample.constData();
    }
}

TEST_F(StatisticsTallyTest, DiveModeRowsByFamily) {
    for (bool air : {false, true}) {
        StatisticsTally t({air, 2});
        // One dive of mode 0, two of mode 1 and one of mode 2 give the rows 1, 2, 1. The Air table
        // has only two rows, so mode 2 finds no place there; 3 and -1 find none in either family.
        for (double mode : {0.0, 1.0, 1.0, 2.0, 3.0, -1.0}) {
            StatisticsRow r = dive(10);
            r.diveMode = mode;
            t.add(r);
        }
        // A free dive (3) counts nowhere; the bottom-time code only outside the Air family.
        EXPECT_EQ(t.table(CHART_DIVE_MODE).counts, air ? Counts({1, 2}) : Counts({1, 2, 1})) << air;
    }
}

// The same six codes go to three tables of different length. Weather has 6 rows and takes 0, 5 and
// 2; the suits have 3 and take 0 and 2; the activities have 13 and take all but -1. A code past
// the end is dropped and not moved to the last row.
TEST_F(StatisticsTallyTest, ChoicesOutsideTheirTablesCountNowhere) {
    StatisticsTally t({false, 2});
    for (double w : {-1.0, 0.0, 5.0, 6.0, 9.0, 2.0}) {
        StatisticsRow r = dive(10);
        r.weather = w;
        r.wetsuit = w;
        r.activity = w;
        t.add(r);
    }
    EXPECT_EQ(t.table(CHART_WEATHER).counts, (Counts{1, none, 1, none, none, 1}));
    EXPECT_EQ(t.table(CHART_SUIT).counts, (Counts{1, none, 1}));
    // Thirteen rows without a value; only the codes that count are filled in.
    Counts activity(13);
    activity[0] = 1;
    activity[2] = 1;
    activity[5] = 1;
    activity[6] = 1;
    activity[9] = 1;
    EXPECT_EQ(t.table(CHART_ACTIVITY).counts, activity);
    EXPECT_EQ(t.table(CHART_WEATHER).labels.first(), QStringLiteral("Clear"));
    EXPECT_EQ(t.table(CHART_ACTIVITY).labels.last(), QStringLiteral("Other"));
}

// The rows run against the flag: flag 1 counts in row 0 and flag 0 in row 1. A flag of 2 is not
// taken for true and counts nowhere.
TEST_F(StatisticsTallyTest, DecoRowsOnlyForFlagsZeroAndOne) {
    StatisticsTally t({false, 2});
    for (double flag : {1.0, 0.0, 0.0, 2.0}) {
        StatisticsRow r = dive(10);
        r.decoFlag = flag;
        t.add(r);
    }
    EXPECT_EQ(t.table(CHART_DECO).counts, (Counts{1, 2}));
    EXPECT_EQ(t.table(CHART_DECO).labels, (QStringList{"Deco", "No Deco"}));
}

// The rows are stop, ascent, CNS and PPO2, and one dive can count in several. CNS is rounded
// before it is compared: 75.4 becomes 75 and passes, 75.6 becomes 76 and counts. At 33 m, 4.3 bar
// times 0.32 is 1.376, just under 1.4. A limit of 0 means there is none; otherwise the 1.05 bar of
// the last case would break it.
TEST_F(StatisticsTallyTest, ErrorsAreTestedIndependently) {
    struct Case {
        const char* name;
        double stop, ascent, cns, depth, mix, ppo2;
        Counts expected;
    };
    const Case cases[] = {
        {"both flags and CNS 80", 1, 1, 80, 10, 21, 1.4, {1, 1, 1, none}},
        {"CNS 75.4", 0, 0, 75.4, 10, 21, 1.4, {none, none, none, none}},
        {"CNS 75.6", 0, 0, 75.6, 10, 21, 1.4, {none, none, 1, none}},
        {"40 m on 32 %", 0, 0, 0, 40, 32, 1.4, {none, none, none, 1}},
        {"33 m on 32 %", 0, 0, 0, 33, 32, 1.4, {none, none, none, none}},
        {"planned air dive without a limit", 0, 0, 0, 40, 21, 0, {none, none, none, none}},
    };
    for (const Case& c : cases) {
        StatisticsTally t({false, 2});
        StatisticsRow r = dive(c.depth);
        r.violationStopFlag = c.stop;
        r.ascentFlag = c.ascent;
        r.maxCns = c.cns;
        r.mixNitrox = c.mix;
        r.ppo2 = c.ppo2;
        t.add(r);
        EXPECT_EQ(t.table(CHART_ERRORS).counts, c.expected) << c.name;
    }
}

// The charts are numbered 1 to 7. A number just outside gives an empty table here, where the
// presenter's chart() throws.
TEST_F(StatisticsTallyTest, AnUnknownChartIsEmpty) {
    StatisticsTally t({false, 2});
    EXPECT_TRUE(t.table(0).labels.isEmpty());
    EXPECT_TRUE(t.table(8).counts.empty());
}

}  // namespace
