// The whole download road over a pseudo-terminal: the simulated dive computer
// serves a memory image, the real libR750.so reads it, the dialog (offscreen)
// creates a logbook and downloads, and the DIVE rows are checked column by
// column against the records the image was built from.

#include "DownloadCommand.h"
#include "DownloadTestSupport.h"
#include "frmDownLoad.h"
#include "frmDownloadConfirmDialog.h"
#include "gui/controls/xpButton.h"
#include "image_builder.h"
#include "model/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "simulator.h"
#include "texts/Texts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <variant>
#include <gtest/gtest.h>

using namespace tarselsim;

namespace {

// The number also appears in the variable name VUMO_COM7, which device() and TearDown spell out;
// change them together.
constexpr int PORT = 7;

// What the image holds, newest record first (the order the rows are written in).
struct Expected {
    std::vector<std::variant<ScubaDive, FreeSession>> records;
    // Counted from the newest record, so 1 is records[0]; 0 matches no record.
    int freeOwner = 0;  // 1-based record that takes the free profile
    std::vector<uint16_t> freeProfile;
    bool brevan = false;
};

ScubaSample sample(uint16_t depth, uint8_t rate, bool stop, bool deco) {
    ScubaSample s;
    s.depth = depth;
    s.rate = rate;
    s.stop = stop;
    s.deco = deco;
    return s;
}

// The day is mixed into autozero, water and the tissues, so two dives with different days cannot
// be swapped unnoticed. temp is a raw byte: 250 stands for -6, as scubaRow decodes it.
ScubaDive scuba(uint8_t type, uint8_t day, uint8_t hour, uint8_t minute, uint16_t maxDepth, uint8_t temp, int samples) {
    ScubaDive d;
    d.type = type;
    d.year = 9;
    d.month = 7;
    d.day = day;
    d.hour = hour;
    d.minute = minute;
    d.maxDepth = maxDepth;
    d.minTemp = temp;
    d.autozero = static_cast<uint16_t>(1000 + day);
    d.water = day % 2;
    // The ten bytes go to ten neighbouring columns in this order. The last one follows the dive
    // type, so the two kinds of dive differ there as well.
    const uint8_t settings[10] = {12, 1, 2, 1, 1, 1, 0, 1, 0, static_cast<uint8_t>(type == 1 ? 1 : 0)};
    std::copy(settings, settings + 10, d.settings);
    d.o2 = type == 1 ? 32 : 21;
    d.ppo2 = 14;
    d.cnsStart = 3;
    d.cnsMax = 17;
    d.o2Deco = 50;
    d.avgDepth = 92;
    d.ppo2Deco = 16;
    // Two values in one byte: the low half, 5, is expected in DEEP_STOP_1 and the high half, 3, in
    // DEEP_STOP_2.
    d.deepStops = 0x35;
    for (int i = 0; i < 10; ++i) d.tissues[i] = static_cast<uint16_t>(7845 + 300 * i + day);
    // The depth climbs and falls in steps of 20: with 30 samples it goes from 0 to 280 at s = 14,
    // 300 at s = 15, and down to 20. Rate, stop and deco repeat with periods 4, 7 and 11, so a
    // shift by a few samples shows up in the text. The peak is independent of maxDepth, which is a
    // field of its own.
    for (int s = 0; s < samples; ++s)
        d.samples.push_back(sample(static_cast<uint16_t>(s < samples / 2 ? 20 * s : 20 * (samples - s)),
                                   static_cast<uint8_t>(s % 4), s % 7 == 3, s % 11 == 5));
    return d;
}

// The times are kept as minutes and seconds because the record holds them so; sessionRow turns
// them into seconds.
FreeSession session(uint8_t day, uint8_t hour, int dives) {
    FreeSession f;
    f.year = 9;
    f.month = 8;
    f.day = day;
    f.hour = hour;
    f.minute = 5;
    f.maxDepth = 182;
    f.minTemp = 24;
    f.autozero = 990;
    f.water = 0;
    f.diveTimeMaxMin = 2;
    f.diveTimeMaxSec = 30;
    f.surfAlarm = 1;
    f.surfAlarmMin = 1;
    f.surfAlarmSec = 15;
    f.maxDepthAlarm = 1;
    f.maxDepthAlarmValue = 200;
    f.diveTimeAlarm = 1;
    f.diveTimeAlarmMin = 1;
    f.diveTimeAlarmSec = 5;
    f.depthAlarm = 1;
    f.depthAlarmValue = 150;
    // Depth and two of the times grow with k (100, 117, 134 and so on), so a lost or reordered
    // dive changes the row.
    for (int k = 0; k < dives; ++k)
        f.dives.push_back(
            {static_cast<uint16_t>(100 + 17 * k), static_cast<uint8_t>(10 + k), 1, 45, static_cast<uint8_t>(2 + k)});
    return f;
}

// The records go in from the back of the list, so records[0] is added last. freeOwner is passed on
// unchanged because it counts from the newest record, not in the order of adding.
Image buildImage(const Expected& e) {
    ImageBuilder b(17, e.brevan);
    // Written oldest first: the reverse of the arrays' order.
    for (auto it = e.records.rbegin(); it != e.records.rend(); ++it) {
        if (std::holds_alternative<ScubaDive>(*it))
            b.addScuba(std::get<ScubaDive>(*it));
        else
            b.addFree(std::get<FreeSession>(*it));
    }
    b.setFreeArea(e.freeProfile);
    b.setFreeOwner(static_cast<uint8_t>(e.freeOwner));
    return b.image();
}

// Alternates sessions and scuba dives, so the reader has to switch between the two record kinds.
// One dive has type 1 and a temperature below zero, the other type 0, which covers both branches
// of scubaRow for gas and temperature.
Expected mirel() {
    Expected e;
    e.records = {session(16, 16, 4), scuba(1, 15, 9, 12, 412, 250, 45), session(14, 15, 3),
                 scuba(0, 14, 10, 30, 185, 18, 30)};
    e.freeOwner = 1;
    // Rises by 9 to 180 at i = 20 and falls back to 9 at i = 39.
    for (int i = 0; i < 40; ++i) e.freeProfile.push_back(static_cast<uint16_t>(i < 20 ? 9 * i : 9 * (40 - i)));
    return e;
}

// Sessions alone. The free profile belongs to the second record here, so a reader that simply gave
// it to the newest session would fail.
Expected brevan() {
    Expected e;
    e.brevan = true;
    e.records = {session(20, 10, 5), session(19, 11, 2), session(18, 12, 3)};
    e.freeOwner = 2;
    for (int i = 0; i < 30; ++i) e.freeProfile.push_back(static_cast<uint16_t>(5 * i));
    return e;
}

// Pads to at least four digits, so 60 becomes "0060". A value above 9999 would take five and shift
// what follows it in the SAMPLE text.
QString four(int v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); }
// Three decimals to match printf('%.3f') in kColumns; real numbers are thus compared as text with
// the same rounding on both sides.
QString real(double v) { return QString::number(v, 'f', 3); }
QString num(int v) { return QString::number(v); }

