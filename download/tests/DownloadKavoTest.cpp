// DownloadKavo and DownloadLORVEK against the fake drivers: the calling order,
// the version gates, the busy and start refusals, the download results, the
// record walks and the Kavo dump.

#include "model/ProgramVersion.h"
#include "DownloadKavo.h"
#include "DownloadLORVEK.h"
#include "DownloadTestSupport.h"
#include "KavoFakeDriver.h"
#include "SupportSentence.h"
#include "model/Settings.h"
#include "platform/EndRequest.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "texts/Texts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// QString::split cuts the dump text at this character, and the expected error texts are joined
// with it.
const QChar LF = QLatin1Char('\n');
using namespace fakeKavoDriver;

// Two records of 10 and 20 samples, then the end of the list.
std::vector<int32_t> twoRecords(int cellsPerSample) {
    // The driver's cell width must match the class under test: DownloadKavo walks 4 cells a
    // sample, DownloadLORVEK 5. With the wrong width the walk would look for the second record in
    // the wrong place.
    std::vector<int32_t> out;
    kavoCells::append(out, kavoCells::record(10, cellsPerSample, 0));
    kavoCells::append(out, kavoCells::record(20, cellsPerSample, 1));
    return out;
}

class KavoDownloadTest : public ::testing::Test {
protected:
    // The settings and the folder override must stand before a download starts, because they
    // decide the model, the port and where the driver library is looked for. The values 5 to 11
    // are distinct, so a test can tell which history cells were copied.
    void SetUp() override {
        env.store("Language", "0");
        env.store("DiveComputer", "1");
        env.store("SerialPort", "3");
        programFolder::setOverride(fakeProgramFolder());
        reset(KAVO);
        setArrays(KAVO, {5, 6, 7, 8, 9, 10, 11}, twoRecords(4));
    }
    // The override belongs to the process, not to this object, so it would carry over into the
    // next test if it were left set.
    void TearDown() override { programFolder::clearOverride(); }

    TestEnvironment env;
    ScriptedMessageService boxes;
    ScriptedDownloadHost host;
    RecordingProgress bar;
    // Declared after host because members are built in order of declaration: the host exists
    // before the download takes it and is destroyed after it.
    DownloadKavo download{host};
};

TEST_F(KavoDownloadTest, ASuccessfulDownloadFetchesAndCountsTheRecords) {
    ASSERT_TRUE(download.downloadProfiles(bar));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(download.getDiveImm(), 2);
    // The first getDownloadStatus is the busy check before the start. After the start each poll
    // pass asks for the status and then the progress; three passes run, and the fourth status ends
    // the loop without another getProgress. The profile is fetched last.
    EXPECT_EQ(order(KAVO),
              "getVersion getDownloadStatus startDownload getDownloadStatus getProgress getDownloadStatus getProgress "
              "getDownloadStatus getProgress getDownloadStatus downloadProfile");
    EXPECT_EQ(lastPort(KAVO), 3);
    // The driver is told 4 history cells although history() has 7, which is why the arrays set
    // with seven values come back with three zeros.
    EXPECT_EQ(length(KAVO, 0), 4);
    EXPECT_EQ(length(KAVO, 1), 30000);
    // Only four history cells are written; the rest stay 0.
    EXPECT_EQ(download.history(), (std::array<int32_t, 7>{5, 6, 7, 8, 0, 0, 0}));
    // One cell more than the 30000 passed to the driver, so index 30000 is still inside the
    // vector.
    EXPECT_EQ(download.profiles().size(), 30001u);
    EXPECT_EQ(bar.max(), 101);
    // One value for each getProgress call in the order above; the last one reaches the maximum of
    // 101.
    EXPECT_EQ(bar.values(), (std::vector<int32_t>{34, 67, 101}));
    EXPECT_EQ(host.confirmations, 1);
    EXPECT_FALSE(host.busyNow());
    EXPECT_EQ(host.eventPasses, 3);
    // Each pass of the poll waits instead of asking the driver again at once.
    EXPECT_EQ(host.waits, (std::vector<int>{10, 10, 10}));
}

