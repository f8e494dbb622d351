#include "DownloadTARSEL.h"
#include "DownloadTestSupport.h"
#include "SupportSentence.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/EndRequest.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "texts/Texts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QChar LF = QLatin1Char('\n');

// One scuba dive of 10 samples, then a session of 3 free dives: 79 + 38 cells.
std::vector<int32_t> twoRecords() {
    // The scuba record has 11 header cells, 28 cells of settings and tissues and 10 samples of 4
    // cells, which makes 79. The session has 11 header cells, 12 of settings and 3 dives of 5
    // cells, which makes 38. Tests below rely on these numbers: the second record starts at cell
    // 79 and the array has 117 cells.
    cells::Scuba d;
    for (int i = 0; i < 10; ++i) d.samples.push_back({10 * i, 1, 0, 0});
    cells::Session s;
    s.dives = {{123, 5, 2, 30, 1}, {80, 40, 0, 10, 1}, {95, 0, 1, 0, 2}};
    std::vector<int32_t> out;
    cells::append(out, cells::of(d));
    cells::append(out, cells::of(s));
    return out;
}

class DownloadTarselTest : public ::testing::Test {
protected:
    // The settings and the program folder must be in place before prepareDevice, whose first call
    // already goes into the fake library.
    void SetUp() override {
        env.store("Language", "0");
        env.store("DiveComputer", "32");
        env.store("SerialPort", "7");
        programFolder::setOverride(fakeProgramFolder());
        prepareDevice();
    }
    // A device holding the two records, the free profile owned by the second.
    static void prepareDevice() {
        // The reset also clears the call counts, so a test that prepares the device again inside a
        // loop counts the calls of the current case alone.
        fakeR750::reset();
        std::array<int32_t, 13> history{};
        // The last of the 13 history cells holds the number of the owning record counted from 1,
        // so 2 means the session.
        history[12] = 2;
        fakeR750::setArrays(history, twoRecords(), {40, 41, 42});
    }
    void TearDown() override { programFolder::clearOverride(); }

    // The error box of the download with no error (a refusal of the library).
    static QString refusalBox(int line) {
        // For these refusals the error number is 0 and only the step L changes. The closing
        // sentence is taken from the current settings, so the expected text follows them.
        return QStringLiteral("[TS.DM.DP] Error Detail: ") + LF + "L = '" + QString::number(line) +
               "' - Error n. [0] - " + LF + "DI = '0'" + LF + "DP = '51'" + LF + "I =  '0'" + LF + "AP = '0'" + LF +
               "UP = '0'" + LF + LF + supportSentence::text();
    }

    // The order of the members matters: download is built from host, so host must be declared
    // before it. The download keeps using that same host, which is why a test can still set its
    // answers and callbacks afterwards.
    TestEnvironment env;
    ScriptedMessageService boxes;
    ScriptedDownloadHost host;
    RecordingProgress bar;
    DownloadTARSEL download{host};
};

}  // namespace

TEST_F(DownloadTarselTest, ASuccessfulDownloadFetchesTheArraysAndCountsTheRecords) {
    ASSERT_TRUE(download.downloadProfiles(bar));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(download.getDiveImm(), 2);
    // The sequence fixes the protocol: the status is asked before each getProgress, and both sizes
    // are read before downloadProfile because the arrays must be sized first. stopDownload comes
    // last, after the data has been fetched.
    EXPECT_EQ(
        fakeR750::order(),
        "getVersion getDownloadStatus EsisteSeriale startDownload "
        "getDownloadStatus getProgress getDownloadStatus getProgress getDownloadStatus getProgress getDownloadStatus "
        "DimensioneProfili DimensioneFree downloadProfile stopDownload");
    EXPECT_EQ(fakeR750::lastPort(), 7);
    // The capacities passed are the cells of each array.
    EXPECT_EQ(fakeR750::length(0), 13);
    // 79 scuba cells plus 38 session cells.
    EXPECT_EQ(fakeR750::length(1), 117);
    EXPECT_EQ(fakeR750::length(2), 3);
    EXPECT_EQ(download.profiles(), twoRecords());
    EXPECT_EQ(download.freeSamples(), (std::vector<int32_t>{40, 41, 42}));
    EXPECT_EQ(download.history()[12], 2);
    // The bar shows the library's percentage plus one, on a maximum of 101.
    EXPECT_EQ(bar.max(), 101);
    // Three polls report 33, 66 and 100 percent, and each is shown one higher.
    EXPECT_EQ(bar.values(), (std::vector<int32_t>{34, 67, 101}));
    EXPECT_EQ(host.confirmations, 1);
    EXPECT_FALSE(host.busyNow());
    // The flag reads the opposite way to its name: true means that the download may go on, and
    // Cancel sets it to false.
    EXPECT_TRUE(download.bAbortDownload);
    // R750 blocks on the line inside getProgress: its poll does not wait besides.
    EXPECT_EQ(host.eventPasses, 3);
    EXPECT_TRUE(host.waits.empty());
}

