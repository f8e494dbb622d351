/*
 * Builds device records cell by cell, passes them through the fake R750 library and checks the
 * DIVE rows, message boxes and bar steps that DownloadTARSEL leaves behind. Unless a test drives
 * DownloadTARSEL itself, it calls downloadAndStore, which loads the fake arrays, downloads,
 * empties the box list and stores in a transaction, so the boxes seen afterwards belong to the
 * store alone. The logbook lives for a whole test, so a second call meets the rows of the first:
 * the duplicate test relies on that, while a test that reuses dates for a fresh case deletes the
 * rows in between.
 */
#include "DownloadTARSEL.h"
#include "DownloadTestSupport.h"
#include "model/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

namespace {

// The values are picked so that each conversion shows in the stored row: year 9 becomes 2009, a
// depth of 185 tenths becomes 18.5, and the temperature cell 250 is read as a signed byte, 250 -
// 256 = -6. The last settings cell, 0x35, is split into two columns, low half 5 and high half 3.
cells::Scuba fullScuba() {
    cells::Scuba d;
    d.mode = 1;
    d.year = 9;
    d.month = 7;
    d.day = 14;
    d.hour = 10;
    d.minute = 30;
    d.maxDepth = 185;
    d.minTemp = 250;
    d.autozero = 3;
    d.water = 1;
    // Cells 11 to 28.
    d.settings = {12, 2, 1, 1, 1, 1, 0, 1, 0, 1, 32, 14, 5, 17, 50, 11, 16, 0x35};
    d.tissues = {7845, 10000, 8000, 8100, 8200, 8300, 8400, 8500, 8600, 8700};
    // Each sample becomes four groups of four digits, so {123, 2, 1, 1} is stored as
    // 0123000200010001, and five samples give 80 characters.
    d.samples = {{100, 1, 0, 0}, {123, 2, 1, 1}, {2047, 3, 0, 1}, {0, 0, 0, 0}, {55, 1, 1, 0}};
    return d;
}

// The day is a parameter so that several sessions can sit in one download under different dates;
// two with the same content and date could be taken for one dive already held.
cells::Session fullSession(int day) {
    cells::Session s;
    s.day = day;
    s.maxDepth = 123;
    s.minTemp = 20;
    s.autozero = 4;
    s.water = 0;
    // Cells 11 to 22.
    s.settings = {2, 30, 1, 1, 0, 1, 300, 1, 1, 5, 1, 250};
    // In each dive the seconds come before the minutes, twice over. {123, 5, 2, 30, 1} has depth
    // 123, then 2 * 60 + 5 = 125 seconds, then 1 * 60 + 30 = 90 seconds, and is stored as
    // 012301250090.
    s.dives = {{123, 5, 2, 30, 1}, {80, 40, 0, 10, 1}};
    return s;
}

// Every test gets its own settings, logbook, message boxes and host, so no rows or boxes carry
// over from one test to the next.
class TarselStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.store("Language", "0");
        env.store("DiveComputer", "32");
        programFolder::setOverride(fakeProgramFolder());
        logbook.use();
        fileID = logbook.addLogbook("Red Sea", 32);
        fakeR750::reset();
    }
    // The override is set through a namespace function and not held by the fixture, so it has to
    // be cleared here or it would still be in force for whatever runs next.
    void TearDown() override { programFolder::clearOverride(); }

    // Downloads `profiles` through the fake library and stores them inside a
    // transaction as the dialog does: committed after success, rolled back otherwise.
    bool downloadAndStore(const std::vector<int32_t>& profiles, std::vector<int32_t> freeSamples = {0},
                          int32_t freeOwner = 0) {
        std::array<int32_t, 13> history{};
        // The last of the 13 history cells names the record that owns the free profile, counted
        // from 1; 0 means that no record does.
        history[12] = freeOwner;
        fakeR750::setArrays(history, profiles, freeSamples);
        DownloadTARSEL d(host);
        RecordingProgress downloadBar;
        if (!d.downloadProfiles(downloadBar)) return false;
        // Drops whatever the download showed, so that callers can compare the complete box list
        // with what the store produced.
        boxes.clear();
        return storeInTransaction(d, fileID, bar);
    }

    // Members are built in this order and destroyed in reverse, so the environment exists before
    // the logbook and outlives it.
    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    ScriptedDownloadHost host;
    RecordingProgress bar;
    int32_t fileID = 0;
};

}  // namespace

