/*
 * Checks how dives and logbooks are read from the database: rows become dive objects, filters
 * become queries, and damaged or missing data becomes an error, a message or a default. Most tests
 * fill a LogbookFixture, set the configured dive computer code and then call the loaders. That
 * code lives in the shared Settings and is separate from the code stored with each logbook; both
 * affect the result, so configure has to run before the load it is meant to affect.
 */
#include "LogbookFixture.h"

#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ErrorNumberOf.h"
#include "platform/MessageService.h"
#include "platform/ScriptedMessageService.h"
#include "store/DbErrors.h"
#include "store/DiveModule.h"

#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {
// Changes only the configured code. A loaded dive still reports the code of its own logbook.
void configure(int32_t code) { Settings::instance().setCurrentDiveComputer(code); }

// A header with values that differ from the defaults, so a column that is not read shows up.
// WEATHER is left out, which lets a test see the default of a new row.
QVariantMap fullHeader() {
    return {{"DIVE_TIME", 42},
            {"MAX_DEPTH", 31.5},
            {"MIN_TEMP", 18},
            {"WATER_MODE", 1},
            {"ASCENT_MODE", 1},
            {"BUZZER_FLAG", 1},
            {"STOP_MODE", 1},
            {"ALTITUDE_FLAG", 2},
            {"DIVE_MODE", 1},
            {"VRIS_FLAG", 3},
            {"DECO_FLAG", 1},
            {"VIOLATION_STOP_FLAG", 1},
            {"ASCENT_FLAG", 1},
            {"DECO_STOP_FLAG", 1},
            {"MIX_NITROX", 32},
            {"PPO2", 1.4},
            {"START_CNS", 12.5},
            {"MAX_CNS", 13.5},
            {"TISSUE_1", 150.0},
            {"TISSUE_10", 250.0},
            {"TISSUE_11", 11.0},
            {"AUTOZERO", 1},
            {"AIRTIME_FLAG", 1},
            {"VOLUME_MEASURE", 1},
            {"RESERVE100_FLAG", 1},
            {"DEPTH_M_PREC", 12},
            {"DEPTH_M", 14},
            {"DIVE_DAYS", 3},
            {"TSR", 2},
            {"TANK_VOLUME", 120},
            {"TANK_PRESSURE", 200},
            {"TANK_USE", 18},
            {"START_TANK_PRESSURE", 210},
            {"STOP_TANK_PRESSURE", 60},
            {"RESERVE50", 50},
            {"RESERVE100", 100},
            {"DEEP_STOP_1", 15},
            {"DEEP_STOP_2", 9},
            {"DIVER", QStringLiteral("Ann")},
            {"LOCATION", QStringLiteral("Elba")},
            {"FRIEND", QStringLiteral("Bo")},
            {"ACTIVITY", 4},
            {"MEMO", QStringLiteral("{\\rtf1 x}")}};
}
}  // namespace

