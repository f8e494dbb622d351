// The Kavo and Lorvek families through the download dialog: a simulated dive
// computer serves a memory image over a pseudo-terminal, the real libKavo.so or
// libR350.so reads it, the dialog (offscreen) downloads into a logbook, and the
// DIVE rows are checked column by column against the dives the image was built
// from. Then the faults of the line, the port and the program folder, each of
// which must leave the logbook as it was and the dialog ready for a download
// that works.

#include "DownloadCommand.h"
#include "DownloadTestSupport.h"
#include "SampleDives.h"
#include "SimulatedDevice.h"
#include "SupportSentence.h"
#include "frmDownLoad.h"
#include "frmDownloadConfirmDialog.h"
#include "gui/controls/xpButton.h"
#include "platform/LiveThreads.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "texts/Texts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int PORT = 7;

QString four(int v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); }
QString real(double v) { return QString::number(v, 'f', 3); }
QString num(int v) { return QString::number(v); }

bool isLorvek(int code) { return code == 8 || code == 16; }
bool isKavoPair(int code) { return code == 1 || code == 2; }

// The model names the caption and the tree's root show.
QString modelName(int code) {
    switch (code) {
    case 1: return QStringLiteral("kavo");
    case 2: return QStringLiteral("Selkor");
    case 4: return QStringLiteral("kavo RGBM");
    case 8: return QStringLiteral("Lorvek");
    case 16: return QStringLiteral("Selkor Air");
    case 64: return QStringLiteral("Tesmo");
    default: return QString();
    }
}

// The REAL columns as text with three decimals, so single precision reads alike on both sides.
QString columns() {
    QStringList c{"FILE_ID",
                  "DATETIME",
                  "DIVE_TIME",
                  "printf('%.3f', MAX_DEPTH)",
                  "MIN_TEMP",
                  "WATER_MODE",
                  "ASCENT_MODE",
                  "BUZZER_FLAG",
                  "STOP_MODE",
                  "ALTITUDE_FLAG",
                  "DIVE_MODE",
                  "VRIS_FLAG",
                  "DECO_FLAG",
                  "VIOLATION_STOP_FLAG",
                  "ASCENT_FLAG",
                  "DECO_STOP_FLAG",
                  "MIX_NITROX",
                  "printf('%.3f', PPO2)",
                  "printf('%.3f', START_CNS)",
                  "printf('%.3f', MAX_CNS)"};
    for (int i = 1; i <= 11; ++i) c << QStringLiteral("printf('%.3f', TISSUE_%1)").arg(i);
    c << "AUTOZERO"
      << "AIRTIME_FLAG"
      << "DEPTH_M_PREC"
      << "DEPTH_M"
      << "DIVE_DAYS"
      << "TSR"
      << "DEEP_STOP_1"
      << "DEEP_STOP_2"
      << "VOLUME_MEASURE"
      << "RESERVE100_FLAG"
      << "TANK_VOLUME"
      << "TANK_PRESSURE"
      << "TANK_USE"
      << "START_TANK_PRESSURE"
      << "STOP_TANK_PRESSURE"
      << "RESERVE50"
      << "RESERVE100"
      << "SAMPLE"
      << "IS_SIMUL"
      << "ACTIVITY";
    return c.join(QStringLiteral(", "));
}