TEST_F(TarselStoreTest, AScubaRecordFillsEveryColumn) {
    ASSERT_TRUE(downloadAndStore(cells::of(fullScuba())));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, storeSummary(1, 1, 1, 0));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Information);
    EXPECT_EQ(boxes.shown()[0].title, getString(1002));

    const auto rows = logbook.dives(
        "FILE_ID, DIVE_MODE, DATETIME, DIVE_TIME, MAX_DEPTH, MIN_TEMP, WATER_MODE, AUTOZERO, VRIS_FLAG, ALTITUDE_FLAG, "
        "TSR, ASCENT_MODE, BUZZER_FLAG, STOP_MODE, ASCENT_FLAG, DECO_STOP_FLAG, VIOLATION_STOP_FLAG, DECO_FLAG, "
        "MIX_NITROX, DEPTH_M_PREC, DEPTH_M, DIVE_DAYS, DEEP_STOP_1, DEEP_STOP_2, AIRTIME_FLAG, VOLUME_MEASURE, "
        "RESERVE100_FLAG, TANK_VOLUME, TANK_PRESSURE, START_TANK_PRESSURE, STOP_TANK_PRESSURE, RESERVE50, RESERVE100, "
        "TANK_USE, TISSUE_11, IS_SIMUL, SAMPLE");
    ASSERT_EQ(rows.size(), 1);
    // Five samples at three to the minute give 1.67, stored as a DIVE_TIME of 2. The run of zeros
    // before the sample text covers the columns that a session fills and a scuba dive leaves at 0,
    // followed by TISSUE_11 and IS_SIMUL.
    EXPECT_EQ(rows[0], (QStringList{QString::number(fileID),
                                    "1",
                                    "2009-07-14 10:30:00",
                                    "2",
                                    "18.5",
                                    "-6",
                                    "1",
                                    "3",
                                    "12",
                                    "2",
                                    "1",
                                    "1",
                                    "1",
                                    "1",
                                    "0",
                                    "1",
                                    "0",
                                    "1",
                                    "32",
                                    "50",
                                    "11",
                                    "16",
                                    "5",
                                    "3",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0100000100000000"
                                    "0123000200010001"
                                    "2047000300000001"
                                    "0000000000000000"
                                    "0055000100010000"}));
    // Single-precision columns, compared as the floats they hold.
    Database db = Workspace::defaultWorkspace().openDatabase(logbook.path());
    Recordset rs = db.openRecordset("SELECT * FROM DIVE");
    EXPECT_FLOAT_EQ(rs.field("PPO2").toSingle(), 1.4f);
    EXPECT_FLOAT_EQ(rs.field("START_CNS").toSingle(), 5.0f);
    EXPECT_FLOAT_EQ(rs.field("MAX_CNS").toSingle(), 17.0f);
    // A tissue cell is stored as a percentage of 7845.28: 7845 gives just under 100, and 10000
    // gives 127.46518.
    EXPECT_FLOAT_EQ(rs.field("TISSUE_1").toSingle(), 99.99643f);
    EXPECT_FLOAT_EQ(rs.field("TISSUE_2").toSingle(), 127.46518f);
    // The quotient is narrowed to single precision before it is multiplied by 100, so the expected
    // value goes through the same kind of rounding as a float column; it comes to about 110.89.
    EXPECT_FLOAT_EQ(rs.field("TISSUE_10").toSingle(), static_cast<float>(static_cast<float>(8700 / 7845.28) * 100.0f));
    EXPECT_EQ(rs.field("ACTIVITY").toInt16(), -1);
}