TEST(DiveModule, LoadDiveReadsHeaderNotesAndSamples) {
    LogbookFixture fx;
    configure(dcKavoRGBM);
    const auto book = fx.addLogbook(QStringLiteral("Elba"), dcKavoRGBM);
    // One sample takes 16 digits. The text holds 20, so the last four are an incomplete sample and
    // are dropped, leaving a count of 1.
    const auto id = fx.addDive(book, QStringLiteral("2009-07-03 09:05:40"),
                               QStringLiteral("0123000200000001"
                                              "0050"),
                               fullHeader());
    const DivePtr d = loadDive(static_cast<int32_t>(id), true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->diveID(), id);
    EXPECT_EQ(d->logbookID(), book);
    EXPECT_EQ(d->diveComputer(), dcKavoRGBM);
    // The stored text carries no zone and is read as UTC. A local time here would make the
    // comparison depend on the machine.
    EXPECT_EQ(d->getDateTime(), QDateTime(QDate(2009, 7, 3), QTime(9, 5, 40), QTimeZone::utc()));
    EXPECT_EQ(d->getDiveTime(), 42);
    EXPECT_FLOAT_EQ(d->getMaxDepth(), 31.5f);
    EXPECT_EQ(d->getAltitude(), 2);
    EXPECT_EQ(d->getNitroxMixture(), 32);
    EXPECT_FLOAT_EQ(d->getPPO2(), 1.4f);
    // Halves round to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. Plain rounding up
    // would give 13 for the first.
    EXPECT_FLOAT_EQ(d->getStartCNS(), 12.0f);
    EXPECT_FLOAT_EQ(d->getMaxCNS(), 14.0f);
    EXPECT_TRUE(d->hasViolationDecoStop());
    EXPECT_EQ(d->getMaxAscentRate(), QStringLiteral("100 %"));
    // RGBM: 2.2 values and tissues kept times 100.
    EXPECT_EQ(d->getVolumeMeasure(), 1);
    EXPECT_TRUE(d->hasReserve100Alarm());
    EXPECT_FLOAT_EQ(d->getTSR(), 2.0f);
    // The header stores 2 in TSR, but under this code it feeds getTSR only, and the personal
    // factor stays 0.
    EXPECT_EQ(d->getPersonalFactor(), 0);
    EXPECT_FLOAT_EQ(d->getTankVolume(), 120.0f);
    EXPECT_FLOAT_EQ(d->getDeepStop2(), 9.0f);
    EXPECT_FLOAT_EQ(d->getStartTissue(1), 1.5f);
    EXPECT_FLOAT_EQ(d->getStartTissue(10), 2.5f);
    ASSERT_EQ(d->getSamplesCount(), 1);
    // The first four digits, 0123, are the depth in tenths.
    EXPECT_FLOAT_EQ(d->getSampleDepth(1), 12.3f);
    EXPECT_TRUE(d->getSamples().isEmpty()) << "a loaded dive keeps its decoded samples, not the text";
    ASSERT_TRUE(d->diveInfo());
    EXPECT_EQ(d->diveInfo()->diver(), QStringLiteral("Ann"));
    EXPECT_EQ(d->diveInfo()->friends, QStringLiteral("Bo"));
    EXPECT_EQ(d->diveInfo()->activity(), 4);
    EXPECT_EQ(d->diveInfo()->weather(), -1) << "a new row's choice is none chosen";
    EXPECT_EQ(d->diveInfo()->point(), QString());
    EXPECT_EQ(d->diveFreeInfo(), nullptr);

    // With false the notes are not loaded and the pointer is null, so callers must test it before
    // use.
    EXPECT_EQ(loadDive(static_cast<int32_t>(id), false)->diveInfo(), nullptr);
}

TEST(DiveModule, ConfiguredCodeChoosesTissuesAndAddedValues) {
    LogbookFixture fx;
    const auto book = fx.addLogbook(QStringLiteral("Elba"), dcKavo);
    const auto id =
        static_cast<int32_t>(fx.addDive(book, QStringLiteral("2009-07-03 09:05:40"), QString(), fullHeader()));
    // The same row is loaded three times below. Only the configured code changes, so each
    // difference comes from that code and not from the data.
    configure(dcKavo);
    DivePtr d = loadDive(id, false);
    EXPECT_FLOAT_EQ(d->getStartTissue(1), 150.0f) << "codes 1 and 2 keep tissues as stored";
    EXPECT_FLOAT_EQ(d->getStartTissue(11), 11.0f);
    EXPECT_FLOAT_EQ(d->getTankVolume(), 0.0f) << "no 2.2 values for codes 1 and 2";
    configure(dcTARSEL);
    d = loadDive(id, false);
    // The TSR column has two meanings: under this code its 2 is the personal factor, and getTSR
    // stays 0.
    EXPECT_EQ(d->getPersonalFactor(), 2);
    EXPECT_FLOAT_EQ(d->getTSR(), 0.0f);
    EXPECT_EQ(d->getMaxAscentRate(), QStringLiteral("100 %")) << "the dive's own code is 1";
    // A code outside the known models raises no error here; tissues and added values just stay at
    // zero.
    configure(200);
    d = loadDive(id, false);
    EXPECT_FLOAT_EQ(d->getStartTissue(1), 0.0f);
    EXPECT_FLOAT_EQ(d->getDepthMean(), 0.0f);
}