// The row a dive of the image must become, worked out from the cells the device
// keeps (not from the record the driver makes of them).
QStringList expectedRow(const memimage::ImageDive& d, int code, int fileID) {
    const auto& c = d.cells;
    const bool air = isLorvek(code);
    QStringList r{num(fileID),
                  QStringLiteral("%1-%2-%3 %4:%5:00")
                      .arg(d.year, 4, 10, QLatin1Char('0'))
                      .arg(d.month, 2, 10, QLatin1Char('0'))
                      .arg(d.day, 2, 10, QLatin1Char('0'))
                      .arg(d.hour, 2, 10, QLatin1Char('0'))
                      .arg(d.minute, 2, 10, QLatin1Char('0')),
                  num(static_cast<int>(std::lround(c[5] / 3.0))), real(static_cast<float>(c[6] / 10.0)),
                  num(c[7] < 128 ? c[7] : c[7] - 256)};
    r << num(c[9]) << num(c[10]) << num(c[11]) << num(c[12]) << num(c[14]) << num(c[21]) << num(c[22]) << num(c[23])
      << num(c[24]) << num(c[25]) << num(c[26]);
    // The oxygen share counts only for a nitrox dive (dive mode 1).
    r << num(c[21] == 1 ? c[28] : 21) << real(static_cast<float>(c[29] / 10.0)) << real(c[30]) << real(c[31]);
    if (isKavoPair(code)) {
        for (int i = 1; i <= 11; ++i) r << real(static_cast<float>(c[static_cast<size_t>(39 + i)] / 5000.0 * 33.0));
        // The RGBM and tank columns keep the table's defaults (none).
        for (int i = 0; i < 17; ++i) r << "<null>";
    } else {
        for (int i = 1; i <= 10; ++i)
            r << real(static_cast<float>(static_cast<float>(c[static_cast<size_t>(39 + i)] / 5000.0) * 100.0f));
        r << real(0);
        // The Kavo family keeps both deep stops in the word of cell 50, the first in its high byte.
        const int deep1 = air ? c[39] : c[50] >> 8;
        const int deep2 = air ? c[50] : c[50] & 0xFF;
        r << num(c[8]) << num(air ? c[13] : 0) << num(c[17]) << num(c[18]) << num(c[19]) << num(c[20]) << num(deep1)
          << num(deep2);
        auto tank = [&](size_t cell) { return num(air ? c[cell] : 0); };
        r << tank(15) << tank(16) << tank(32) << (air && c[33] == 65535 ? QStringLiteral("0") : tank(33)) << tank(34)
          << tank(35) << tank(36) << tank(37) << tank(38);
    }
    QString text;
    for (const memimage::Sample& s : d.samples) {
        text += four(s.depth) + four(s.vRis) + four(s.decoStop) + four(s.deco);
        if (air) text += four(s.tank);
    }
    r << text << "0"
      << "-1";
    return r;
}

// Rows in the order they are written: the driver hands the dives over newest first.
QList<QStringList> expectedRows(const memimage::DeviceImage& image, int code, int fileID) {
    QList<QStringList> rows;
    for (auto it = image.dives.rbegin(); it != image.dives.rend(); ++it) rows << expectedRow(*it, code, fileID);
    return rows;
}

int withProfile(const memimage::DeviceImage& image) {
    int n = 0;
    for (const auto& d : image.dives) n += !d.samples.empty();
    return n;
}

// Threads started the plain way, as a driver starts its acquisition: they carry
// the name of the process. Qt's pooled threads (which come and go on their own)
// and the simulated devices' (which end at a hang-up) have names of their own.
// A thread already joined is not counted (see liveThreads::names).
int threadCount() {
    QFile comm(QStringLiteral("/proc/self/comm"));
    return comm.open(QIODevice::ReadOnly) ? liveThreads::named(comm.readAll().trimmed().toStdString()) : 0;
}

