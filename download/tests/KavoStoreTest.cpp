// The Kavo and Lorvek stores: records into DIVE rows, family by family, with the
// summary, the refused duplicates and the error path.

#include "DownloadKavo.h"
#include "DownloadLORVEK.h"
#include "DownloadTestSupport.h"
#include "KavoFakeDriver.h"
#include "model/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

namespace {

using namespace fakeKavoDriver;

// Feeds hand-made dive records through a fake driver and a family's download class, then checks
// the DIVE rows, the message boxes and the progress bar. SetUp selects code 1 and resets both
// fakes, and configure() can then switch the code. The code is shared state in Settings and must
// be set before downloadAndStore(), which reads it to choose the fake and the class. The helper
// downloads first and stores second, so a false result can come from either half; the error tests
// therefore also check the box. The test without dives calls storeProfiles() itself, inside its
// own transaction.
class KavoStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.store("Language", "0");
        env.store("DiveComputer", "1");
        programFolder::setOverride(fakeProgramFolder());
        logbook.use();
        fileID = logbook.addLogbook("Elba", 1);
        // Both fakes are cleared because a test may switch family after this point.
        reset(KAVO);
        reset(R350);
    }
    void TearDown() override { programFolder::clearOverride(); }

    void configure(int code) { Settings::instance().setCurrentDiveComputer(code); }

    // Downloads the records through the fake driver of the configured family and
    // stores them inside a transaction as the dialog does.
    bool downloadAndStore(const std::vector<kavoCells::Record>& records) {
        const bool lorvek = Settings::instance().isCurrentDiveComputerAir();
        std::vector<int32_t> cells;
        for (const auto& r : records) kavoCells::append(cells, r);
        // The fake must hold the cells before downloadProfiles() runs; the records lie end to end
        // in one array, in the order given.
        setArrays(lorvek ? R350 : KAVO, {}, cells);
        std::unique_ptr<DiveComputerDownload> d;
        if (lorvek)
            d = std::make_unique<DownloadLORVEK>(host);
        else
            d = std::make_unique<DownloadKavo>(host);
        // The download gets its own progress object, so that bar records nothing but the store.
        RecordingProgress downloadBar;
        if (!d->downloadProfiles(downloadBar)) return false;
        // Boxes from the download are dropped here, so the tests can expect the store's box at
        // index 0.
        boxes.clear();
        return storeInTransaction(*d, fileID, bar);
    }

    // Members are built in this order and destroyed in reverse, so the environment is ready before
    // the logbook and outlives it.
    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    ScriptedDownloadHost host;
    RecordingProgress bar;
    int32_t fileID = 0;
};

TEST_F(KavoStoreTest, CodeOneKeepsElevenTissuesAndLeavesTheRgbmColumns) {
    auto r = kavoCells::record(2, 4);
    r.header[8] = 7;      // autozero: not read for code 1
    r.header[40] = 5000;  // tissue 1: 5000 / 5000 x 33
    // Scaled like tissue 1: 2500 / 5000 x 33 = 16.5.
    r.header[50] = 2500;  // the eleventh tissue
    r.header[39] = 3;
    ASSERT_TRUE(downloadAndStore({r}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, storeSummary(1, 1, 1, 0));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Information);
    EXPECT_EQ(boxes.shown()[0].title, getString(1002));
    const auto rows = logbook.dives(
        "FILE_ID, DATETIME, DIVE_TIME, MAX_DEPTH, MIN_TEMP, MIX_NITROX, TISSUE_1, TISSUE_11, "
        "AUTOZERO, DEEP_STOP_1, DEEP_STOP_2, TANK_PRESSURE, RESERVE100, SAMPLE");
    ASSERT_EQ(rows.size(), 1);
    // The two adjacent literals join into one SAMPLE text: each sample is four fields of four
    // digits, zero-padded, with no separators. Columns that code 1 leaves alone read as null, not
    // as 0.
    EXPECT_EQ(rows[0], (QStringList{QString::number(fileID), "2009-07-14 10:30:00", "2", "18.5", "18", "21", "33",
                                    "16.5", "<null>", "<null>", "<null>", "<null>", "<null>",
                                    "0005000000000000"
                                    "0015000100000000"}));
}

