// Faulty streams: each ends with the status, result and log entries it must give,
// within the serial time-outs, never with a hang.
#include "r750_fixture.h"
#include "sample_images.h"

#include <fcntl.h>
#include <unistd.h>

using namespace tarselsim;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kOpened = "[INFO][TrsInit] COM PORT 5 OPENED\n";
const std::string kClosed = "[INFO][TrsClose] closing com port\n";
const std::string kSynced = "[INFO][readSyncroStream] SYNCRO OK\n[INFO][readSyncroStream] START DATA STREAM\n";
const std::string kStarted = kOpened + kClosed + kOpened;

class Faults : public R750Test {
protected:
    SimOptions logbook() {
        SimOptions opt;
        opt.image = buildLogbook(17).image;
        return opt;
    }
    void start() {
        ASSERT_EQ(api.EsisteSeriale(PORT), 1);
        ASSERT_EQ(api.startDownload(PORT), 1);
    }
};

TEST_F(Faults, BothCopiesBadEndTheDownload) {
    SimOptions opt = logbook();
    opt.badBothCopies = {100};
    simulate(opt);
    // Blocks 0 to 99 arrive (the synchronisation brings block 0), the step for block 100 fails.
    EXPECT_EQ(download(), 101);
    EXPECT_EQ(lastPercent, 100 * 32 * 100 / 16384);
    EXPECT_EQ(api.getDownloadStatus(), 0);
    EXPECT_EQ(api.DimensioneProfili(), 0);  // although the ring is complete
    EXPECT_EQ(log(), kStarted + kSynced + "[INFO][getProgress] DOWNLOAD ERROR\n" + kClosed);
}

TEST_F(Faults, BothCopiesOfBlockZeroBadFailTheSynchronisation) {
    SimOptions opt = logbook();
    opt.badBothCopies = {0};
    simulate(opt);
    start();
    EXPECT_EQ(api.getProgress(), 0);
    EXPECT_EQ(api.getDownloadStatus(), 1);  // a failed synchronisation changes nothing
    EXPECT_EQ(log(), kStarted + kSynced);
}

TEST_F(Faults, LeadInOverTheLimitFailsOneSynchronisationOnly) {
    SimOptions opt = logbook();
    opt.leadIn = 50001;
    simulate(opt);
    start();
    EXPECT_EQ(api.getProgress(), 0);
    EXPECT_EQ(api.getDownloadStatus(), 1);
    EXPECT_EQ(log(), kStarted);
    // The next call synchronises afresh on what follows.
    EXPECT_EQ(poll(), 513);
    EXPECT_GT(api.DimensioneProfili(), 0);
    EXPECT_EQ(fetch().profiles, buildLogbook(17).profileCells);
}

TEST_F(Faults, LeadInAtTheLimitIsAccepted) {
    SimOptions opt = logbook();
    opt.leadIn = 50000;
    simulate(opt);
    start();
    EXPECT_EQ(poll(), 513);
}

TEST_F(Faults, SilentDeviceCostsOneReadTimeOutPerStep) {
    SimOptions opt = logbook();
    opt.silent = true;
    simulate(opt);
    start();
    const auto t = Clock::now();
    EXPECT_EQ(api.getProgress(), 0);
    const double s = secondsSince(t);
    EXPECT_GE(s, 0.95);
    EXPECT_LT(s, 1.5);
    EXPECT_EQ(api.getDownloadStatus(), 1);
    EXPECT_EQ(log(), kStarted);
}

TEST_F(Faults, DeviceFallingSilentMidStream) {
    SimOptions opt = logbook();
    opt.stallAfterBlocks = 40;
    simulate(opt);
    start();
    EXPECT_EQ(poll(40), 40);  // synchronisation and blocks 1 to 39
    const auto t = Clock::now();
    api.getProgress();
    const double s = secondsSince(t);
    EXPECT_GE(s, 1.9);  // two frames, one read time-out each
    EXPECT_LT(s, 3.0);
    EXPECT_EQ(api.getDownloadStatus(), 0);
    EXPECT_EQ(log(), kStarted + kSynced + "[INFO][getProgress] DOWNLOAD ERROR\n" + kClosed);
}

TEST_F(Faults, HangUpMidStreamEndsAtOnce) {
    SimOptions opt = logbook();
    opt.hangupAfterBlocks = 200;
    opt.hangUpOnCue = true;
    Simulator& sim = simulate(opt);
    // Our own hold on the device's end keeps its pseudo-terminal allocated after
    // the hang-up, so the kernel cannot hand the same path to another test's
    // simulator and "gone" below stays gone.
    const int hold = ::open(sim.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(hold, 0);
    start();
    EXPECT_EQ(poll(200), 200);
    // Every block sent is read: the line goes down between blocks.
    sim.cueHangUp();
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (!sim.hungUp() && Clock::now() < limit) ::usleep(1000);
    ASSERT_TRUE(sim.hungUp());
    const auto t = Clock::now();
    api.getProgress();
    EXPECT_LT(secondsSince(t), 0.5);
    EXPECT_EQ(api.getDownloadStatus(), 0);
    EXPECT_EQ(api.DimensioneProfili(), 0);
    EXPECT_EQ(log(), kStarted + kSynced + "[INFO][getProgress] DOWNLOAD ERROR\n" + kClosed);
    // The device is gone now.
    EXPECT_EQ(api.startDownload(PORT), 0);
    EXPECT_EQ(api.stopDownload(), 0);
    ::close(hold);
}

TEST_F(Faults, ModelThatCannotBeDownloadedNeverFinishes) {
    ImageBuilder b(4);  // Tarsel Air
    SimOptions opt;
    opt.image = b.image();
    simulate(opt);
    start();
    // After the first, each call synchronises again on the block stream.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(api.getProgress(), 0);
    EXPECT_EQ(api.getDownloadStatus(), 1);
    EXPECT_EQ(log().rfind(kStarted + kSynced + "[INFO][getProgress] iDCType 4, unknown model\n", 0), 0u);
    EXPECT_EQ(api.DimensioneProfili(), 0);
    api.stopDownload();
}

}  // namespace