// Another program holding the port: a child process opens the line and takes
// its lock, as a second program using the interface would, until released.
class PortHolder {
public:
    explicit PortHolder(const std::string& device) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        const char* path = device.c_str();
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only async-signal-safe calls after a fork of a threaded process.
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(path, O_RDWR | O_NOCTTY);
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(release[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char ok = 0;
        m_holding = m_pid > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    ~PortHolder() { release(); }
    bool holding() const { return m_holding; }
    void release() {
        if (m_release >= 0) ::close(m_release);
        m_release = -1;
        if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_holding = false;
};

// One download road: its own program folder, logbook, settings and port.
class RoadFixture : public ::testing::Test {
public:
    virtual int code() const = 0;

    void SetUp() override {
        // A program folder of its own: R350 writes R350.txt beside itself, and
        // the missing-library case takes a driver away.
        ASSERT_TRUE(program.isValid());
        installDriver("libKavo.so");
        installDriver("libR350.so");
        programFolder::setOverride(program.path());
        env.store("DiveComputer", QString::number(code()));
        env.store("SerialPort", QString::number(PORT));
        env.store("Language", "0");
        logbook.use();
        xpButton::setCursorProbe([](const xpButton*) { return true; });
        confirm = std::make_unique<AutoConfirm>();
    }
    void TearDown() override {
        confirm.reset();
        xpButton::setCursorProbe(nullptr);
        programFolder::clearOverride();
        ::unsetenv("VUMO_COM7");
    }

    QString driverFile() const {
        return isLorvek(code()) ? QStringLiteral("libR350.so") : QStringLiteral("libKavo.so");
    }
    void installDriver(const QString& file) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VUMO_PROGRAM_DIR) + file, program.filePath(file))) << file.toStdString();
    }

    // A simulated device on a fresh pseudo-terminal, on port 7.
    devicesim::SimulatedDevice& device(const memimage::DeviceImage& image, devicesim::Faults faults = {}) {
        devices.push_back(std::make_unique<devicesim::SimulatedDevice>(memimage::buildImage(image), faults));
        EXPECT_TRUE(devices.back()->start());
        ::setenv("VUMO_COM7", devices.back()->slavePath().c_str(), 1);
        return *devices.back();
    }

    // Runs the main window's download command; `script` drives the dialog once it shows.
    bool command(std::function<void(frmDownLoad&)> script) {
        DownloadCommandHooks hooks;
        hooks.beforeShow = [script](frmDownLoad& dialog) {
            QTimer::singleShot(0, &dialog, [&dialog, script] {
                script(dialog);
                // A script that did not end in a stored download closes the dialog as the user would.
                if (dialog.isVisible()) click(dialog.btnCancel());
            });
        };
        return runDownloadCommand(nullptr, hooks);
    }

    static void click(xpButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QString summary(int total, int profile, int logged, int already) {
        return storeSummary(total, profile, logged, already);
    }
    QList<QStringList> snapshot() const { return logbook.snapshot(); }
    int fileIDOf(const QString& name) const { return logbook.fileIDOf(name); }

    QTemporaryDir program;
    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    std::vector<std::unique_ptr<devicesim::SimulatedDevice>> devices;
    std::unique_ptr<AutoConfirm> confirm;
};

class KavoRoad : public RoadFixture, public ::testing::WithParamInterface<int> {
public:
    int code() const override { return GetParam(); }
};

// A new logbook, a download into it, then the same memory again.
TEST_P(KavoRoad, DownloadIntoANewLogbookAndAgain) {
    const auto image = memimage::sampleImage(code(), 9, 12);
    const int total = static_cast<int>(image.dives.size());
    device(image);
    boxes.queueInput("Maldives");
    boxes.queueAnswer(MsgResult::Yes);
    QString caption, root;
    const bool ok = command([&](frmDownLoad& d) {
        caption = d.windowTitle();
        root = d.tvTreeView()->topLevelItem(0)->text(0);
        d.toolButton("NEW")->trigger();
        click(d.btnOk());
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(caption, getString(1650).trimmed() + " " + modelName(code()));
    EXPECT_EQ(root, modelName(code()));
    EXPECT_EQ(confirm->confirmations(), 1);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().text, summary(total, withProfile(image), total, 0));
    EXPECT_EQ(boxes.shown().back().title, getString(1002));

    const int fileID = fileIDOf("Maldives");
    ASSERT_GT(fileID, 0);
    const auto rows = logbook.rows("SELECT " + columns() + " FROM DIVE ORDER BY DIVE_ID");
    const auto expected = expectedRows(image, code(), fileID);
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;

    // The same memory again: nothing new, every dive already in the logbook.
    device(image);
    boxes.clear();
    boxes.queueAnswer(MsgResult::Yes);
    EXPECT_TRUE(command([](frmDownLoad& d) {
        selectLogbook(d, "Maldives");
        click(d.btnOk());
    }));
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().text, summary(total, withProfile(image), 0, total));
    EXPECT_EQ(logbook.rows("SELECT " + columns() + " FROM DIVE ORDER BY DIVE_ID"), rows);
}