// The quotient is rounded to the nearest whole number, not cut off: 1 sample gives 0.33 and so 0,
// 2 give 0.67 and so 1, 4 give 1.33 and so 1, 5 give 1.67 and so 2.
TEST_F(TarselStoreTest, DiveTimeIsSamplesDividedByThree) {
    std::vector<int32_t> profiles;
    const int counts[] = {0, 1, 2, 4, 5};
    for (int i = 0; i < 5; ++i) {
        cells::Scuba d;
        d.minute = i;
        d.samples.assign(static_cast<size_t>(counts[i]), {10, 0, 0, 0});
        cells::append(profiles, cells::of(d));
    }
    ASSERT_TRUE(downloadAndStore(profiles));
    // All five dives are stored, but the second figure is 4: the dive without samples is left out
    // of it.
    EXPECT_EQ(boxes.texts(), QStringList{storeSummary(5, 4, 5, 0)});
    const auto rows = logbook.dives("DIVE_TIME, length(SAMPLE)");
    EXPECT_EQ(rows, (QList<QStringList>{{"0", "0"}, {"0", "16"}, {"1", "32"}, {"1", "64"}, {"2", "80"}}));
}

// Sessions reuse the DIVE columns with their own meaning. Settings cells that hold minutes and
// seconds are joined into seconds: 2 and 30 give 150, 1 and 0 give 60, 1 and 5 give 65.
TEST_F(TarselStoreTest, SessionsKeepTheirValuesInTheSessionColumns) {
    std::vector<int32_t> profiles;
    cells::Scuba scuba;
    scuba.samples = {{10, 0, 0, 0}};
    cells::append(profiles, cells::of(scuba));
    cells::append(profiles, cells::of(fullSession(15)));
    cells::append(profiles, cells::of(fullSession(16)));
    // The free profile belongs to the second record.
    ASSERT_TRUE(downloadAndStore(profiles, {40, 41, 42}, 2));
    EXPECT_EQ(boxes.texts(), QStringList{storeSummary(3, 1, 3, 0)});
    const auto rows = logbook.dives(
        "DIVE_MODE, DATETIME, DIVE_TIME, MAX_DEPTH, MIN_TEMP, WATER_MODE, AUTOZERO, AIRTIME_FLAG, VOLUME_MEASURE, "
        "RESERVE100_FLAG, TANK_VOLUME, TANK_PRESSURE, START_TANK_PRESSURE, STOP_TANK_PRESSURE, RESERVE50, RESERVE100, "
        "DEPTH_M_PREC, DEPTH_M, DIVE_DAYS, DEEP_STOP_1, DEEP_STOP_2, TANK_USE, TSR, MIX_NITROX, PPO2, TISSUE_1, "
        "SAMPLE");
    ASSERT_EQ(rows.size(), 3);
    // MAX_DEPTH holds the single-precision 12.3.
    const QStringList session{"2",  "2009-07-15 11:00:00",
                              "2",  "12.3000001907349",
                              "20", "0",
                              "4",  "150",
                              "1",  "60",
                              "1",  "300",
                              "1",  "65",
                              "1",  "250",
                              "0",  "0",
                              "0",  "0",
                              "0",  "0",
                              "0",  "0",
                              "0",  "0"};
    // The free profile goes in front of the dives, four digits per value between two asterisks, so
    // 40, 41, 42 reads *004000410042*.
    EXPECT_EQ(rows[1], session + QStringList{"*004000410042*"
                                             "012301250090"
                                             "008000400070"});
    // The two sessions differ only in their day, so the third row must match the second except for
    // its date and the missing free profile.
    QStringList third = session;
    third[1] = "2009-07-16 11:00:00";
    EXPECT_EQ(rows[2], third + QStringList{"012301250090"
                                           "008000400070"});
}