// The pairs 103/104 and 199/200 sit on either side of a gate, so moving a limit by one breaks a
// case. Model 2 passes with 150 while model 4 is refused with the same version, which shows that
// the limit depends on the model code.
TEST_F(KavoDownloadTest, VersionGatesByModel) {
    struct Case {
        int code;
        int32_t version;
        const char* refusal;  // nullptr: the download goes on
    };
    for (const Case c : {Case{1, 103, "Dll Version Error. Must be 104 or greater."}, Case{1, 104, nullptr},
                         Case{2, 150, nullptr}, Case{4, 150, "Dll Version Error. Must be 200 or greater."},
                         Case{64, 199, "Dll Version Error. Must be 200 or greater."}, Case{64, 200, nullptr}}) {
        Settings::instance().setCurrentDiveComputer(c.code);
        reset(KAVO);
        setVersion(KAVO, c.version);
        boxes.clear();
        // A new host, bar and download for each case, so that a busy state or bar value from one
        // case cannot satisfy the checks of the next.
        ScriptedDownloadHost h;
        RecordingProgress b;
        DownloadKavo d{h};
        const bool ok = d.downloadProfiles(b);
        EXPECT_EQ(ok, c.refusal == nullptr) << c.code << " " << c.version;
        if (c.refusal) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, QString::fromLatin1(c.refusal));
            EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
            EXPECT_EQ(boxes.shown()[0].title, getString(1005));
            // The version is the first thing asked; a refusal there comes before the busy check,
            // the connection dialog and the start.
            EXPECT_EQ(order(KAVO), "getVersion");
            EXPECT_TRUE(b.values().empty()) << "the bar is left alone";
            EXPECT_FALSE(h.busyNow());
        }
    }
}

// The order matters to the user: a port already in use is reported without first asking for the
// device to be connected. Unlike a version refusal, this one sets the bar to 1.
TEST_F(KavoDownloadTest, ABusyDriverIsRefusedBeforeTheConnectionDialog) {
    setBusy(KAVO, -1);
    EXPECT_FALSE(download.downloadProfiles(bar));
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The 3 is the port stored in SetUp and the -1 is the driver's status passed on unchanged.
    EXPECT_EQ(boxes.shown()[0].text, "Serial port 3 already open. Value = -1");
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::OkOnly);
    EXPECT_EQ(host.confirmations, 0);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_FALSE(host.busyNow());
}

TEST_F(KavoDownloadTest, AFailedStartNamesThePortAndTheValue) {
    // A return of 0 from startDownload counts as failure, and the same value is put at the end of
    // the text.
    setStart(KAVO, 0);
    EXPECT_FALSE(download.downloadProfiles(bar));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Error opening serial port 3. Value = : 0");
    EXPECT_EQ(bar.value(), 1);
}

// The dialog comes after the version and busy checks but before startDownload, so cancelling
// leaves the driver unstarted. The bar receives no value here, in contrast to the busy refusal.
TEST_F(KavoDownloadTest, CancelInTheConnectionDialogEndsQuietly) {
    host.confirmAnswer = false;
    EXPECT_FALSE(download.downloadProfiles(bar));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(bar.values().empty());
    EXPECT_FALSE(host.busyNow());
    EXPECT_EQ(order(KAVO), "getVersion getDownloadStatus");
}

// The poll runs to its end in these cases and the failure comes from the final fetch. Results 1
// and 2 have a text of their own; 5 and 3 fail without a box, so the return value is the one sign
// of failure the caller gets.
TEST_F(KavoDownloadTest, DownloadResults) {
    struct Case {
        int32_t result;
        int text;  // 0: no box
    };
    for (const Case c : {Case{1, 3035}, Case{2, 3034}, Case{5, 0}, Case{3, 0}}) {
        reset(KAVO);
        setResult(KAVO, c.result);
        boxes.clear();
        ScriptedDownloadHost h;
        RecordingProgress b;
        DownloadKavo d{h};
        EXPECT_FALSE(d.downloadProfiles(b)) << c.result;
        EXPECT_EQ(d.getDiveImm(), 0);
        if (c.text == 0) {
            EXPECT_TRUE(boxes.shown().empty()) << c.result;
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, getString(c.text));
            EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
            EXPECT_EQ(boxes.shown()[0].title, getString(1005));
        }
        // A failure after the poll does not put the bar back to 1 as a failed start does.
        EXPECT_EQ(b.value(), 101) << "the bar stays where the poll left it";
    }
}