// The order is shared with scubaRow and sessionRow, which fill the same 50 places by position. A
// column added or moved here must be added or moved in both.
const QString kColumns = QStringLiteral(
    "FILE_ID, DIVE_MODE, DATETIME, DIVE_TIME, printf('%.3f', MAX_DEPTH), MIN_TEMP, WATER_MODE, AUTOZERO, VRIS_FLAG, "
    "ALTITUDE_FLAG, TSR, ASCENT_MODE, BUZZER_FLAG, STOP_MODE, ASCENT_FLAG, DECO_STOP_FLAG, VIOLATION_STOP_FLAG, "
    "DECO_FLAG, MIX_NITROX, printf('%.3f', PPO2), printf('%.3f', START_CNS), printf('%.3f', MAX_CNS), DEPTH_M_PREC, "
    "DEPTH_M, DIVE_DAYS, DEEP_STOP_1, DEEP_STOP_2, printf('%.3f', TISSUE_1), printf('%.3f', TISSUE_2), "
    "printf('%.3f', TISSUE_3), printf('%.3f', TISSUE_4), printf('%.3f', TISSUE_5), printf('%.3f', TISSUE_6), "
    "printf('%.3f', TISSUE_7), printf('%.3f', TISSUE_8), printf('%.3f', TISSUE_9), printf('%.3f', TISSUE_10), "
    "AIRTIME_FLAG, VOLUME_MEASURE, RESERVE100_FLAG, TANK_VOLUME, TANK_PRESSURE, START_TANK_PRESSURE, "
    "STOP_TANK_PRESSURE, RESERVE50, RESERVE100, TANK_USE, SAMPLE, IS_SIMUL, ACTIVITY");