TEST_F(DownloadTarselTest, TheVersionGateRefusesOlderLibraries) {
    fakeR750::setVersion(107);
    EXPECT_FALSE(download.downloadProfiles(bar));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Dll Version Error. Must be 108 or greater."));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
    EXPECT_EQ(boxes.shown()[0].title, getString(1005));
    EXPECT_EQ(fakeR750::calls("getDownloadStatus"), 0);
    EXPECT_TRUE(bar.values().empty());
    EXPECT_FALSE(host.busyNow());

    // 108 is the lowest version accepted. The same download object is used again, so a refusal
    // must leave nothing behind that blocks a second try.
    boxes.clear();
    fakeR750::setVersion(108);
    EXPECT_TRUE(download.downloadProfiles(bar));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DownloadTarselTest, RefusalsOfTheLibraryShowTheErrorBlockWithTheStep) {
    struct Case {
        const char* what;
        void (*arrange)();
        int line;
        int esisteCalls;
        int startCalls;
    };
    // The call counts show how far each case gets: a busy library is refused before the port is
    // checked, a missing port before the start, and a failed start before the first poll.
    const Case cases[] = {
        {"busy", [] { fakeR750::setBusy(1); }, 23, 0, 0},
        {"no port", [] { fakeR750::setEsisteSeriale(0); }, 50, 1, 0},
        {"failed start", [] { fakeR750::setStart(0); }, 57, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prepareDevice();
        c.arrange();
        boxes.clear();
        RecordingProgress fresh;
        DownloadTARSEL d(host);
        EXPECT_FALSE(d.downloadProfiles(fresh));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, refusalBox(c.line));
        EXPECT_EQ(boxes.shown()[0].style, MsgStyle::OkOnly);
        EXPECT_EQ(boxes.shown()[0].title, ApplicationTitle);
        // The single value 1 is the bar being put back by the error path, as no progress was shown
        // before it.
        EXPECT_EQ(fresh.values(), std::vector<int32_t>{1});
        EXPECT_EQ(fakeR750::calls("EsisteSeriale"), c.esisteCalls);
        EXPECT_EQ(fakeR750::calls("startDownload"), c.startCalls);
        EXPECT_EQ(fakeR750::calls("getProgress"), 0);
        EXPECT_FALSE(host.busyNow());
    }
}

TEST_F(DownloadTarselTest, CancelledConfirmationEndsQuietly) {
    // A cancelled confirmation is the user's choice and not an error, so there is no message and
    // the bar is not even reset.
    host.confirmAnswer = false;
    EXPECT_FALSE(download.downloadProfiles(bar));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(fakeR750::calls("EsisteSeriale"), 0);
    EXPECT_TRUE(bar.values().empty());
    // Hourglass, then the normal pointer for good.
    EXPECT_EQ(host.pointer, (std::vector<bool>{true, false}));
}

TEST_F(DownloadTarselTest, CancelDuringThePollStopsTheLibraryAtTheNextPass) {
    // With 50 polls the library is far from finished at pass 2, so only the cancel can end the
    // loop this early.
    fakeR750::setPolls(50);
    host.onEvents = [&](int pass) {
        if (pass == 2) download.bAbortDownload = false;
    };
    EXPECT_FALSE(download.downloadProfiles(bar));
    EXPECT_TRUE(boxes.shown().empty());
    // One more getProgress after the request, then the stop.
    EXPECT_EQ(fakeR750::calls("getProgress"), 3);
    EXPECT_EQ(fakeR750::calls("stopDownload"), 1);
    EXPECT_EQ(fakeR750::calls("downloadProfile"), 0);
    EXPECT_EQ(bar.values().back(), 1);
    EXPECT_FALSE(host.busyNow());
    EXPECT_FALSE(download.bAbortDownload);
}

// The program asked to end: the poll stops as Cancel stops it, at once after
// the pass that let the request through; the Cancel flag is left alone.
TEST_F(DownloadTarselTest, AnEndRequestDuringThePollStopsTheLibraryAsCancelDoes) {
    fakeR750::setPolls(50);
    host.onEvents = [&](int pass) {
        if (pass == 2) endRequest::note();
    };
    const bool downloaded = download.downloadProfiles(bar);
    // The request is held outside the fixture, so it is withdrawn before the checks; left
    // standing, it would end the downloads of later tests too.
    endRequest::forget();
    EXPECT_FALSE(downloaded);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(fakeR750::calls("getProgress"), 3);
    EXPECT_EQ(fakeR750::calls("stopDownload"), 1);
    EXPECT_EQ(fakeR750::calls("downloadProfile"), 0);
    EXPECT_EQ(bar.values().back(), 1);
    EXPECT_FALSE(host.busyNow());
    EXPECT_TRUE(download.bAbortDownload);
}