TEST_F(KavoDownloadTest, WalkEdges) {
    // An empty memory (all zeros): no dive, whichever family.
    setArrays(KAVO, {}, {});
    // An empty memory is a successful download with a count of 0, not an error.
    ASSERT_TRUE(download.downloadProfiles(bar));
    EXPECT_EQ(download.getDiveImm(), 0);
    setArrays(R350, {}, {});
    DownloadLORVEK lorvek{host};
    ASSERT_TRUE(lorvek.downloadProfiles(bar));
    EXPECT_EQ(lorvek.getDiveImm(), 0);

    // A record whose successor would start beyond cell 30000 is not counted.
    std::vector<int32_t> far;
    kavoCells::append(far, kavoCells::record(10, 4));
    // The samples take 10 * 4 = 40 and 7480 * 4 = 29920 cells, 29960 together. That leaves 40 of
    // the 30000 cells for what else the two records hold, which is too little, so the walk passes
    // the end on the second one.
    auto big = kavoCells::record(7480, 4);
    kavoCells::append(far, big);
    reset(KAVO);
    setArrays(KAVO, {}, far);
    DownloadKavo second{host};
    ASSERT_TRUE(second.downloadProfiles(bar));
    // Kavo drops the record that runs too far and still reports success with the first one,
    // without a box. DownloadLORVEK treats the same situation as a failed download.
    EXPECT_EQ(second.getDiveImm(), 1);
    EXPECT_TRUE(boxes.shown().empty());
}

// An empty folder takes the place of the one with the fake drivers, so loading the library fails
// before a driver function can be called.
TEST_F(KavoDownloadTest, AMissingLibraryShowsTheErrorBlock) {
    QTemporaryDir empty;
    // The closing slash is added because QTemporaryDir::path() returns the folder without one.
    programFolder::setOverride(empty.path() + QLatin1Char('/'));
    EXPECT_FALSE(download.downloadProfiles(bar));
    ASSERT_EQ(boxes.shown().size(), 1u);
    const QString text = boxes.shown()[0].text;
    // Only the start and the end of the text are compared; the message that follows error number
    // 53 is left open. The line feeds belong to the expected layout.
    EXPECT_TRUE(text.startsWith(QStringLiteral("[K.DM.DP] Error Detail: ") + LF + "L = '3' - Error n. [53] - "))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(LF + QStringLiteral("DI = '0'") + LF + "DP = '51'" + LF + "I =  '0'" + LF + "AP = '0'" +
                              LF + "UP = '30000'" + LF + LF + supportSentence::text()))
        << text.toStdString();
    EXPECT_EQ(bar.value(), 1);
    EXPECT_FALSE(host.busyNow());
}

// The same override decides where the driver is found and where the dump is written. It is
// therefore switched to the temporary folder after the download and before saveProfiles.
TEST_F(KavoDownloadTest, TheDumpWritesBothArrays) {
    ASSERT_TRUE(download.downloadProfiles(bar));
    QTemporaryDir dir;
    programFolder::setOverride(dir.path() + QLatin1Char('/'));
    download.saveProfiles();
    QFile f(dir.filePath(DownloadKavo::DUMP_FILE));
    // Text mode turns CR LF into LF while reading, so the split gives the same lines for either
    // line ending.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(LF);
    // In order: title, dashes, history heading, 7 history cells, dashes, profile heading, 30001
    // profile cells, END, dashes and the empty piece after the last line feed, 30016 in all. The
    // fixed indexes below depend on this layout.
    ASSERT_EQ(lines.size(), 1 + 1 + 1 + 7 + 1 + 1 + 30001 + 1 + 1 + 1);  // the text ends with a line feed
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("VUMO ") + programVersion::kProgramVersion + " - Download Debug File - "));
    EXPECT_EQ(lines[1], QString(46, QLatin1Char('-')));
    EXPECT_EQ(lines[2], "- History");
    EXPECT_EQ(lines[3], "5");
    EXPECT_EQ(lines[9], "0");
    EXPECT_EQ(lines[10], QString(46, QLatin1Char('-')));
    EXPECT_EQ(lines[11], "- Profile");
    EXPECT_EQ(lines[12], "9");
    EXPECT_EQ(lines[12 + 30001], "END");
    EXPECT_EQ(lines[13 + 30001], QString(46, QLatin1Char('-')));
    // Loading gives an invalid value even right after a dump was written, so the dump cannot be
    // read back through this class.
    EXPECT_FALSE(download.loadProfiles().isValid());
}

class LorvekDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.store("Language", "0");
        env.store("DiveComputer", "16");
        env.store("SerialPort", "5");
        programFolder::setOverride(fakeProgramFolder());
        reset(R350);
        // Version 1 is below both limits of the Kavo class, 104 and 200, so each successful
        // download in this fixture shows that no such gate applies here.
        setVersion(R350, 1);  // not tested
        setArrays(R350, {1, 2, 3, 4, 5, 6, 7}, twoRecords(5));
    }
    void TearDown() override { programFolder::clearOverride(); }

    static QString fixedBox() {
        return QStringLiteral(
            "Error accessing serial port or downloading. Retry the previous operation. If the "
            "problem persists reinstall the VUMO program.");
    }
    // Also checks the state that must follow a refusal: bar at 1 and host released. The ASSERT
    // returns from this helper alone, so a calling test goes on with its own checks after it
    // fails.
    void expectFixedBox() {
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, fixedBox());
        EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
        EXPECT_EQ(boxes.shown()[0].title, getString(1005));
        EXPECT_EQ(bar.value(), 1);
        EXPECT_FALSE(host.busyNow());
    }

    TestEnvironment env;
    ScriptedMessageService boxes;
    ScriptedDownloadHost host;
    RecordingProgress bar;
    DownloadLORVEK download{host};
};

// The counterpart of the Kavo success test: the driver is told 7 history cells instead of 4, so
// the seven values arrive without zeros at the end.
TEST_F(LorvekDownloadTest, FiveCellsASampleAndAllSevenHistoryCells) {
    ASSERT_TRUE(download.downloadProfiles(bar));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(download.sampleCells(), 5);
    EXPECT_EQ(download.getDiveImm(), 2);
    EXPECT_EQ(length(R350, 0), 7);
    EXPECT_EQ(length(R350, 1), 30000);
    EXPECT_EQ(download.history(), (std::array<int32_t, 7>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(lastPort(R350), 5);
    EXPECT_EQ(host.waits, (std::vector<int>{10, 10, 10}));
    // Saving does nothing, loading gives an empty value.
    download.saveProfiles();
    EXPECT_FALSE(download.loadProfiles().isValid());
}

// Busy is found before the connection dialog, as with Kavo, but neither the port nor the value -1
// appears in the text.
TEST_F(LorvekDownloadTest, EveryRefusalShowsTheOneFixedBox) {
    setBusy(R350, -1);
    EXPECT_FALSE(download.downloadProfiles(bar));
    expectFixedBox();
    EXPECT_EQ(host.confirmations, 0);
}

TEST_F(LorvekDownloadTest, AFailedStartShowsTheFixedBox) {
    setStart(R350, 0);
    EXPECT_FALSE(download.downloadProfiles(bar));
    expectFixedBox();
}

TEST_F(LorvekDownloadTest, ARecordOutOfReachFailsTheDownload) {
    std::vector<int32_t> far;
    kavoCells::append(far, kavoCells::record(10, 5));
    // The samples take 10 * 5 = 50 and 5980 * 5 = 29900 cells, 29950 together, and the remaining
    // 50 do not hold the rest of the two records. Here the whole download fails, although the
    // first record alone would fit.
    kavoCells::append(far, kavoCells::record(5980, 5));
    setArrays(R350, {}, far);
    EXPECT_FALSE(download.downloadProfiles(bar));
    expectFixedBox();
}

TEST_F(LorvekDownloadTest, AMissingLibraryShowsTheFixedBox) {
    QTemporaryDir empty;
    programFolder::setOverride(empty.path() + QLatin1Char('/'));
    EXPECT_FALSE(download.downloadProfiles(bar));
    expectFixedBox();
}

// A result from the driver keeps its own text, the same 3035 that Kavo shows for 1, and is not
// replaced by the fixed box.
TEST_F(LorvekDownloadTest, ResultsOneAndTwoShowTheirTexts) {
    setResult(R350, 1);
    EXPECT_FALSE(download.downloadProfiles(bar));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, getString(3035));
}

}  // namespace