TEST(DiveModule, LoadDiveReportsAMissingDive) {
    LogbookFixture fx;
    // Has to exist before the load, because it records the message box that loadDive raises.
    ScriptedMessageService boxes;
    // A missing dive is reported to the user and returned as null, not thrown, so callers must
    // check the result.
    EXPECT_EQ(loadDive(77, true), nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("[DiveModule.loadDive] Dive not found! Not correct."));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::OkOnly + MsgStyle::Critical);
    EXPECT_EQ(boxes.shown()[0].title, ApplicationTitle);
}

TEST(DiveModule, LoadDivesNewestFirstWithAndWithoutFilter) {
    LogbookFixture fx;
    configure(dcKavo);
    const auto red = fx.addLogbook(QStringLiteral("Red Sea"), dcKavo);
    const auto elba = fx.addLogbook(QStringLiteral("Elba"), dcKavo);
    // A logbook without dives gives an empty collection, not an error.
    EXPECT_TRUE(loadDives(static_cast<int32_t>(red), false, QString()).empty());
    // The dives go in out of date order, so rows returned in order of insertion would fail the
    // checks below.
    fx.addDive(red, QStringLiteral("2009-07-03 09:00:00"), QString(), {{"MAX_DEPTH", 12.0}});
    fx.addDive(red, QStringLiteral("2009-07-05 09:00:00"), QString(), {{"MAX_DEPTH", 30.0}, {"ACTIVITY", 2}});
    fx.addDive(red, QStringLiteral("2009-07-04 09:00:00"), QString(), {{"MAX_DEPTH", 18.0}});
    // This depth lies inside the filter range used below, so a query that lost its logbook
    // condition would return it.
    fx.addDive(elba, QStringLiteral("2009-07-06 09:00:00"), QString(), {{"MAX_DEPTH", 15.0}});

    // Depths are unique in this test and stand in for the dives, which makes both content and
    // order visible in one comparison.
    auto depths = [](const DiveCollection& dives) {
        std::vector<float> out;
        for (const auto& d : dives) out.push_back(d->getMaxDepth());
        return out;
    };
    EXPECT_EQ(depths(loadDives(static_cast<int32_t>(red), false, QString())), (std::vector<float>{30, 18, 12}));
    // A filter is a whole SELECT statement, not a bare condition. Of 30, 18 and 12, the range 15
    // to 40 drops only the last.
    const QString byDepth = Settings::instance().defaultFilter() +
                            QStringLiteral("  AND MAX_DEPTH BETWEEN 15 AND 40 ORDER BY [DATETIME] DESC");
    EXPECT_EQ(depths(loadDives(static_cast<int32_t>(red), false, byDepth)), (std::vector<float>{30, 18}));
    // Dates between # signs are month first. The range covers July 3 and 4, and the dives of those
    // days were added without an activity, so theirs is -1. The 30 m dive fails on both counts.
    const QString byDate =
        Settings::instance().defaultFilter() + QStringLiteral(
                                                   "  AND [DATETIME] BETWEEN #07/03/2009 00:00# AND #07/04/2009 23:59# "
                                                   "AND ACTIVITY = -1 ORDER BY [DATETIME] DESC");
    EXPECT_EQ(depths(loadDives(static_cast<int32_t>(red), false, byDate)), (std::vector<float>{18, 12}));
    EXPECT_EQ(depths(loadDives(static_cast<int32_t>(red), false, Settings::instance().currentFilter())),
              (std::vector<float>{30, 18, 12}));
}

TEST(DiveModule, LoadDivesPutsTheLogbookIdInAsBareDigits) {
    // Only the text is built here, so no database is needed. An empty filter gives the plain join
    // of dives and logbooks.
    EXPECT_EQ(loadDivesQuery(1, QString()),
              QStringLiteral("SELECT * FROM DIVE, FILE WHERE FILE.FILE_ID = DIVE.FILE_ID AND DIVE.FILE_ID = 1 "
                             "ORDER BY [DATETIME] DESC"));
    // FILE is added after FROM, and the logbook condition goes in before ORDER BY, since a
    // condition after it would not be valid SQL.
    EXPECT_EQ(loadDivesQuery(12, QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL  AND DECO_FLAG = 0 "
                                                "ORDER BY [DATETIME] DESC")),
              QStringLiteral("SELECT * FROM DIVE, FILE WHERE DIVE_ID IS NOT NULL  AND DECO_FLAG = 0 AND "
                             "FILE.FILE_ID = DIVE.FILE_ID AND DIVE.FILE_ID = 12 ORDER BY [DATETIME] DESC"));
}