// Record times have no seconds, so the text ends in ":00"; 2009, 7, 15, 9, 12 gives "2009-07-15
// 09:12:00".
QString dateText(int year, int month, int day, int hour, int minute) {
    return QStringLiteral("%1-%2-%3 %4:%5:00")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

// DIVE_TIME is a third of the number of samples, rounded: 45 samples give 15, 30 give 10.
// Temperatures from 128 up are negative bytes, so 250 becomes 250 - 256 = -6.
QStringList scubaRow(const ScubaDive& d, int fileID) {
    QStringList r{num(fileID),
                  num(d.type),
                  dateText(2000 + d.year, d.month, d.day, d.hour, d.minute),
                  num(static_cast<int>(std::lround(d.samples.size() / 3.0))),
                  real(d.maxDepth / 10.0),
                  num(d.minTemp >= 128 ? d.minTemp - 256 : d.minTemp),
                  num(d.water),
                  num(d.autozero)};
    // Header bytes 0 to 9: rate, altitude, personal factor (TSR), ascent mode, buzzer, stop, the four reports.
    r << num(d.settings[0]) << num(d.settings[1]) << num(d.settings[2]) << num(d.settings[3]) << num(d.settings[4])
      << num(d.settings[5]) << num(d.settings[6]) << num(d.settings[7]) << num(d.settings[8]) << num(d.settings[9]);
    // Oxygen counts for type 1 only; other dives are expected with 21. DEPTH_M_PREC, DEPTH_M and
    // DIVE_DAYS carry o2Deco, avgDepth and ppo2Deco here, whatever their names suggest. A ppo2 of
    // 14 reads "1.400".
    r << num(d.type == 1 ? d.o2 : 21) << real(d.ppo2 / 10.0) << real(d.cnsStart) << real(d.cnsMax) << num(d.o2Deco)
      << num(d.avgDepth) << num(d.ppo2Deco) << num(d.deepStops & 15) << num(d.deepStops >> 4);
    // The casts fix where the value is rounded to single precision; working in double throughout
    // could change the last printed decimal. For t = 7860 the result is "100.188".
    for (uint16_t t : d.tissues) r << real(static_cast<float>(static_cast<float>(t / 7845.28) * 100.0f));
    // The ten columns from AIRTIME_FLAG to TANK_USE, which a session fills with its alarms.
    for (int i = 0; i < 10; ++i) r << "0";
    QString text;
    // Sixteen characters a sample: sample 3 has depth 60, rate 3, stop set and deco clear, which
    // gives "0060000300010000".
    for (const ScubaSample& s : d.samples) text += four(s.depth) + four(s.rate) + four(s.stop) + four(s.deco);
    r << text << "0"
      << "-1";
    return r;
}

// profile is null unless this session owns the free profile. In a session row DIVE_MODE is 2 and
// DIVE_TIME holds the number of dives, not a duration.
QStringList sessionRow(const FreeSession& f, int fileID, const std::vector<uint16_t>* profile) {
    QStringList r{num(fileID),
                  "2",
                  dateText(2000 + f.year, f.month, f.day, f.hour, f.minute),
                  num(static_cast<int>(f.dives.size())),
                  real(f.maxDepth / 10.0),
                  num(f.minTemp),
                  num(f.water),
                  num(f.autozero)};
    // The flags, MIX_NITROX, PPO2, CNS and tissues are not written and read their
    // defaults; TSR (among the flags here) is written 0.
    for (int i = 0; i < 10; ++i) r << "0";
    r << "0";  // MIX_NITROX
    r << real(0) << real(0) << real(0);
    r << "0"
      << "0"
      << "0"
      << "0"
      << "0";  // DEPTH_M_PREC, DEPTH_M, DIVE_DAYS, deep stops
    for (int i = 0; i < 10; ++i) r << real(0);
    // The tank columns hold the session's limits and alarms, with times in seconds: 2 min 30 s
    // gives 150, 1 min 15 s gives 75 and 1 min 5 s gives 65. The closing "0" is TANK_USE.
    r << num(60 * f.diveTimeMaxMin + f.diveTimeMaxSec) << num(f.surfAlarm) << num(60 * f.surfAlarmMin + f.surfAlarmSec)
      << num(f.maxDepthAlarm) << num(f.maxDepthAlarmValue) << num(f.diveTimeAlarm)
      << num(60 * f.diveTimeAlarmMin + f.diveTimeAlarmSec) << num(f.depthAlarm) << num(f.depthAlarmValue) << "0";
    QString text;
    // The profile comes before the dives and is enclosed in asterisks, which mark where its
    // four-digit points end and the twelve characters of each dive begin. Without a profile the
    // asterisks are absent too.
    if (profile) {
        text += '*';
        for (uint16_t p : *profile) text += four(p);
        text += '*';
    }
    for (const FreeDive& d : f.dives)
        text += four(d.depth) + four(60 * d.diveMin + d.diveSec) + four(60 * d.surfMin + d.surfSec);
    r << text << "0"
      << "-1";
    return r;
}

QList<QStringList> expectedRows(const Expected& e, int fileID) {
    QList<QStringList> rows;
    for (size_t i = 0; i < e.records.size(); ++i) {
        if (std::holds_alternative<ScubaDive>(e.records[i])) {
            rows << scubaRow(std::get<ScubaDive>(e.records[i]), fileID);
        } else {
            // i starts at 0 and freeOwner at 1, hence the added 1.
            const bool owner = static_cast<int>(i) + 1 == e.freeOwner;
            rows << sessionRow(std::get<FreeSession>(e.records[i]), fileID, owner ? &e.freeProfile : nullptr);
        }
    }
    return rows;
}

class DownloadRoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The library writes R750.log into the working folder when it loads.
        static QTemporaryDir work;
        // The folder object is static, so the working folder still exists after this function
        // returns and through the remaining tests.
        QDir::setCurrent(work.path());
    }

    void SetUp() override {
        env.store("Language", "0");
        env.store("SerialPort", QString::number(PORT));
        useModel(32);
        programFolder::setOverride(QStringLiteral(VUMO_PROGRAM_DIR));
        // Answers yes for each button, so that simulated clicks do not depend on where the mouse
        // pointer is.
        xpButton::setCursorProbe([](const xpButton*) { return true; });
        // Stands in for the user at the connection dialog, which would otherwise wait for an
        // answer; it also counts how often that happened.
        confirm = std::make_unique<AutoConfirm>();
    }
    // The probe, the folder override and the environment variable belong to the process and would
    // reach the next test if left set.
    void TearDown() override {
        confirm.reset();
        xpButton::setCursorProbe(nullptr);
        programFolder::clearOverride();
        unsetenv("VUMO_COM7");
    }

    // SetUp calls this with 32 and downloadTwice again with its own model. The settings are stored
    // before the logbook is put into use.
    void useModel(int code) {
        env.store("DiveComputer", QString::number(code));
        env.store("Language", "0");
        logbook.use();
    }

    // A simulator on a fresh pseudo-terminal, serving `image`, on port 7.
    Simulator& device(SimOptions opt) {
        // Earlier simulators stay alive until the fixture goes; a new one just takes over port 7
        // through the variable. The vector holds pointers, so a returned reference stays valid
        // when it grows.
        sims.push_back(std::make_unique<Simulator>(std::move(opt)));
        // The terminal has to be open before its path can be published below. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(sims.back()->open());
        sims.back()->start();
        setenv("VUMO_COM7", sims.back()->devicePath().c_str(), 1);
        return *sims.back();
    }
    Simulator& device(const Image& image) {
        SimOptions opt;
        opt.image = image;
        return device(std::move(opt));
    }

    // Runs the main window's download command; `script` drives the dialog once it shows.
    bool command(std::function<void(frmDownLoad&)> script) {
        DownloadCommandHooks hooks;
        hooks.loadTreeView = [this](int32_t code, const QString& key) {
            ++treeRebuilds;
            treeCode = code;
            treeKey = key;
        };
        // The hook runs before the dialog is shown, so the script is put on a zero timer and
        // starts once events are processed. With the dialog as context, Qt drops the call if the
        // dialog is destroyed first.
        hooks.beforeShow = [script](frmDownLoad& dialog) {
            QTimer::singleShot(0, &dialog, [&dialog, script] { script(dialog); });
        };
        return runDownloadCommand(nullptr, hooks);
    }

    static void click(xpButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QString summary(int total, int withProfile, int logged, int already) {
        return storeSummary(total, withProfile, logged, already);
    }
    QList<QStringList> snapshot() const { return logbook.snapshot(); }

    // Creates "Maldives" and downloads into it, then downloads the same image again.
    void downloadTwice(const Expected& e, int code) {
        useModel(code);
        const Image image = buildImage(e);
        int scuba = 0;
        // A bool adds 0 or 1, so this counts the scuba dives. The summary expects that number as
        // the dives with a profile; the session that owns the free profile is not included.
        for (const auto& r : e.records) scuba += std::holds_alternative<ScubaDive>(r);
        const int total = static_cast<int>(e.records.size());

        device(image);
        // Replies are queued before the command because the boxes open while it is still running:
        // the name for NEW, then Yes for the question that follows OK.
        boxes.queueInput("Maldives");
        boxes.queueAnswer(MsgResult::Yes);
        const bool ok = command([this](frmDownLoad& d) {
            d.toolButton("NEW")->trigger();
            click(d.btnOk());
        });
        // Without a stored download the later comparisons mean nothing. The ASSERT leaves
        // downloadTwice, which is the whole body of the tests that call it.
        ASSERT_TRUE(ok);
        EXPECT_EQ(confirm->confirmations(), 1);
        EXPECT_EQ(treeRebuilds, 1);
        EXPECT_EQ(treeCode, code);
        EXPECT_EQ(treeKey, QString());
        ASSERT_FALSE(boxes.texts().isEmpty());
        EXPECT_EQ(boxes.texts().last(), summary(total, scuba, total, 0));
        const int fileID = logbook.fileIDOf("Maldives");
        ASSERT_GT(fileID, 0);
        // DIVE_ID follows the order of writing, so the rows line up with records, newest first.
        const auto rows = logbook.rows("SELECT " + kColumns + " FROM DIVE ORDER BY DIVE_ID");
        const auto expected = expectedRows(e, fileID);
        // Equal sizes are required first, since the loop indexes both lists by the same i.
        ASSERT_EQ(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;

        // The same memory again: nothing new, every dive already in the logbook.
        device(image);
        // Drops the boxes of the first run, so that last() below can only find the summary of the
        // second.
        boxes.clear();
        boxes.queueAnswer(MsgResult::Yes);
        const bool again = command([](frmDownLoad& d) {
            selectLogbook(d, "Maldives");
            click(d.btnOk());
        });
        EXPECT_TRUE(again);
        // For the mirel image this is 4 records, 2 with a profile, 0 stored and 4 already there.
        EXPECT_EQ(boxes.texts().last(), summary(total, scuba, 0, total));
        EXPECT_EQ(logbook.rows("SELECT " + kColumns + " FROM DIVE ORDER BY DIVE_ID"), rows);
    }

    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    std::vector<std::unique_ptr<Simulator>> sims;
    std::unique_ptr<AutoConfirm> confirm;
    int treeRebuilds = 0;
    int32_t treeCode = 0;
    // Starts as a text the command does not pass, so finding it empty later proves that the hook
    // ran with an empty key.
    QString treeKey = QStringLiteral("unset");
};

}  // namespace

