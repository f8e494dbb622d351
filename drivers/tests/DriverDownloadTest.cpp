// Whole downloads through the exports of libKavo.so and libR350.so against the
// simulated devices, and the status the host sees while the acquisition runs.

#include "DownloadHarness.h"
#include "SampleDives.h"
#include "SimulatedDevice.h"

#include <gtest/gtest.h>

namespace {

// One device code with the library that serves it and the number of history cells that library
// fills, 4 or 7.
struct Model {
    int32_t code;
    const char* library;
    int32_t lenStor;
};

// Gives names such as code16. The codes differ within each suite, as they must, because gtest
// refuses two cases of one name.
std::string name(const ::testing::TestParamInfo<Model>& info) { return "code" + std::to_string(info.param.code); }

// Compares both arrays to their full size and not only where data is expected: the cells after it
// must read 0. With lenStor 4, history cells 4 to 6 are checked against 0.
void expectArrays(const HostArrays& a, const memimage::DeviceImage& image, int32_t lenStor) {
    const auto history = memimage::expectedHistory(image);
    // A failed ASSERT in this helper returns from the helper only; the calling test carries on
    // with its next line.
    ASSERT_EQ(history.size(), static_cast<std::size_t>(lenStor));
    for (std::size_t i = 0; i < a.history.size(); ++i)
        EXPECT_EQ(a.history[i], i < history.size() ? history[i] : 0) << "history cell " << i;
    const auto profiles = memimage::expectedProfiles(image);
    // Strictly less, so that at least one cell is left after the last record for the 0 that closes
    // the list.
    ASSERT_LT(profiles.size(), a.profiles.size());
    for (std::size_t i = 0; i < a.profiles.size(); ++i) {
        const int32_t want = i < profiles.size() ? profiles[i] : 0;
        // Stops at the first wrong cell, because one shifted record would otherwise print
        // thousands of failures.
        ASSERT_EQ(a.profiles[i], want) << "profile cell " << i;
    }
}

class FullDownload : public ::testing::TestWithParam<Model> {};

// Follows the status through one download: 0 before the start, 1 while polling, 2 at the end and 0
// again after the fetch. The progress stays at 100 even then.
TEST_P(FullDownload, ArraysHoldEveryDiveCellByCell) {
    const Model m = GetParam();
    const auto image = memimage::sampleImage(m.code, 14);
    devicesim::SimulatedDevice device(memimage::buildImage(image));
    ASSERT_TRUE(device.start());
    DriverLibrary lib(m.library);
    ASSERT_TRUE(lib.ok()) << ::dlerror();
    // The driver finds the device by port number through VUMO_COM3, so the variable has to be set
    // before the start.
    pointPortAt(3, device.slavePath());

    EXPECT_EQ(lib.getDownloadStatus(), 0);
    const auto run = runDownload(lib, 3, m.lenStor);
    EXPECT_EQ(run.started, 1);
    EXPECT_EQ(run.finalStatus, 2);
    ASSERT_EQ(run.result, 0);
    expectArrays(run.arrays, image, m.lenStor);
    EXPECT_EQ(lib.getDownloadStatus(), 0) << "the fetch ends the download";
    EXPECT_EQ(lib.getProgress(), 100);
}

// The families are separate suites because they differ in library and in history length, 4 cells
// here and 7 below.
INSTANTIATE_TEST_SUITE_P(KavoFamily, FullDownload,
                         ::testing::Values(Model{1, "libKavo.so", 4}, Model{2, "libKavo.so", 4},
                                           Model{4, "libKavo.so", 4}, Model{64, "libKavo.so", 4}),
                         name);
INSTANTIATE_TEST_SUITE_P(LorvekFamily, FullDownload,
                         ::testing::Values(Model{8, "libR350.so", 7}, Model{16, "libR350.so", 7}), name);

TEST(DriverExports, VersionsPassTheHostGates) {
    DriverLibrary kavo("libKavo.so");
    DriverLibrary r350("libR350.so");
    ASSERT_TRUE(kavo.ok() && r350.ok());
    EXPECT_GE(kavo.getVersion(), 200);  // the RGBM models need 200
    EXPECT_GT(r350.getVersion(), 0);
}

// A null from dlsym on the library's handle means that the name is not exported. The mangled entry
// is needed as well, because a C++ function in namespace ti would be exported under that name and
// a search for TI_CheckSum would miss it.
TEST(DriverExports, OnlyTheFiveExportsAreVisible) {
    for (const char* file : {"libKavo.so", "libR350.so"}) {
        DriverLibrary lib(file);
        ASSERT_TRUE(lib.ok()) << file;
        for (const char* inner : {"Kavo_Versione", "Kavo_AvviaAcquisizione", "TI_CheckSum", "_ZN2ti11TI_CheckSumEPKhm",
                                  "DC_GlobScaricoDati"})
            EXPECT_EQ(::dlsym(lib.handle, inner), nullptr) << file << " shows " << inner;
    }
}

// Holds the acquisition at a chosen read to check the running state, then lets it finish, fetches,
// and downloads once more to show that no state is left over from the first run.
TEST(DriverExports, StatusAndCallingOrderWhileTheAcquisitionRuns) {
    const auto image = memimage::sampleImage(4, 10);
    devicesim::Faults slow;
    slow.answerDelayMs = 15;  // long enough to watch the acquisition at work
    devicesim::SimulatedDevice device(memimage::buildImage(image), slow);
    ASSERT_TRUE(device.start());
    DriverLibrary lib("libKavo.so");
    ASSERT_TRUE(lib.ok());
    pointPortAt(4, device.slavePath());

    // Kept apart from the arrays of the real fetch, so that the refused calls can be shown to have
    // copied nothing.
    HostArrays early;
    EXPECT_EQ(lib.downloadProfile(early.history.data(), 4, early.profiles.data(), 30000), -1)
        << "nothing to fetch before a download";
    // The fourth answer waits: the acquisition sits in that read.
    device.holdAnswer(3);
    ASSERT_EQ(lib.startDownload(4), 1);
    EXPECT_EQ(lib.getDownloadStatus(), 1) << "running as soon as the start returns";
    EXPECT_EQ(lib.startDownload(4), 0) << "one acquisition at a time";
    EXPECT_EQ(lib.downloadProfile(early.history.data(), 4, early.profiles.data(), 30000), -1);
    EXPECT_EQ(early.profiles[0], 0) << "nothing copied while running";

    // The exports answer at once, never waiting for a read: they answer while
    // the read waits for the held answer, which comes only after them.
    ASSERT_TRUE(device.waitForCommands(4, std::chrono::seconds(10)));
    // The fourth command is the one whose answer holdAnswer(3) keeps back, as answers count from
    // 0.
    EXPECT_EQ(lib.getDownloadStatus(), 1);
    EXPECT_LT(lib.getProgress(), 100);
    EXPECT_EQ(lib.startDownload(4), 0);
    EXPECT_EQ(lib.downloadProfile(early.history.data(), 4, early.profiles.data(), 30000), -1);
    device.releaseAnswer();

    std::vector<int32_t> seen;
    int32_t status = 1;
    // The limit turns an acquisition that does not end into a failed status check and not into a
    // test that hangs.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((status = lib.getDownloadStatus()) == 1 && std::chrono::steady_clock::now() < limit) {
        seen.push_back(lib.getProgress());
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    EXPECT_EQ(status, 2);
    // front and back below need at least one value.
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0);
    EXPECT_LT(seen.back(), 100);
    // A progress that jumped straight from 0 to 100 would pass the other checks but not this one.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int p) { return p > 0 && p < 100; }));
    EXPECT_EQ(lib.getProgress(), 100);

