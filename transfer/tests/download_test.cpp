// Whole downloads through the exports, over a pseudo-terminal, against the simulator.
#include "r750_fixture.h"
#include "sample_images.h"

#include <filesystem>

using namespace tarselsim;

namespace {

struct LogbookCase {
    uint16_t code;
    bool brevan;
    const char* translating;
};

class FullDownload : public R750Test, public ::testing::WithParamInterface<LogbookCase> {};

TEST_P(FullDownload, FetchesEveryRecordCellByCell) {
    const LogbookCase& c = GetParam();
    const SampleLogbook lb = buildLogbook(c.code, c.brevan);
    SimOptions opt;
    opt.image = lb.image;
    simulate(opt);

    // Synchronisation with block 0, 511 block steps, and the step that finishes.
    EXPECT_EQ(download(), 513);
    EXPECT_EQ(api.getDownloadStatus(), 0);
    ASSERT_EQ(percents.size(), 513u);
    EXPECT_EQ(percents[0], 0);
    EXPECT_EQ(percents[511], 100);
    EXPECT_EQ(percents[512], 100);
    EXPECT_EQ(percents[256], 50);
    for (size_t i = 1; i < percents.size(); ++i) EXPECT_LE(percents[i - 1], percents[i]);

    const Fetched f = fetch();
    EXPECT_EQ(f.n, static_cast<int32_t>(lb.profileCells.size()));
    EXPECT_EQ(f.m, static_cast<int32_t>(lb.freeCells.size()));
    EXPECT_EQ(f.stor, lb.storCells);
    ASSERT_EQ(f.profiles.size(), lb.profileCells.size());
    for (size_t i = 0; i < f.profiles.size(); ++i) ASSERT_EQ(f.profiles[i], lb.profileCells[i]) << "cell " << i;
    EXPECT_EQ(f.free, lb.freeCells);
    EXPECT_EQ(api.stopDownload(), 0);

    const std::string expected = std::string() +
                                 "[INFO][TrsInit] COM PORT 5 OPENED\n"
                                 "[INFO][TrsClose] closing com port\n"
                                 "[INFO][TrsInit] COM PORT 5 OPENED\n"
                                 "[INFO][readSyncroStream] SYNCRO OK\n"
                                 "[INFO][readSyncroStream] START DATA STREAM\n"
                                 "[INFO][getProgress] DOWNLOAD FINISH\n"
                                 "[INFO][TrsClose] closing com port\n" +
                                 c.translating + "[INFO][downloadProfile]Done\n" +
                                 "[INFO][TrsClose] closing com port\n";
    EXPECT_EQ(log(), expected);
    // At the fixed threshold no image dump is written.
    EXPECT_FALSE(std::filesystem::exists(dir() / "EepromProfile.bin"));
}

INSTANTIATE_TEST_SUITE_P(
    Logbooks, FullDownload,
    ::testing::Values(LogbookCase{17, false, "[INFO][downloadProfile] Mirel/Tarsel translating samples\n"},
                      LogbookCase{17, true, "[INFO][downloadProfile] Brevan translating samples\n"},
                      LogbookCase{1536, false, "[INFO][downloadProfile] Mirel/Tarsel translating samples\n"}),
    [](const auto& info) {
        return info.param.brevan ? std::string("Brevan") : "Code" + std::to_string(info.param.code);
    });

// The two identifications that make a code-17 memory a Brevan: the free area then
// starts at 2048.
class BrevanIdentification : public R750Test,
                             public ::testing::WithParamInterface<std::tuple<uint8_t, uint8_t, uint8_t, int32_t>> {};

TEST_P(BrevanIdentification, ChoosesTheFreeAreaBase) {
    const auto [b12, b13, b14, expectedFree] = GetParam();
    ImageBuilder b(17);
    b.setByte(12, b12);
    b.setByte(13, b13);
    b.setByte(14, b14);
    b.setPtrNextFree(2048 + 20);  // Brevan: 10 words; Mirel: below its base, none
    SimOptions opt;
    opt.image = b.image();
    simulate(opt);
    download();
    EXPECT_EQ(api.DimensioneFree(), expectedFree);
}

INSTANTIATE_TEST_SUITE_P(Bytes12To14, BrevanIdentification,
                         ::testing::Values(std::make_tuple(uint8_t{21}, uint8_t{1}, uint8_t{8}, 10),
                                           std::make_tuple(uint8_t{12}, uint8_t{5}, uint8_t{8}, 10),
                                           std::make_tuple(uint8_t{21}, uint8_t{1}, uint8_t{9}, 0)));

// The simulated device serves every download by itself: after a whole
// download, or one stopped half-way, the next finds the memory from its start;
// a port test alone, which reads nothing, leaves the waiting memory as it is.
struct FirstUse {
    const char* name;
    int steps;        // getProgress calls before the port is closed; -1 the whole download
    int passesAfter;  // passes of the memory the device has begun before the next download
};

class RepeatedDownload : public R750Test, public ::testing::WithParamInterface<FirstUse> {};

TEST_P(RepeatedDownload, TheNextDownloadGetsTheWholeMemory) {
    const FirstUse& c = GetParam();
    const SampleLogbook lb = buildLogbook(17);
    SimOptions opt;
    opt.image = lb.image;
    Simulator& sim = simulate(opt);
    ASSERT_EQ(api.EsisteSeriale(PORT), 1);
    if (c.steps != 0) {
        ASSERT_EQ(api.startDownload(PORT), 1);
        EXPECT_EQ(poll(c.steps < 0 ? 2000 : c.steps), c.steps < 0 ? 513 : c.steps);
        api.stopDownload();
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sim.passesBegun() < c.passesAfter && std::chrono::steady_clock::now() < limit) ::usleep(1000);
    ASSERT_EQ(sim.passesBegun(), c.passesAfter);

    percents.clear();
    EXPECT_EQ(download(), 513);
    EXPECT_EQ(fetch().profiles, lb.profileCells);
}

INSTANTIATE_TEST_SUITE_P(Uses, RepeatedDownload,
                         ::testing::Values(FirstUse{"WholeDownload", -1, 2}, FirstUse{"StoppedHalfWay", 100, 2},
                                           FirstUse{"PortTestOnly", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(R750Test, PreambleStartingWithTheSecondRunSynchronises) {
    const SampleLogbook lb = buildLogbook(17);
    SimOptions opt;
    opt.image = lb.image;
    opt.leadIn = 0;
    opt.skipFirstRun = true;
    simulate(opt);
    EXPECT_EQ(download(), 513);
    EXPECT_EQ(fetch().profiles, lb.profileCells);
}

TEST_F(R750Test, BadFirstCopiesAreReplacedByTheSecond) {
    const SampleLogbook lb = buildLogbook(17);
    SimOptions opt;
    opt.image = lb.image;
    opt.badFirstCopy = {0, 1, 200, 511};
    simulate(opt);
    EXPECT_EQ(download(), 513);
    const Fetched f = fetch();
    EXPECT_EQ(f.profiles, lb.profileCells);
    EXPECT_EQ(f.free, lb.freeCells);
}

}  // namespace