TEST_F(DownloadRoadTest, MirelScubaDivesAndSessions) { downloadTwice(mirel(), 32); }

TEST_F(DownloadRoadTest, BrevanSessions) { downloadTwice(brevan(), 128); }

// Each fault leaves the logbook exactly as it was and the dialog usable: its
// buttons work again, and the closing Cancel rolls back what it had pending.
TEST_F(DownloadRoadTest, FaultsLeaveTheLogbookAsItWas) {
    // A logbook with dives in it already.
    logbook.addLogbook("Red Sea", 32);
    device(buildImage(mirel()));
    boxes.queueAnswer(MsgResult::Yes);
    ASSERT_TRUE(command([](frmDownLoad& d) {
        selectLogbook(d, "Red Sea");
        click(d.btnOk());
    }));
    // Taken after a successful download, so the comparison covers stored dives as well as the
    // logbook entry.
    const auto before = snapshot();

    QTemporaryDir noLibrary;
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // Runs inside the dialog after the failed attempt, so that the folder is valid again
        // before the dialog closes.
        std::function<void()> restore;
        QString box;  // how the last box begins
    };
    // The three faults strike at different stages: while reading, on opening the port and on
    // loading the library. The last case leaves VUMO_COM7 at the missing device from the case
    // before, yet the library error is the one reported, so loading comes before the port is
    // opened.
    const Case cases[] = {
        {"both copies of a block bad",
         [this] {
             SimOptions opt;
             opt.image = buildImage(mirel());
             opt.badBothCopies = {7};
             device(std::move(opt));
         },
         [] {}, getString(3044)},
        {"a port that does not exist", [] { setenv("VUMO_COM7", "/dev/no-such-port", 1); }, [] {},
         "[TS.DM.DP] Error Detail: \nL = '50' - Error n. [0] - \n"},
        {"no libR750.so", [&noLibrary] { programFolder::setOverride(noLibrary.path()); },
         [] { programFolder::setOverride(QStringLiteral(VUMO_PROGRAM_DIR)); },
         "[TS.DM.DP] Error Detail: \nL = '6' - Error n. [53] - File not found: libR750.so\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        boxes.clear();
        boxes.queueInput("Pending");  // a logbook created in the dialog, rolled back at the end
        boxes.queueAnswer(MsgResult::Yes);
        // Starts false, so a script that never ran fails the check instead of passing unnoticed.
        bool usable = false;
        const bool ok = command([&](frmDownLoad& d) {
            d.toolButton("NEW")->trigger();
            click(d.btnOk());
            // Read as soon as the click on OK returns, when the download has already failed, and
            // before Cancel changes the dialog's state.
            usable = d.isVisible() && d.btnOk()->isEnabled() && d.btnCancel()->isEnabled() &&
                     d.toolButton("DELETE")->isEnabled() && d.tvTreeView()->isEnabled();
            c.restore();
            // After a poll that ended by itself the first Cancel only clears the
            // class's flag; the next one closes.
            click(d.btnCancel());
            if (d.isVisible()) click(d.btnCancel());
        });
        EXPECT_FALSE(ok);
        EXPECT_TRUE(usable);
        ASSERT_FALSE(boxes.texts().isEmpty());
        EXPECT_TRUE(boxes.texts().last().startsWith(c.box)) << boxes.texts().last().toStdString();
        // Holds only if the logbook "Pending" is gone as well, so it checks the rollback together
        // with the dives.
        EXPECT_EQ(snapshot(), before);
    }
    // Only the download that was stored asked the main window to rebuild its tree.
    EXPECT_EQ(treeRebuilds, 1);
}