TEST_F(KavoStoreTest, CodeFourWritesTenTissuesDeepStopsAndZeroTankColumns) {
    configure(4);
    auto r = kavoCells::record(1, 4);
    r.header[40] = 5000;
    r.header[39] = 3;
    // For code 4 this cell no longer feeds the eleventh tissue, which is stored as 0. Its low byte
    // becomes DEEP_STOP_2: 778 - 768 = 10.
    r.header[50] = 778;  // 3 x 256 + 10
    r.header[8] = 2;
    r.header[17] = 12;
    r.header[18] = 14;
    r.header[19] = 3;
    r.header[20] = 250;
    r.header[33] = 200;  // a tank cell: not read for code 4
    ASSERT_TRUE(downloadAndStore({r}));
    const auto rows = logbook.dives(
        "TISSUE_1, TISSUE_11, DEEP_STOP_1, DEEP_STOP_2, AUTOZERO, DEPTH_M_PREC, DEPTH_M, DIVE_DAYS, "
        "TSR, TANK_PRESSURE, TANK_VOLUME, RESERVE100, AIRTIME_FLAG");
    ASSERT_EQ(rows.size(), 1);
    // The same 5000 that gave 33 for code 1 gives 100 here, so the tissue scale depends on the
    // code. The tank columns hold 0 where code 1 leaves null.
    EXPECT_EQ(rows[0], (QStringList{"100", "0", "3", "10", "2", "12", "14", "3", "250", "0", "0", "0", "0"}));
}

TEST_F(KavoStoreTest, LorvekRecordsCarryTankDataInTheFifthSampleField) {
    configure(16);
    auto r = kavoCells::record(3, 5);
    r.header[39] = 3;
    r.header[50] = 10;
    // The marker is stored as 0 in TANK_PRESSURE, not as 65535.
    r.header[33] = 65535;  // no working pressure set
    r.header[32] = 12;
    r.header[35] = 200;
    r.header[13] = 1;
    ASSERT_TRUE(downloadAndStore({r}));
    const auto rows = logbook.dives(
        "DEEP_STOP_1, DEEP_STOP_2, TANK_PRESSURE, TANK_VOLUME, START_TANK_PRESSURE, AIRTIME_FLAG, SAMPLE");
    ASSERT_EQ(rows.size(), 1);
    // Five fields make 20 digits a sample; the last four, 0100 to 0102, are the extra field.
    EXPECT_EQ(rows[0], (QStringList{"3", "10", "0", "12", "200", "1",
                                    "00050000000000000100"
                                    "00150001000000000101"
                                    "00250002000000000102"}));
}

TEST_F(KavoStoreTest, HeaderConversions) {
    struct Case {
        int cell;
        int32_t value;
        const char* column;
        const char* stored;
    };
    // The temperature cell is read as a signed byte: 128 - 256 = -128. Years below 30 fall in the
    // 2000s, 30 gives 1930, and a four-digit year is kept. Month 13 of 2009 rolls over to January
    // 2010. Time cells 4, 5 and 6 give 1, 2 and 2, which fits a third of the cell, rounded.
    for (const Case c :
         {Case{7, 127, "MIN_TEMP", "127"}, Case{7, 128, "MIN_TEMP", "-128"}, Case{7, 255, "MIN_TEMP", "-1"},
          Case{5, 4, "DIVE_TIME", "1"}, Case{5, 5, "DIVE_TIME", "2"}, Case{5, 6, "DIVE_TIME", "2"},
          Case{0, 29, "DATETIME", "2029-07-14 10:30:00"}, Case{0, 30, "DATETIME", "1930-07-14 10:30:00"},
          Case{0, 2001, "DATETIME", "2001-07-14 10:30:00"}, Case{1, 13, "DATETIME", "2010-01-14 10:30:00"}}) {
        // Several cases share one start time, so a row left from the previous case would make the
        // next a duplicate.
        logbook.rows("DELETE FROM DIVE");
        auto r = kavoCells::record(0, 4);
        r.header[static_cast<size_t>(c.cell)] = c.value;
        ASSERT_TRUE(downloadAndStore({r})) << c.cell << " " << c.value;
        EXPECT_EQ(logbook.dives(c.column).value(0).value(0), QString::fromLatin1(c.stored)) << c.cell << " " << c.value;
    }
    // Day 0 of March is the last day of February.
    logbook.rows("DELETE FROM DIVE");
    auto r = kavoCells::record(0, 4);
    r.header[1] = 3;
    // 2009 is not a leap year, hence the 28th.
    r.header[2] = 0;
    ASSERT_TRUE(downloadAndStore({r}));
    EXPECT_EQ(logbook.dives("DATETIME").value(0).value(0), "2009-02-28 10:30:00");
}

TEST_F(KavoStoreTest, DuplicatesAreCountedAndDivesWithoutSamplesHaveAnEmptyText) {
    auto a = kavoCells::record(2, 4, 0);
    auto b = kavoCells::record(3, 4, 0);  // the same start as a
    auto c = kavoCells::record(0, 4, 5);
    ASSERT_TRUE(downloadAndStore({a, b, c}));
    // Three records came in; a and c are stored and b is refused, without ending the store.
    EXPECT_EQ(boxes.shown()[0].text, storeSummary(3, 2, 2, 1));
    const auto rows = logbook.dives("SAMPLE");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][0], "");
    // The end value fits two steps a record plus one: 2 x 3 + 1 = 7, and 1 when there are no
    // records.
    EXPECT_EQ(bar.max(), 7);
    EXPECT_EQ(bar.value(), 7);
}