TEST(DiveModule, DivesBeforeAreTheTwentyFourHoursCutToTheMinute) {
    LogbookFixture fx;
    configure(dcKavo);
    const auto red = fx.addLogbook(QStringLiteral("Red Sea"), dcKavo);
    const auto other = fx.addLogbook(QStringLiteral("Elba"), dcKavo);
    const auto otherModel = fx.addLogbook(QStringLiteral("Tarsel"), dcTARSEL);
    // Cut to the minute, this start is 10:00, so the window runs from 10:00 the day before to
    // 10:00. The dive's own 10:00:40 lies past the end, which keeps it out of its own list.
    // DIVE_TIME serves as a label for each row.
    const auto self = fx.addDive(red, QStringLiteral("2009-07-03 10:00:40"), QString(), {{"DIVE_TIME", 1}});
    fx.addDive(red, QStringLiteral("2009-07-02 10:00:30"), QString(), {{"DIVE_TIME", 2}});  // in
    fx.addDive(red, QStringLiteral("2009-07-02 10:00:00"), QString(), {{"DIVE_TIME", 3}});  // on the bound: out
    fx.addDive(red, QStringLiteral("2009-07-03 10:00:20"), QString(), {{"DIVE_TIME", 4}});  // same minute: out
    fx.addDive(red, QStringLiteral("2009-07-03 08:00:00"), QString(), {{"DIVE_TIME", 5}});  // in, newest
    // Inside the window, but in another logbook with the same code, so it must not appear.
    fx.addDive(other, QStringLiteral("2009-07-03 09:00:00"), QString(), {{"DIVE_TIME", 6}});
    fx.addDive(otherModel, QStringLiteral("2009-07-03 09:30:00"), QString(), {{"DIVE_TIME", 7}});
    const DivePtr dive = loadDive(static_cast<int32_t>(self), false);
    std::vector<int> times;
    for (const auto& d : loadDivesBefore(*dive, false)) times.push_back(d->getDiveTime());
    EXPECT_EQ(times, (std::vector<int>{5, 2}));
    // The list is newest first, so the previous dive is its first entry.
    EXPECT_EQ(getPreviousDive(*dive, false)->getDiveTime(), 5);

    // A single earlier dive is the previous dive; none gives null.
    fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_TIME = 5"));
    ASSERT_TRUE(getPreviousDive(*dive, false));
    EXPECT_EQ(getPreviousDive(*dive, true)->getDiveTime(), 2);
    fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_TIME = 2"));
    EXPECT_EQ(getPreviousDive(*dive, false), nullptr);
}

TEST(DiveModule, ForbiddenCharacters) {
    for (const char* name : {"Red%Sea", "R&D", "it's", "a*", "%"})
        EXPECT_TRUE(hasForbiddenChars(QString::fromUtf8(name))) << name;
    // The empty name passes too, so this check alone does not ensure that a name was given.
    for (const char* name : {"Red Sea", "", "Ähnlich \"quoted\"", "a-b_c"})
        EXPECT_FALSE(hasForbiddenChars(QString::fromUtf8(name))) << name;
}

TEST(DiveModule, LogbookExistsForTheConfiguredModelIgnoringCase) {
    LogbookFixture fx;
    fx.addLogbook(QStringLiteral("Red Sea"), dcKavo);
    fx.addLogbook(QStringLiteral("Elba"), dcTARSEL);
    configure(dcKavo);
    EXPECT_TRUE(logbookExists(QStringLiteral("red sea")));
    EXPECT_TRUE(logbookExists(QStringLiteral("RED SEA")));
    // This logbook exists, but under the other code, so the configured model does not see it.
    EXPECT_FALSE(logbookExists(QStringLiteral("Elba")));
    // The whole name must match; a beginning is not enough.
    EXPECT_FALSE(logbookExists(QStringLiteral("Red")));
    // The quotes must be matched as part of the name. Read as SQL, the condition would hold for
    // each row and the result would be true.
    EXPECT_FALSE(logbookExists(QStringLiteral("x' OR '1'='1")));
    configure(dcTARSEL);
    EXPECT_TRUE(logbookExists(QStringLiteral("elba")));
}