// A request noted while the connection window shows (its loop then ends with
// no OK pressed) ends the download there: the port is never opened.
TEST_F(DownloadTarselTest, AnEndRequestWhileTheConnectionWindowShowsEndsQuietly) {
    // The scripted host still confirms here, so it is the pending request and not the answer of
    // the window that ends the download before EsisteSeriale.
    endRequest::note();
    const bool downloaded = download.downloadProfiles(bar);
    endRequest::forget();
    EXPECT_FALSE(downloaded);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(host.confirmations, 1);
    EXPECT_EQ(fakeR750::order(), "getVersion getDownloadStatus");
    EXPECT_FALSE(host.busyNow());
}

TEST_F(DownloadTarselTest, CancelWhileTheLibraryFinishesIsNotLookedAt) {
    // With 2 polls the cancel arrives in the last pass. The library then reports that it has
    // finished, and the data is fetched although the flag is already false.
    fakeR750::setPolls(2);
    host.onEvents = [&](int pass) {
        if (pass == 2) download.bAbortDownload = false;
    };
    EXPECT_TRUE(download.downloadProfiles(bar));
    EXPECT_EQ(download.getDiveImm(), 2);
}

TEST_F(DownloadTarselTest, ResultCodesOfTheFetch) {
    struct Case {
        int result;
        int text;  // 0: no message
    };
    // Codes 1 and 2 have a text of their own, while 5 and -1 stand for other codes, which fail
    // without a message. In each case the library must still be stopped once and no dive counted.
    for (const Case c : {Case{1, 3035}, Case{2, 3034}, Case{5, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.result);
        prepareDevice();
        fakeR750::setResult(c.result);
        boxes.clear();
        DownloadTARSEL d(host);
        RecordingProgress fresh;
        EXPECT_FALSE(d.downloadProfiles(fresh));
        EXPECT_EQ(d.getDiveImm(), 0);
        EXPECT_EQ(fakeR750::calls("stopDownload"), 1);
        if (c.text) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, getString(c.text));
            EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
            EXPECT_EQ(boxes.shown()[0].title, getString(1005));
        } else {
            EXPECT_TRUE(boxes.shown().empty());
        }
        // The bar stays where the poll left it.
        EXPECT_EQ(fresh.values().back(), 101);
    }
}

TEST_F(DownloadTarselTest, NoDataIsASyncErrorWithoutAskingForTheArrays) {
    fakeR750::setSizes(0, 0);
    EXPECT_FALSE(download.downloadProfiles(bar));
    EXPECT_EQ(fakeR750::calls("downloadProfile"), 0);
    EXPECT_EQ(fakeR750::calls("stopDownload"), 1);
    ASSERT_EQ(boxes.texts(), QStringList{getString(3044)});
    // Both arrays keep the single cell they start with, since they are not resized when there is
    // nothing to fetch.
    EXPECT_EQ(download.profiles().size(), 1u);
    EXPECT_EQ(download.freeSamples().size(), 1u);
}

TEST_F(DownloadTarselTest, AMissingLibraryIsReportedAtTheVersionStep) {
    QTemporaryDir empty;
    programFolder::setOverride(empty.path());
    EXPECT_FALSE(download.downloadProfiles(bar));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("[TS.DM.DP] Error Detail: ") + LF +
                                                 "L = '6' - Error n. [53] - File not found: libR750.so" + LF));
    EXPECT_EQ(bar.values(), std::vector<int32_t>{1});
    EXPECT_FALSE(host.busyNow());
}

TEST_F(DownloadTarselTest, ADriverOfAnotherFamilyIsAVersionError) {
    // The Kavo driver passes the version gate of 108: its name tells it apart.
    QTemporaryDir folder;
    // The copy carries the file name the download looks for but holds the other driver, so the
    // name reported from inside the library is what gives it away. The refusal comes before the
    // connection window, hence no confirmations.
    ASSERT_TRUE(QFile::copy(fakeProgramFolder() + "libKavo.so", folder.filePath("libR750.so")));
    programFolder::setOverride(folder.path());
    EXPECT_FALSE(download.downloadProfiles(bar));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Dll Version Error. libR750.so is the driver libKavo.so of another dive computer family.");
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
    EXPECT_EQ(boxes.shown()[0].title, getString(1005));
    EXPECT_EQ(host.confirmations, 0);
    EXPECT_FALSE(host.busyNow());
}

