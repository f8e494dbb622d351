// The exports' contract: fixed answers, the calling order a host follows, and what
// each export does when called out of that order.
#include "r750_fixture.h"
#include "sample_images.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarselsim;

namespace {

constexpr int32_t MISSING_PORT = 9;

class Exports : public R750Test {
protected:
    void SetUp() override {
        R750Test::SetUp();
        pointPort(MISSING_PORT, (dir() / "no-such-device").string());
    }

    // A finished Mirel download, not yet stopped.
    SampleLogbook finishedDownload() {
        SampleLogbook lb = buildLogbook(17);
        SimOptions opt;
        opt.image = lb.image;
        simulate(opt);
        EXPECT_EQ(download(), 513);
        return lb;
    }
};

TEST_F(Exports, FixedAnswers) {
    EXPECT_EQ(api.getVersion(), 108);
    EXPECT_EQ(api.getDownloadStatus(), 0);
    EXPECT_EQ(api.DataDim(1, 2, 3), 0);
    EXPECT_EQ(api.getTransmissionStatus(), 0);
    EXPECT_EQ(api.getSyncroStatus(), 0);
    int32_t v[4] = {-1, -1, -1, -1};
    api.getVersionEx(&v[0], &v[1], &v[2], &v[3]);
    EXPECT_EQ(std::vector<int32_t>(v, v + 4), (std::vector<int32_t>{0, 2, 108, 1}));
    api.getVersionEx(nullptr, nullptr, nullptr, nullptr);  // a careless host does not crash it
    finishedDownload();
    EXPECT_EQ(api.getVersion(), 108);
}

TEST_F(Exports, LoadingCreatesAnEmptyLogAndALaterLoadEmptiesIt) {
    EXPECT_TRUE(std::filesystem::exists(dir() / "R750.log"));
    EXPECT_EQ(log(), "");
    EXPECT_EQ(api.startDownload(MISSING_PORT), 0);
    EXPECT_NE(log(), "");
    unload();
    load();
    EXPECT_EQ(log(), "");
    EXPECT_EQ(api.getDownloadStatus(), 0);
}

TEST_F(Exports, PortThatDoesNotExist) {
    EXPECT_EQ(api.startDownload(MISSING_PORT), 0);
    EXPECT_EQ(api.getDownloadStatus(), 0);  // status 3 inside, reported as "not running"
    EXPECT_EQ(api.EsisteSeriale(MISSING_PORT), 0);
    EXPECT_EQ(log(),
              "[INFO][TrsInit] FAILED TO OPEN SERIAL PORT 9\n"
              "[INFO][TrsInit] FAILED TO OPEN SERIAL PORT 9\n");
}

TEST_F(Exports, PortInUseIsRefusedWithoutALogEntry) {
    SimOptions opt;
    opt.stream = false;
    simulate(opt);
    ASSERT_EQ(api.startDownload(PORT), 1);
    const std::string before = log();
    EXPECT_EQ(api.EsisteSeriale(PORT), 0);
    EXPECT_EQ(log(), before);
    EXPECT_EQ(api.getDownloadStatus(), 1);
    api.stopDownload();
    EXPECT_EQ(api.EsisteSeriale(PORT), 1);  // free again once the download closed it
}

TEST_F(Exports, PortInUseByAnotherProgram) {
    SimOptions opt;
    opt.stream = false;
    Simulator& sim = simulate(opt);
    // The child tells when it holds the lock and keeps it until told to let go.
    int locked[2];
    int release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const std::string device = sim.devicePath();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another process holding the port the way R750 does; only
        // async-signal-safe calls after the fork of a threaded process.
        ::close(locked[0]);
        ::close(release[1]);
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 1 : 0;
        (void)!::write(locked[1], &ok, 1);
        char c;
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    ::close(locked[1]);
    ::close(release[0]);
    char ok = 0;
    const bool holding = ::read(locked[0], &ok, 1) == 1 && ok == 1;
    ::close(locked[0]);
    EXPECT_TRUE(holding);
    if (holding) {
        EXPECT_EQ(api.startDownload(PORT), 0);
        EXPECT_EQ(log(), "");
    }
    ::close(release[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
}

TEST_F(Exports, DownloadNeverFinishedGivesNoSizeForProfiles) {
    SimOptions opt;
    opt.image = buildLogbook(17).image;
    simulate(opt);
    ASSERT_EQ(api.EsisteSeriale(PORT), 1);
    ASSERT_EQ(api.startDownload(PORT), 1);
    for (int i = 0; i < 300; ++i) api.getProgress();
    EXPECT_EQ(api.getDownloadStatus(), 1);
    EXPECT_EQ(api.DimensioneProfili(), 0);
    EXPECT_EQ(api.DimensioneFree(), 301);  // the image as it stands
}

TEST_F(Exports, PortTestClearsModelAndImage) {
    const SampleLogbook lb = finishedDownload();
    api.stopDownload();
    // A port test that fails changes nothing.
    EXPECT_EQ(api.EsisteSeriale(MISSING_PORT), 0);
    EXPECT_EQ(api.DimensioneFree(), 301);
    // One that succeeds clears the model code and fills the image with 0x55.
    SimOptions idle;
    idle.stream = false;
    simulate(idle, 6);
    ASSERT_EQ(api.EsisteSeriale(6), 1);
    const std::string before = log();
    EXPECT_EQ(api.DimensioneFree(), 0);
    EXPECT_EQ(log(), before + "[ERROR][DimensioneFree] iDCType 0, unknown model\n");
    // Translated as the Tarsel layout: ptrnext 0x5555 lies outside the ring, no record.
    std::vector<int32_t> stor(13, GUARD), pro(50, GUARD), free(5, GUARD);
    EXPECT_EQ(api.downloadProfile(stor.data(), 13, pro.data(), 50, free.data(), 5), 0);
    EXPECT_EQ(stor, (std::vector<int32_t>{0x5555, 0x55555555, 0x55, 0x5555, 255, 255, 255, 255, 65535, 65535, 0x5555,
                                          65535, 0}));
    EXPECT_EQ(pro, std::vector<int32_t>(50, GUARD));
    EXPECT_EQ(free, std::vector<int32_t>(5, GUARD));
    EXPECT_EQ(log(), before +
                         "[ERROR][DimensioneFree] iDCType 0, unknown model\n"
                         "[INFO][downloadProfile] Tarsel/TarselWide translating samples\n"
                         "[INFO][downloadProfile]Done\n");
}

TEST_F(Exports, ProgressWithoutAnOpenPort) {
    // Model code 0: the synchronisation's first read fails and nothing changes.
    EXPECT_EQ(api.getProgress(), 0);
    EXPECT_EQ(api.getDownloadStatus(), 0);
    EXPECT_EQ(log(), "");

    const SampleLogbook lb = finishedDownload();
    const int32_t n = api.DimensioneProfili();
    ASSERT_GT(n, 0);
    // After the end, with the block address still at the end: finishes again.
    EXPECT_EQ(api.getProgress(), 100);
    EXPECT_EQ(api.DimensioneProfili(), n);
    // After stopDownload the block address is 0: both reads fail, the download fails.
    api.stopDownload();
    const std::string before = log();
    EXPECT_EQ(api.getProgress(), 0);
    EXPECT_EQ(api.getDownloadStatus(), 0);
    EXPECT_EQ(api.DimensioneProfili(), 0);
    EXPECT_EQ(log(), before +
                         "[INFO][getProgress] DOWNLOAD ERROR\n"
                         "[INFO][TrsClose] closing com port\n");
}

TEST_F(Exports, StartWithoutPortTestReadsBlocksAtOnce) {
    finishedDownload();
    api.stopDownload();
    // The model code is kept, so the new stream is taken as blocks from address 0:
    // its preamble shifts every frame and both copies of the first block fail.
    SimOptions opt;
    opt.image = buildLogbook(17).image;
    simulate(opt, 6);
    ASSERT_EQ(api.startDownload(6), 1);
    const std::string before = log();
    EXPECT_EQ(api.getProgress(), 0);
    EXPECT_EQ(api.getDownloadStatus(), 0);
    EXPECT_EQ(log(), before +
                         "[INFO][getProgress] DOWNLOAD ERROR\n"
                         "[INFO][TrsClose] closing com port\n");
}

TEST_F(Exports, StopDownloadAnyTimeAndTwice) {
    EXPECT_EQ(api.stopDownload(), 0);
    EXPECT_EQ(api.stopDownload(), 0);
    SimOptions opt;
    opt.image = buildLogbook(17).image;
    simulate(opt);
    ASSERT_EQ(api.EsisteSeriale(PORT), 1);
    ASSERT_EQ(api.startDownload(PORT), 1);
    for (int i = 0; i < 10; ++i) api.getProgress();
    EXPECT_EQ(api.stopDownload(), 0);
    EXPECT_EQ(api.getDownloadStatus(), 0);
    EXPECT_EQ(api.DimensioneProfili(), 0);
    EXPECT_EQ(api.stopDownload(), 0);
}

TEST_F(Exports, ArraysAreNeverWrittenPastTheirCapacity) {
    const SampleLogbook lb = finishedDownload();
    const int32_t n = api.DimensioneProfili();
    for (int32_t cap : {0, 1, 38, 39, 40, n / 2, n - 1}) {
        std::vector<int32_t> stor(20, GUARD), pro(n + 10, GUARD), free(20, GUARD);
        api.downloadProfile(stor.data(), 5, pro.data(), cap, free.data(), 3);
        for (int32_t i = 0; i < cap; ++i) ASSERT_EQ(pro[i], lb.profileCells[i]) << cap;
        for (size_t i = static_cast<size_t>(cap); i < pro.size(); ++i) ASSERT_EQ(pro[i], GUARD) << cap;
        EXPECT_EQ(stor[5], GUARD);
        EXPECT_EQ(free[3], GUARD);
        EXPECT_EQ(free[2], lb.freeCells[2]);
    }
    // Negative capacities and null arrays are taken as empty.
    EXPECT_EQ(api.downloadProfile(nullptr, 13, nullptr, n, nullptr, 5), 0);
    std::vector<int32_t> one(1, GUARD);
    EXPECT_EQ(api.downloadProfile(one.data(), -1, one.data(), -5, one.data(), -13), 0);
    EXPECT_EQ(one[0], GUARD);
}

}  // namespace