TEST_F(TarselStoreTest, TheFreeProfileGoesToTheNamedSessionOnly) {
    struct Case {
        int32_t owner;
        QStringList starred;  // per row: "*" when its text carries the profile
    };
    // Owner 0 names nobody, 1 names the scuba dive, which takes no free profile, 3 names the
    // second session, and 9 lies beyond the three records. Only owner 3 puts an asterisk in a row.
    for (const Case& c :
         {Case{0, {"", "", ""}}, Case{1, {"", "", ""}}, Case{3, {"", "", "*"}}, Case{9, {"", "", ""}}}) {
        SCOPED_TRACE(c.owner);
        // Each pass stores the same three dates. Without the delete they would count as already
        // held, and the texts of the previous pass would be read again.
        logbook.rows("DELETE FROM DIVE");
        std::vector<int32_t> profiles;
        cells::append(profiles, cells::of(cells::Scuba{}));
        cells::append(profiles, cells::of(fullSession(15)));
        cells::append(profiles, cells::of(fullSession(16)));
        ASSERT_TRUE(downloadAndStore(profiles, {7}, c.owner));
        QStringList starred;
        for (const auto& r : logbook.dives("SAMPLE")) starred << (r[0].startsWith('*') ? "*" : "");
        EXPECT_EQ(starred, c.starred);
    }
}

TEST_F(TarselStoreTest, DivesTheLogbookHoldsAreCountedAndTheRestStored) {
    std::vector<int32_t> first;
    cells::append(first, cells::of(fullScuba()));
    cells::append(first, cells::of(fullSession(15)));
    // These two rows are committed, and the next download meets them as dives the logbook already
    // holds.
    ASSERT_TRUE(downloadAndStore(first));
    // The device now also holds a newer dive, listed first.
    cells::Scuba newer;
    newer.day = 20;
    std::vector<int32_t> second;
    cells::append(second, cells::of(newer));
    cells::append(second, first);
    ASSERT_TRUE(downloadAndStore(second));
    // Three records were read, one has samples, one is new and two were already held. The held
    // ones come after the new one, so meeting a known dive must not be what decides the fate of
    // the others.
    EXPECT_EQ(boxes.texts(), QStringList{storeSummary(3, 1, 1, 2)});
    EXPECT_EQ(logbook.count("DIVE"), 3);
    // Everything again: nothing new.
    ASSERT_TRUE(downloadAndStore(second));
    EXPECT_EQ(boxes.texts(), QStringList{storeSummary(3, 1, 0, 3)});
    EXPECT_EQ(logbook.count("DIVE"), 3);
}

TEST_F(TarselStoreTest, TheBarRunsOverReadingAndWriting) {
    std::vector<int32_t> profiles;
    cells::append(profiles, cells::of(fullScuba()));
    cells::append(profiles, cells::of(fullSession(15)));
    cells::append(profiles, cells::of(cells::Scuba{}));
    ASSERT_TRUE(downloadAndStore(profiles));
    // The top is 7 for three records: one step to start, three for reading and three for writing,
    // 1 + 3 + 3. The download has a bar of its own, so its steps do not appear in this log.
    EXPECT_EQ(bar.log, (std::vector<std::pair<char, int32_t>>{
                           {'X', 7}, {'N', 1}, {'V', 1}, {'V', 2}, {'V', 3}, {'V', 4}, {'V', 5}, {'V', 6}, {'V', 7}}));
    // Window messages get through after every record read and every row written.
    EXPECT_GE(host.eventPasses, 6);
}