TEST_F(DownloadTarselTest, TheWalkFollowsTheRecordFraming) {
    struct Case {
        const char* what;
        std::vector<int32_t> profiles;
        int32_t dives;
    };
    cells::Session brokenType;  // the whole type byte, high bits set: still a session
    brokenType.mode = 0x12;
    // This session takes 11 + 12 + 4 * 5 = 43 cells. Taken for a scuba dive it would be 39 + 4 * 4
    // = 55 cells long, and the walk would miss the start of the next record.
    brokenType.dives.resize(4);
    cells::Scuba empty;
    std::vector<int32_t> highBits = cells::of(brokenType);
    cells::append(highBits, cells::of(empty));
    // One spare cell after the records: the walk stops at the upper bound.
    std::vector<int32_t> spare = twoRecords();
    // The array now has 118 cells and an upper bound of 117. After two records the walk stands at
    // 117, so the spare cell is not read as a third record.
    spare.push_back(0);
    const Case cases[] = {
        {"scuba then session", twoRecords(), 2},
        {"session with a type byte of 0x12", highBits, 2},
        {"one spare cell", spare, 2},
        {"a lone empty scuba dive", cells::of(empty), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakeR750::reset();
        fakeR750::setArrays({}, c.profiles, {0});
        DownloadTARSEL d(host);
        EXPECT_TRUE(d.downloadProfiles(bar));
        EXPECT_EQ(d.getDiveImm(), c.dives);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DownloadTarselTest, ARecordPastTheEndOfTheArrayIsARunTimeError) {
    // The second record's count cell lies beyond the array.
    std::vector<int32_t> cut = twoRecords();
    // The 82 remaining cells give the upper bound 81 shown as UP. The second record starts at 79
    // and its count is 6 cells further on, at 85. DI is 1 because the first record was already
    // counted.
    cut.resize(79 + 3);
    fakeR750::setArrays({}, cut, {0});
    EXPECT_FALSE(download.downloadProfiles(bar));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(
        QStringLiteral("[TS.DM.DP] Error Detail: ") + LF + "L = '140' - Error n. [9] - Subscript out of range" + LF +
        "DI = '1'" + LF + "DP = '79'" + LF + "I =  '0'" + LF + "AP = '0'" + LF + "UP = '81'" + LF + LF))
        << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(bar.values().back(), 1);
}

TEST_F(DownloadTarselTest, TheSupportAddressesAreSettings) {
    env.store(supportSite::MAIL_KEY, "help@example.org");
    env.store(supportSite::WEB_KEY, "https://example.org/help");
    fakeR750::setBusy(1);
    download.downloadProfiles(bar);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(
        "\n\nPlease, report this error at VUMO Support at help@example.org or visit https://example.org/help"));
}

TEST_F(DownloadTarselTest, TheDumpReadsBackIntoTheSameArrays) {
    ASSERT_TRUE(download.downloadProfiles(bar));
    QTemporaryDir dir;
    // The folder is switched only after the download, which needs the fake library from the
    // earlier one. The dump is then written to and read from the temporary folder.
    programFolder::setOverride(dir.path());
    download.saveProfiles();
    QFile dump(dir.filePath("TarselDump.out"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(dump.readAll()).split('\n');
    EXPECT_TRUE(lines[0].startsWith("Tarsel ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(" - Download Debug File - "));
    EXPECT_EQ(lines[1], "- History");
    EXPECT_EQ(lines[15], "- Profile");
    EXPECT_EQ(lines[16 + 117], "- Profile Free");
    EXPECT_EQ(lines[16 + 117 + 4], "END");

    DownloadTARSEL replay(host);
    EXPECT_EQ(replay.loadProfiles(), QVariant(true));
    EXPECT_EQ(replay.history(), download.history());
    EXPECT_EQ(replay.profiles(), download.profiles());
    EXPECT_EQ(replay.freeSamples(), download.freeSamples());
    // Loading fills the arrays but does not walk them, so the count of dives stays 0.
    EXPECT_EQ(replay.getDiveImm(), 0);
    EXPECT_EQ(boxes.texts(), (QStringList{"Lettura file OK", "Lettura file OK"}));
}

TEST_F(DownloadTarselTest, ADamagedDumpChangesNothing) {
    QTemporaryDir dir;
    programFolder::setOverride(dir.path());
    QFile dump(dir.filePath("TarselDump.out"));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    // The file breaks off after 2 of the 13 history cells.
    dump.write("Tarsel\n- History\n1\n2\n");
    dump.close();
    try {
        download.loadProfiles();
        // FAIL returns from the test and does not throw, so a load that succeeds cannot end up in
        // the handler below.
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 62);
    }
    // One zero cell is the state of a new object, so the failed load has left the profiles
    // untouched.
    EXPECT_EQ(download.profiles(), std::vector<int32_t>{0});
}