namespace {
// Both Kavo-family drivers: the same waits, through their own classes.
struct FamilyCase {
    const char* family;
    // Names the fake driver for the control functions such as reset and calls, so it must belong
    // to the class that make builds.
    QString file;
    const char* code;
    // The download works with the host it is given, so the host must outlive the returned object;
    // the tests below declare it first.
    std::function<std::unique_ptr<DiveComputerDownload>(DownloadHost&)> make;
};

std::vector<FamilyCase> families() {
    return {{"Kavo", KAVO, "1", [](DownloadHost& h) { return std::make_unique<DownloadKavo>(h); }},
            {"Lorvek", R350, "16", [](DownloadHost& h) { return std::make_unique<DownloadLORVEK>(h); }}};
}
}  // namespace

// The program asked to end: the poll stops after the pass that let the request
// through, nothing is fetched, no box is shown, the bar goes back to 1.
TEST(KavoFamilyEndRequest, ThePollStopsWithoutFetchingAndWithoutABox) {
    for (const FamilyCase& c : families()) {
        SCOPED_TRACE(c.family);
        TestEnvironment env;
        env.store("Language", "0");
        env.store("DiveComputer", c.code);
        programFolder::setOverride(fakeProgramFolder());
        reset(c.file);
        // 300 is above the highest limit, 200, so the version check cannot end the download before
        // the part under test.
        setVersion(c.file, 300);
        // With 50 polls the driver would keep the loop going far beyond pass 2, so an end after
        // two passes can come only from the request.
        setPolls(c.file, 50);
        setArrays(c.file, {1, 2, 3, 4, 5, 6, 7}, twoRecords(c.file == KAVO ? 4 : 5));
        ScriptedMessageService boxes;
        ScriptedDownloadHost host;
        RecordingProgress bar;
        // The request is noted from inside the event pass, the way a real one arrives while the
        // poll lets events through. The pass under way is completed, hence the count of 2 below.
        host.onEvents = [](int pass) {
            if (pass == 2) endRequest::note();
        };
        const auto download = c.make(host);
        const bool downloaded = download->downloadProfiles(bar);
        // The request is shared state. It is taken back before the checks, since left standing it
        // would also end the next family's download.
        endRequest::forget();
        EXPECT_FALSE(downloaded);
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(host.eventPasses, 2);
        EXPECT_EQ(calls(c.file, "downloadProfile"), 0);
        EXPECT_EQ(bar.value(), 1);
        EXPECT_FALSE(host.busyNow());
        programFolder::clearOverride();
    }
}

// A request noted while the connection window shows ends the download there:
// the driver is never started.
TEST(KavoFamilyEndRequest, TheConnectionWindowEndedByTheRequestStartsNothing) {
    for (const FamilyCase& c : families()) {
        SCOPED_TRACE(c.family);
        TestEnvironment env;
        env.store("Language", "0");
        env.store("DiveComputer", c.code);
        programFolder::setOverride(fakeProgramFolder());
        reset(c.file);
        setVersion(c.file, 300);
        ScriptedMessageService boxes;
        ScriptedDownloadHost host;
        RecordingProgress bar;
        const auto download = c.make(host);
        // Noted before the call, so it already stands when the connection window is reached. The
        // single confirmation below shows that the checks before the window still ran.
        endRequest::note();
        const bool downloaded = download->downloadProfiles(bar);
        endRequest::forget();
        EXPECT_FALSE(downloaded);
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(host.confirmations, 1);
        EXPECT_EQ(calls(c.file, "startDownload"), 0);
        EXPECT_FALSE(host.busyNow());
        programFolder::clearOverride();
    }
}
