// The whole road for the Kavo and Lorvek families: the download class drives the
// real driver library, which reads a simulated dive computer over a
// pseudo-terminal; the store writes the dives into a logbook.

#include "DownloadKavo.h"
#include "DownloadLORVEK.h"
#include "DownloadTestSupport.h"
#include "SampleDives.h"
#include "SimulatedDevice.h"
#include "model/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

QString four(int v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); }

class KavoEndToEnd : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        env.store("Language", "0");
        env.store("DiveComputer", QString::number(GetParam()).toStdString().c_str());
        env.store("SerialPort", "7");
        // A program folder of its own with copies of the drivers: R350 writes
        // R350.txt beside itself, and the cases run side by side.
        ASSERT_TRUE(program.isValid());
        for (const QString& file : {QStringLiteral("libKavo.so"), QStringLiteral("libR350.so")})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VUMO_PROGRAM_DIR) + file, program.filePath(file)))
                << file.toStdString();
        programFolder::setOverride(program.path());
        logbook.use();
        fileID = logbook.addLogbook("Ustica", GetParam());
        host.onEvents = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    }
    void TearDown() override { programFolder::clearOverride(); }

    std::unique_ptr<DiveComputerDownload> makeDownload() {
        if (memimage::familyOf(GetParam()) == ti::Famiglia::Lorvek) return std::make_unique<DownloadLORVEK>(host);
        return std::make_unique<DownloadKavo>(host);
    }

    QTemporaryDir program;
    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    ScriptedDownloadHost host;
    RecordingProgress bar;
    int32_t fileID = 0;
};

TEST_P(KavoEndToEnd, EveryDiveOfTheDeviceReachesTheLogbook) {
    const int code = GetParam();
    const bool lorvek = memimage::familyOf(code) == ti::Famiglia::Lorvek;
    const auto image = memimage::sampleImage(code, 9, 12);
    devicesim::SimulatedDevice device(memimage::buildImage(image));
    ASSERT_TRUE(device.start());
    ::setenv("VUMO_COM7", device.slavePath().c_str(), 1);

    auto d = makeDownload();
    ASSERT_TRUE(d->downloadProfiles(bar));
    EXPECT_TRUE(boxes.shown().empty());
    int16_t n = d->getDiveImm();
    ASSERT_EQ(n, 9);

    Workspace& ws = Workspace::defaultWorkspace();
    ws.beginTrans();
    Database db = ws.openDatabase(Settings::instance().databaseName());
    ASSERT_TRUE(d->storeProfiles(db, fileID, n, bar));
    ws.commitTrans();
    // The driver's report lands in this test's folder, not in one the other cases share.
    EXPECT_EQ(QFile::exists(program.filePath(QStringLiteral("R350.txt"))), lorvek);

    const auto rows = logbook.rows("SELECT DATETIME, DIVE_TIME, MAX_DEPTH, SAMPLE FROM DIVE ORDER BY DIVE_ID");
    ASSERT_EQ(rows.size(), 9);
    // The driver hands the dives over newest first.
    for (int i = 0; i < 9; ++i) {
        const auto& dive = image.dives[static_cast<size_t>(8 - i)];
        const QDateTime start(QDate(dive.year, dive.month, dive.day), QTime(dive.hour, dive.minute));
        EXPECT_EQ(rows[i][0], start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) << i;
        EXPECT_EQ(rows[i][1], QString::number(qRound(dive.cells[5] / 3.0))) << i;
        EXPECT_FLOAT_EQ(rows[i][2].toFloat(), static_cast<float>(dive.cells[6] / 10.0)) << i;
        QString text;
        for (const auto& s : dive.samples) {
            text += four(s.depth) + four(s.vRis) + four(s.decoStop) + four(s.deco);
            if (lorvek) text += four(s.tank);
        }
        EXPECT_EQ(rows[i][3], text) << i;
    }
}

// The port opened fine: the user is told of a failed transfer, not of a port
// that could not be opened.
TEST_P(KavoEndToEnd, ADeviceThatHangsUpMidTransferIsACommunicationError) {
    devicesim::Faults f;
    f.hangUpAfter = 2;
    devicesim::SimulatedDevice device(memimage::buildImage(memimage::sampleImage(GetParam(), 3)), f);
    ASSERT_TRUE(device.start());
    ::setenv("VUMO_COM7", device.slavePath().c_str(), 1);
    auto d = makeDownload();
    EXPECT_FALSE(d->downloadProfiles(bar));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, getString(3035));
    EXPECT_EQ(d->getDiveImm(), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, KavoEndToEnd, ::testing::Values(1, 2, 4, 64, 8, 16),
                         [](const auto& info) { return "code" + std::to_string(info.param); });

}  // namespace