// A fault gives one critical box and a false result, and the rollback takes back the rows written
// before it. The first two cases fail while records are read, the third while the second row is
// built.
TEST_F(TarselStoreTest, AFaultEndsTheStoreWithItsErrorBoxAndKeepsNothing) {
    struct Case {
        const char* what;
        std::vector<int32_t> profiles;
        QString box;
    };
    cells::Scuba lateHour;
    lateHour.hour = 24;
    cells::Session longDive = fullSession(15);
    // The time goes into a field of four digits, which holds 9999 at most; 166 * 60 + 40 = 10000
    // is the first value that no longer fits.
    longDive.dives.push_back({100, 40, 166, 0, 0});  // 166 min 40 s: 10000 seconds
    cells::Scuba wideCell;
    wideCell.settings[0] = 40000;  // ascent rate beyond 16 bits
    std::vector<int32_t> writtenFirst;
    cells::append(writtenFirst, cells::of(fullScuba()));
    cells::append(writtenFirst, cells::of(longDive));
    const Case cases[] = {
        {"hour 24", cells::of(lateHour), "[TS.DM.SP]: line '2' - Error n. [5] - Invalid procedure call or argument"},
        {"a cell beyond 16 bits", cells::of(wideCell), "[TS.DM.SP]: line '2' - Error n. [6] - Overflow"},
        {"a time of five digits, after a row was written", writtenFirst,
         "[TS.DM.SP]: line '32' - Error n. [6] - Overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        EXPECT_FALSE(downloadAndStore(c.profiles));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, c.box);
        EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
        EXPECT_EQ(boxes.shown()[0].title, getString(1005));
        // For the third case this proves the rollback, since the scuba dive had been written by
        // then. It also leaves the logbook empty for the next pass.
        EXPECT_EQ(logbook.count("DIVE"), 0);
    }
}

TEST_F(TarselStoreTest, ACountBeyondTheRecordsIsASubscriptError) {
    fakeR750::setArrays({}, cells::of(fullScuba()), {0});
    DownloadTARSEL d(host);
    RecordingProgress downloadBar;
    ASSERT_TRUE(d.downloadProfiles(downloadBar));
    boxes.clear();
    // One more than the single record downloaded, so the read of the second record runs past the
    // end.
    int16_t n = 2;
    Database db = Workspace::defaultWorkspace().openDatabase(logbook.path());
    EXPECT_FALSE(d.storeProfiles(db, fileID, n, bar));
    EXPECT_EQ(boxes.texts(), QStringList{"[TS.DM.SP]: line '2' - Error n. [9] - Subscript out of range"});
    // storeProfiles closes the database it was handed when it fails, which is why the next call
    // below needs a newly opened one.
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(logbook.count("DIVE"), 0);

    // No records at all: an empty summary.
    boxes.clear();
    n = 0;
    db = Workspace::defaultWorkspace().openDatabase(logbook.path());
    EXPECT_TRUE(d.storeProfiles(db, fileID, n, bar));
    EXPECT_TRUE(boxes.texts().isEmpty());  // the caller shows the summary once it has committed
    EXPECT_EQ(d.storeSummary().text(), storeSummary(0, 0, 0, 0));
}

TEST_F(TarselStoreTest, RecordsFramedAsTheLibraryFramedThem) {
    // A session whose type byte has high bits set, followed by a scuba dive.
    cells::Session odd = fullSession(15);
    // The type is taken without its high bits, so 0x12 is a session, type 2. Were it framed
    // wrongly, the scuba dive behind it would start at the wrong cell, so the second row checks
    // the framing as well.
    odd.mode = 0x12;
    std::vector<int32_t> profiles = cells::of(odd);
    cells::append(profiles, cells::of(fullScuba()));
    ASSERT_TRUE(downloadAndStore(profiles));
    EXPECT_EQ(logbook.dives("DIVE_MODE, DIVE_TIME"), (QList<QStringList>{{"2", "2"}, {"1", "2"}}));

    // The Brevan holds sessions only, whatever the type byte says.
    logbook.rows("DELETE FROM DIVE");
    // The settings are written before logbook.use() is called, in the same order as in SetUp.
    env.store("DiveComputer", "128");
    env.store("Language", "0");
    logbook.use();
    cells::Session zero = fullSession(17);
    // On the other model a type byte of 0 would not be a session; here the row must still come out
    // with DIVE_MODE 2 and the session's text.
    zero.mode = 0;
    ASSERT_TRUE(downloadAndStore(cells::of(zero)));
    EXPECT_EQ(logbook.dives("DIVE_MODE, DIVE_TIME, SAMPLE"),
              (QList<QStringList>{{"2", "2", "012301250090008000400070"}}));
}