// A dive computer with nothing in its memory: no dive is stored (not one made
// of zeros), the summary says so, and the dialog stays open for another try.
TEST_P(KavoRoad, AnEmptyMemoryStoresNoDiveAndTheSummarySaysSo) {
    logbook.addLogbook("Red Sea", code());
    device(memimage::sampleImage(code(), 0, 8));
    boxes.queueAnswer(MsgResult::Yes);
    bool open = false;
    const bool ok = command([&](frmDownLoad& d) {
        selectLogbook(d, "Red Sea");
        click(d.btnOk());
        open = d.isVisible() && d.btnOk()->isEnabled();
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(open);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().text, summary(0, 0, 0, 0));
    EXPECT_EQ(boxes.shown().back().style, MsgStyle::Information);
    EXPECT_EQ(logbook.count("DIVE"), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, KavoRoad, ::testing::Values(1, 2, 4, 64, 8, 16),
                         [](const auto& info) { return "code" + std::to_string(info.param); });

// One fault of the download, what the user is told, and how it is put right.
struct Fault {
    const char* name;
    int code;
    // Arranges the fault and returns what puts it right again.
    std::function<std::function<void()>(RoadFixture&)> arrange;
    // The box the fault ends with.
    std::function<MessageRequest(int code)> box;
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name << " code " << f.code; }

class KavoRoadFaults : public RoadFixture, public ::testing::WithParamInterface<Fault> {
public:
    int code() const override { return GetParam().code; }
};

MessageRequest critical(int text) { return {getString(text), MsgStyle::Critical, getString(1005)}; }

MessageRequest missingLibrary(int code) {
    if (isLorvek(code))
        return {QStringLiteral("Error accessing serial port or downloading. Retry the previous operation. If the "
                               "problem persists reinstall the VUMO program."),
                MsgStyle::Critical, getString(1005)};
    return {QStringLiteral("[K.DM.DP] Error Detail: \nL = '3' - Error n. [53] - File not found: libKavo.so\n"
                           "DI = '0'\nDP = '51'\nI =  '0'\nAP = '0'\nUP = '30000'\n\n") +
                supportSentence::text(),
            MsgStyle::OkOnly, ApplicationTitle};
}

// The download that fails, in a logbook that already holds dives; then, in the
// same dialog, the download that works.
TEST_P(KavoRoadFaults, LeaveTheLogbookAsItWasAndTheDialogReady) {
    const Fault& f = GetParam();
    logbook.addLogbook("Red Sea", code());
    const auto first = memimage::sampleImage(code(), 6, 8);
    device(first);
    boxes.queueAnswer(MsgResult::Yes);
    ASSERT_TRUE(command([](frmDownLoad& d) {
        selectLogbook(d, "Red Sea");
        click(d.btnOk());
    }));
    const auto before = snapshot();
    ASSERT_EQ(logbook.count("DIVE"), 6);

    const std::function<void()> putRight = f.arrange(*this);
    boxes.clear();
    boxes.queueAnswer(MsgResult::Yes);
    // The same dives and two more.
    const auto later = memimage::sampleImage(code(), 8, 8);
    std::optional<MessageRequest> faultBox;
    bool usable = false;
    int threadsBefore = 0, threadsDuring = 0, threadsAfter = 0;
    QList<QStringList> afterFault;
    const bool ok = command([&](frmDownLoad& d) {
        selectLogbook(d, "Red Sea");
        threadsBefore = threadCount();
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] { threadsDuring = std::max(threadsDuring, threadCount()); });
        sampler.start(20);
        click(d.btnOk());
        sampler.stop();
        threadsAfter = threadCount();
        if (!boxes.shown().empty()) faultBox = boxes.shown().back();
        usable = d.isVisible() && d.btnOk()->isEnabled() && d.btnCancel()->isEnabled() &&
                 d.toolButton("NEW")->isEnabled() && d.tvTreeView()->isEnabled() && d.tvTreeView()->currentItem() &&
                 d.tvTreeView()->currentItem()->text(0) == "Red Sea";
        afterFault = snapshot();
        putRight();
        device(later);
        boxes.clear();
        boxes.queueAnswer(MsgResult::Yes);
        click(d.btnOk());
    });
    ASSERT_TRUE(faultBox.has_value());
    EXPECT_EQ(faultBox->text, f.box(code()).text);
    EXPECT_EQ(faultBox->style, f.box(code()).style);
    EXPECT_EQ(faultBox->title, f.box(code()).title);
    EXPECT_TRUE(usable);
    // The driver's acquisition thread has ended with the download (a silent
    // device keeps it reading long enough to be seen).
    EXPECT_EQ(threadsAfter, threadsBefore);
    if (std::string(f.name) == "silent") {
        EXPECT_EQ(threadsDuring, threadsBefore + 1);
    }
    EXPECT_EQ(afterFault, before);

    // The following download works: the two new dives are stored, the others known.
    EXPECT_TRUE(ok);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().text, summary(8, withProfile(later), 2, 6));
    const auto rows = logbook.rows("SELECT " + columns() + " FROM DIVE ORDER BY DIVE_ID");
    const auto expected = expectedRows(later, code(), fileIDOf("Red Sea"));
    ASSERT_EQ(rows.size(), 8);
    // The two new dives are the newest: the first two records of the second memory.
    EXPECT_EQ(rows[6], expected[0]);
    EXPECT_EQ(rows[7], expected[1]);
}