TEST(DiveModule, NullsAndMissingColumnsReadAsDefaults) {
    LogbookFixture fx;
    configure(dcTARSEL);
    const auto book = fx.addLogbook(QStringLiteral("Elba"), dcTARSEL);
    // Null is written outright, so the column defaults of a new row do not step in.
    QVariantMap nulls;
    for (const char* c : {"DIVE_TIME", "MAX_DEPTH", "MIN_TEMP", "DIVE_MODE", "MIX_NITROX", "PPO2", "START_CNS",
                          "TISSUE_1", "ACTIVITY", "WEATHER", "WETSUIT", "DIVER", "MEMO", "SAMPLE", "TANK_VOLUME"})
        nulls.insert(QString::fromLatin1(c), QVariant());
    const auto id = fx.addDive(book, QStringLiteral("2009-07-03 09:05:40"), QString(), nulls);
    const DivePtr d = loadDive(static_cast<int32_t>(id), true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getDiveTime(), 0);
    EXPECT_FLOAT_EQ(d->getMaxDepth(), 0.0f);
    EXPECT_FALSE(d->hasSamples());
    // A null choice reads as -1, none chosen, while null numbers in the header read as 0.
    EXPECT_EQ(d->diveInfo()->activity(), -1);
    EXPECT_EQ(d->diveInfo()->diver(), QString());

    // A query that lacks columns gives dives with those values at their defaults.
    const DiveCollection few = loadDivesBySql(QStringLiteral("SELECT DIVE_ID, DIVE_TIME FROM DIVE"), true);
    ASSERT_EQ(few.size(), 1u);
    EXPECT_EQ(few[0]->diveID(), id);
    // The code belongs to the logbook, and this query joins no FILE row, so it stays 0.
    EXPECT_EQ(few[0]->diveComputer(), 0);
    EXPECT_EQ(few[0]->getDateTime(), zeroDateTime());
}