TEST_F(KavoStoreTest, AnInvalidTimeEndsTheStoreAndWritesNothing) {
    auto good = kavoCells::record(1, 4, 0);
    auto bad = kavoCells::record(1, 4, 1);
    // Hour 24 is an error, unlike month 13 or day 0, which roll over to a neighbouring date.
    bad.header[3] = 24;
    EXPECT_FALSE(downloadAndStore({good, bad}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "[DM.SP]: line '2' - Error n. [5] - Invalid procedure call or argument");
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
    EXPECT_EQ(boxes.shown()[0].title, getString(1005));
    // The good record came first, yet it must not survive the failure of the second.
    EXPECT_EQ(logbook.count("DIVE"), 0);
}

TEST_F(KavoStoreTest, TheLorvekErrorBoxHasNoLine) {
    configure(8);
    auto bad = kavoCells::record(1, 5);
    bad.header[4] = 60;
    EXPECT_FALSE(downloadAndStore({bad}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "[DM.SP]:  Error n. [5] - Invalid procedure call or argument");
}

TEST_F(KavoStoreTest, ANegativeSampleValueIsNeverWrittenIntoTheText) {
    auto r = kavoCells::record(1, 4);
    // SAMPLE is fixed-width digits without separators, so a minus sign would break the layout.
    r.samples[0][1] = -3;
    EXPECT_FALSE(downloadAndStore({r}));
    EXPECT_EQ(logbook.count("DIVE"), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("[DM.SP]: line '32' - Error n. [6]"))
        << boxes.shown()[0].text.toStdString();
}

TEST_F(KavoStoreTest, NoDivesStillGivesTheSummary) {
    ScriptedDownloadHost h;
    DownloadKavo d(h);
    Workspace& ws = Workspace::defaultWorkspace();
    ws.beginTrans();
    Database db = ws.openDatabase(Settings::instance().databaseName());
    int16_t n = 0;
    // Nothing was downloaded into d, so the store runs over an empty set and must still succeed.
    EXPECT_TRUE(d.storeProfiles(db, fileID, n, bar));
    ws.commitTrans();
    EXPECT_EQ(bar.log, (std::vector<std::pair<char, int32_t>>{{'X', 1}, {'N', 1}, {'V', 1}}));
    EXPECT_TRUE(boxes.shown().empty());  // the caller shows it once it has committed
    EXPECT_EQ(d.storeSummary().text(), storeSummary(0, 0, 0, 0));
}

}  // namespace

// The file is capped at its present page count, so the long profile cannot get the new pages it
// needs: 1000 samples x 4 fields x 4 digits is 16000 characters, or 20000 with five fields.
TEST_F(KavoStoreTest, ARowRefusedForAnotherReasonThanItsStartEndsTheStore) {
    // A full disk: SQLite's own limit on the program's connection. The dives are
    // not in the logbook, so none may be counted as "already in the Logbook".
    struct Case {
        int code;
        const char* box;
    };
    for (const Case c : {Case{1, "[DM.SP]: line '36' - Error n. ["}, Case{8, "[DM.SP]:  Error n. ["}}) {
        SCOPED_TRACE(c.code);
        configure(c.code);
        Database limit = Workspace::defaultWorkspace().openDatabase(logbook.path());
        const QString pages = limit.openRecordset(QStringLiteral("PRAGMA page_count")).field(0).toText();
        limit.openRecordset(QStringLiteral("PRAGMA max_page_count = ") + pages);
        // The record width must match the family that the code selects.
        const int cells = c.code == 8 ? 5 : 4;
        auto small = kavoCells::record(2, cells);
        auto large = kavoCells::record(1000, cells);
        // A different day from the small dive, so the refusal cannot be a duplicate start.
        large.header[2] = 15;
        EXPECT_FALSE(downloadAndStore({small, large}));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(c.box)) << boxes.shown()[0].text.toStdString();
        EXPECT_TRUE(boxes.shown()[0].text.contains("full")) << boxes.shown()[0].text.toStdString();
        // The cap is lifted before the next round, which stores into the same logbook.
        limit.openRecordset(QStringLiteral("PRAGMA max_page_count = 1000000"));
        limit.close();
        // The small dive is gone too, so the next code starts with an empty table.
        EXPECT_EQ(logbook.count("DIVE"), 0);
    }
}