TEST_F(DownloadRoadTest, CancelDuringThePollStopsAndTheDialogWorksOn) {
    logbook.addLogbook("Red Sea", 32);
    const auto before = snapshot();
    // A device that never sends: the poll runs until the user cancels.
    SimOptions silent;
    silent.silent = true;
    device(std::move(silent));
    // One Yes for each of the two clicks on OK below.
    boxes.queueAnswer(MsgResult::Yes);
    boxes.queueAnswer(MsgResult::Yes);
    bool stoppedAndUsable = false;
    const bool ok = command([&](frmDownLoad& d) {
        selectLogbook(d, "Red Sea");
        // Set before the click on OK, because that click does not return until the poll ends. The
        // timer fires from the events the poll lets through, 300 ms later.
        QTimer::singleShot(300, &d, [&d] { click(d.btnCancel()); });
        click(d.btnOk());
        // A bar value of 1 shows that the cancelled poll put the gauge back to its start.
        stoppedAndUsable = d.isVisible() && d.btnOk()->isEnabled() && d.Gauge1()->value() == 1;
        // The dialog works on: this time the device sends its memory.
        device(buildImage(mirel()));
        click(d.btnOk());
    });
    EXPECT_TRUE(stoppedAndUsable);
    EXPECT_TRUE(ok);
    // The four records of the mirel image, which come from the second attempt alone since the
    // first one received nothing.
    EXPECT_EQ(logbook.count("DIVE"), 4);
    EXPECT_NE(snapshot(), before);
}