TEST(DiveModule, DamagedRowsGiveAClearErrorAndChangeNothing) {
    LogbookFixture fx;
    configure(dcKavo);
    const auto book = fx.addLogbook(QStringLiteral("Elba"), dcKavo);
    // The letters sit in the second group of four digits; the length is that of a full sample.
    const auto letters = fx.addDive(book, QStringLiteral("2009-07-03 09:05:40"), QStringLiteral("0123ABCD00000001"));
    const auto textInNumber = fx.addDive(book, QStringLiteral("2009-07-04 09:05:40"), QString());
    // SQLite keeps text it cannot convert even in a numeric column, so a row can hold a word where
    // a number belongs.
    fx.exec(QStringLiteral("UPDATE DIVE SET DIVE_TIME = 'forty' WHERE DIVE_ID = %1").arg(textInNumber), true);
    const auto badDate = fx.addDive(book, QStringLiteral("2009-07-05 09:05:40"), QString());
    fx.exec(QStringLiteral("UPDATE DIVE SET DATETIME = 'July' WHERE DIVE_ID = %1").arg(badDate), true);
    const auto wrongModel = fx.addLogbook(QStringLiteral("Odd"), 3);
    const auto odd = fx.addDive(wrongModel, QStringLiteral("2009-07-06 09:05:40"), QString());
    const QStringList before = fx.snapshot();

    EXPECT_EQ(errorNumberOf([&] { loadDive(static_cast<int32_t>(letters), false); }), ErrorNumber::TypeMismatch);
    EXPECT_EQ(errorNumberOf([&] { loadDive(static_cast<int32_t>(textInNumber), false); }), ErrorNumber::TypeMismatch);
    EXPECT_EQ(errorNumberOf([&] { loadDive(static_cast<int32_t>(badDate), false); }), ErrorNumber::TypeMismatch);
    // The configured code is valid here. The error comes from the logbook's own code 3, for which
    // no dive can be made.
    EXPECT_EQ(errorNumberOf([&] { loadDive(static_cast<int32_t>(odd), false); }), ErrorNumber::ClassError);
    // One damaged row fails the whole load; the caller gets no partial list.
    EXPECT_EQ(errorNumberOf([&] { loadDives(static_cast<int32_t>(book), true, QString()); }),
              ErrorNumber::TypeMismatch);
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(DiveModule, FreeDiveRowsDecodeEachOnItsOwn) {
    LogbookFixture fx;
    configure(dcTARSEL);
    const auto book = fx.addLogbook(QStringLiteral("Apnea"), dcTARSEL);
    // Five points of four digits stand between the asterisks, followed by two free dives of twelve
    // digits each.
    const QString withProfile = QStringLiteral("*00100020000000300000*005000000004004000000004");
    const QString without = QStringLiteral("012500400060");
    const auto a = fx.addDive(book, QStringLiteral("2009-07-03 09:00:00"), withProfile, {{"DIVE_MODE", 2}});
    const auto b = fx.addDive(book, QStringLiteral("2009-07-03 10:00:00"), without, {{"DIVE_MODE", 2}});
    const auto broken =
        fx.addDive(book, QStringLiteral("2009-07-03 11:00:00"), QStringLiteral("*00100020"), {{"DIVE_MODE", 2}});
    // Newest first puts the broken row at the front, so anything it left behind would show in the
    // two rows decoded after it.
    const DiveCollection all = loadDives(static_cast<int32_t>(book), false, QString());
    ASSERT_EQ(all.size(), 3u);
    // Compares the values sample by sample, counting from 1. Exact comparison of floats works
    // because both dives are decoded from the same text.
    auto same = [](const Dive& x, const Dive& y) {
        if (x.getSamplesCount() != y.getSamplesCount() || x.SAMPLES() != y.SAMPLES()) return false;
        for (int16_t i = 1; i <= x.getSamplesCount(); ++i)
            if (x.getSampleDepth(i) != y.getSampleDepth(i) || x.getSampleVRis(i) != y.getSampleVRis(i) ||
                x.getSampleDecoStop(i) != y.getSampleDecoStop(i) || x.getSampleDeco(i) != y.getSampleDeco(i))
                return false;
        return true;
    };
    EXPECT_TRUE(same(*all[2], *loadDive(static_cast<int32_t>(a), false)));
    EXPECT_TRUE(same(*all[1], *loadDive(static_cast<int32_t>(b), false)));
    // Without a profile the samples come from the free dive: 40 s down and 60 s at the surface
    // make 100 s, and one sample every 4 s gives 25.
    EXPECT_EQ(all[1]->getSamplesCount(), 25);
    // With a profile its five points decide, and the free dives after it add no samples.
    EXPECT_EQ(all[2]->getSamplesCount(), 5);
    // The closing asterisk is missing. The dive still loads, without samples, and does not stop
    // the list above from loading.
    EXPECT_FALSE(loadDive(static_cast<int32_t>(broken), false)->hasSamples());
    // Under a code without free dives the same row is an ordinary dive.
    configure(dcKavo);
    // The twelve digits are shorter than one ordinary sample of 16, so none is decoded.
    EXPECT_EQ(loadDive(static_cast<int32_t>(b), false)->getSamplesCount(), 0);
}

TEST(DiveModule, MissingDatabaseIsAnErrorAndCreatesNoFile) {
    // Used in place of LogbookFixture because no database file may exist in the folder.
    TestEnvironment env;
    Settings::instance().setDataPath(env.folder() + QStringLiteral("/"));
    // SQLite by default creates a missing file when it opens one, which would make a wrong path
    // look like an empty logbook. The error has to come before that.
    EXPECT_EQ(errorNumberOf([] { loadDives(1, false, QString()); }), dbError::FileNotFound);
    EXPECT_EQ(errorNumberOf([] { logbookExists(QStringLiteral("Elba")); }), dbError::FileNotFound);
    EXPECT_FALSE(QFile::exists(env.folder() + QStringLiteral("/dives.mdb")));
}