    HostArrays a;
    EXPECT_EQ(lib.downloadProfile(a.history.data(), 4, a.profiles.data(), 30000), 0);
    expectArrays(a, image, 4);
    EXPECT_EQ(lib.getDownloadStatus(), 0);

    // A second download on the same device and port works as the first.
    const auto again = runDownload(lib, 4, 4);
    EXPECT_EQ(again.result, 0);
    expectArrays(again.arrays, image, 4);
}

// Offers lengths shorter than the data and checks both sides of the limit: what fits is written,
// what lies beyond is left alone.
TEST(DriverExports, TheFetchWritesOnlyWholeRecordsWithinTheLengths) {
    const auto image = memimage::sampleImage(8, 3, 20);
    devicesim::SimulatedDevice device(memimage::buildImage(image));
    ASSERT_TRUE(device.start());
    DriverLibrary lib("libR350.so");
    ASSERT_TRUE(lib.ok());
    pointPortAt(5, device.slavePath());
    ASSERT_EQ(lib.startDownload(5), 1);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (lib.getDownloadStatus() == 1 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));

    const auto expected = memimage::expectedProfiles(image);
    // Cell 51, the last of the 52 heading cells, holds the number of samples, and each sample
    // takes 5 cells: 20 samples make a record of 52 + 5 * 20 = 152 cells.
    const std::size_t first = 52 + 5 * static_cast<std::size_t>(expected[51]);
    // Room for the first record and half of the second: only the first is
    // written, then one 0 cell; nothing past the length.
    const auto len = static_cast<int32_t>(first + 60);
    // A cell the driver must not write keeps this pattern.
    constexpr int32_t untouched = static_cast<int32_t>(0xAAAAAAAAu);
    // Filled with something other than 0, because the driver writes a closing 0 itself and a stray
    // one would go unseen.
    std::vector<int32_t> history(7, untouched);
    std::vector<int32_t> profiles(30001, untouched);
    // A history length of 2 allows cells 0 and 1 only, so cell 2 must keep its pattern although
    // the array has room for it.
    ASSERT_EQ(lib.downloadProfile(history.data(), 2, profiles.data(), len), 0);
    for (std::size_t i = 0; i < first; ++i) ASSERT_EQ(profiles[i], expected[i]) << i;
    EXPECT_EQ(profiles[first], 0);
    // Begins after the closing 0 and runs past len to the end of the array, so both a partly
    // copied second record and an overrun would show.
    for (std::size_t i = first + 1; i < profiles.size(); ++i) ASSERT_EQ(profiles[i], untouched) << i;
    EXPECT_EQ(history[1], memimage::expectedHistory(image)[1]);
    EXPECT_EQ(history[2], untouched);
}

}  // namespace