devicesim::Faults faults(int silentAfter, int refusals, int hangUpAfter) {
    devicesim::Faults f;
    f.silentAfter = silentAfter;
    f.refusals = refusals;
    f.hangUpAfter = hangUpAfter;
    return f;
}

std::function<void()> nothing() {
    return [] {};
}

auto faultyDevice(devicesim::Faults f) {
    return [f](RoadFixture& t) {
        t.device(memimage::sampleImage(t.code(), 3, 8), f);
        return nothing();
    };
}

// The port opened and locked by another program while the device waits behind it.
std::function<void()> portInUse(RoadFixture& t) {
    auto& d = t.device(memimage::sampleImage(t.code(), 3, 8));
    auto holder = std::make_shared<PortHolder>(d.slavePath());
    EXPECT_TRUE(holder->holding());
    return [holder] { holder->release(); };
}

// A program folder without the family's driver; the driver installed there puts
// it right. A driver once loaded stays loaded for the run, so the folder is a new
// one: the download before has loaded the driver from the first.
std::function<void()> missingDriver(RoadFixture& t) {
    t.device(memimage::sampleImage(t.code(), 3, 8));
    auto folder = std::make_shared<QTemporaryDir>();
    programFolder::setOverride(folder->path());
    return [&t, folder] {
        EXPECT_TRUE(QFile::copy(QStringLiteral(VUMO_PROGRAM_DIR) + t.driverFile(), folder->filePath(t.driverFile())));
    };
}

// The family's driver cut short (a damaged install): the file is refused before
// it is loaded, as cleanly as a missing one; the whole driver puts it right.
std::function<void()> truncatedDriver(RoadFixture& t) {
    t.device(memimage::sampleImage(t.code(), 3, 8));
    auto folder = std::make_shared<QTemporaryDir>();
    programFolder::setOverride(folder->path());
    QFile whole(QStringLiteral(VUMO_PROGRAM_DIR) + t.driverFile());
    EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(folder->filePath(t.driverFile()));
    EXPECT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(whole.size() / 2));
    cut.close();
    return [&t, folder] {
        QFile::remove(folder->filePath(t.driverFile()));
        EXPECT_TRUE(QFile::copy(QStringLiteral(VUMO_PROGRAM_DIR) + t.driverFile(), folder->filePath(t.driverFile())));
    };
}

QString otherFamilyDriver(const QString& file) {
    return file == QLatin1String("libKavo.so") ? QStringLiteral("libR350.so") : QStringLiteral("libKavo.so");
}

// The other family's driver under this family's name. A loaded library stays
// loaded for its path, so the right driver goes into a new folder.
std::function<void()> foreignDriver(RoadFixture& t) {
    t.device(memimage::sampleImage(t.code(), 3, 8));
    auto folder = std::make_shared<QTemporaryDir>();
    programFolder::setOverride(folder->path());
    EXPECT_TRUE(QFile::copy(QStringLiteral(VUMO_PROGRAM_DIR) + otherFamilyDriver(t.driverFile()),
                            folder->filePath(t.driverFile())));
    return [&t, folder] {
        auto right = std::make_shared<QTemporaryDir>();
        EXPECT_TRUE(QFile::copy(QStringLiteral(VUMO_PROGRAM_DIR) + t.driverFile(), right->filePath(t.driverFile())));
        programFolder::setOverride(right->path());
        // Kept until the process ends: the driver stays loaded from there.
        static std::vector<std::shared_ptr<QTemporaryDir>> kept;
        kept.push_back(right);
    };
}

MessageRequest truncatedLibrary(int code) {
    if (isLorvek(code)) return missingLibrary(code);
    return {QStringLiteral("[K.DM.DP] Error Detail: \nL = '3' - Error n. [48] - Error in loading DLL: libKavo.so "
                           "(the file is damaged or cut short)\n"
                           "DI = '0'\nDP = '51'\nI =  '0'\nAP = '0'\nUP = '30000'\n\n") +
                supportSentence::text(),
            MsgStyle::OkOnly, ApplicationTitle};
}

MessageRequest foreignLibrary(int code) {
    const QString file = isLorvek(code) ? QStringLiteral("libR350.so") : QStringLiteral("libKavo.so");
    return {QStringLiteral("Dll Version Error. ") + file + QStringLiteral(" is the driver ") + otherFamilyDriver(file) +
                QStringLiteral(" of another dive computer family."),
            MsgStyle::Critical, getString(1005)};
}

// A silent device costs three answer time-outs: one case only.
INSTANTIATE_TEST_SUITE_P(
    Faults, KavoRoadFaults,
    ::testing::Values(
        Fault{"silent", 64, faultyDevice(faults(0, 0, -1)), [](int) { return critical(3035); }},
        Fault{"refusedEveryTime", 4, faultyDevice(faults(-1, 1000, -1)), [](int) { return critical(3035); }},
        Fault{"refusedEveryTime", 16, faultyDevice(faults(-1, 1000, -1)), [](int) { return critical(3035); }},
        Fault{"hangUp", 64, faultyDevice(faults(-1, 0, 2)), [](int) { return critical(3035); }},
        Fault{"hangUp", 8, faultyDevice(faults(-1, 0, 2)), [](int) { return critical(3035); }},
        Fault{"portInUse", 4, portInUse, [](int) { return critical(3034); }},
        Fault{"portInUse", 16, portInUse, [](int) { return critical(3034); }},
        Fault{"missingLibrary", 1, missingDriver, missingLibrary},
        Fault{"missingLibrary", 16, missingDriver, missingLibrary},
        Fault{"truncatedLibrary", 64, truncatedDriver, truncatedLibrary},
        Fault{"truncatedLibrary", 8, truncatedDriver, truncatedLibrary},
        Fault{"foreignLibrary", 2, foreignDriver, foreignLibrary},
        Fault{"foreignLibrary", 16, foreignDriver, foreignLibrary}),
    [](const auto& info) { return std::string(info.param.name) + "_code" + std::to_string(info.param.code); });

}  // namespace
