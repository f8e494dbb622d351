// Faults of the line and of the device: the outcome the host reads, the
// acquisition thread gone, and never a hang beyond the time-outs.

#include "DownloadHarness.h"
#include "MemoryMap.h"
#include "SampleDives.h"
#include "SimulatedDevice.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// One fault with the code that downloadProfile must return for it: 0 when the download gets over
// the fault, 1 when the transfer fails.
struct LineFault {
    const char* name;
    devicesim::Faults faults;
    int32_t result;
};

// gtest finds this overload through the argument's namespace, so it must stay beside LineFault.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const LineFault& f, std::ostream* os) { *os << f.name; }

devicesim::Faults badChecksum(int from, int n) {
    devicesim::Faults f;
    f.faultsFrom = from;
    f.badChecksum = n;
    return f;
}
devicesim::Faults refusal(int from, int n) {
    devicesim::Faults f;
    f.faultsFrom = from;
    f.refusals = n;
    return f;
}
devicesim::Faults silentAfter(int k) {
    devicesim::Faults f;
    f.silentAfter = k;
    return f;
}
devicesim::Faults hangUpAfter(int k) {
    devicesim::Faults f;
    f.hangUpAfter = k;
    return f;
}

// Each case runs the same download; only the fault and the expected result change.
class LineFaults : public ::testing::TestWithParam<LineFault> {};

TEST_P(LineFaults, EndWithTheOutcomeAndNoThreadLeft) {
    const LineFault& f = GetParam();
    const auto image = memimage::sampleImage(64, 6);
    // Taken before the device and the library exist and compared after the inner block has
    // destroyed both, so a thread that either of them leaves behind shows as a difference.
    const int before = threadCount();
    {
        devicesim::SimulatedDevice device(memimage::buildImage(image), f.faults);
        ASSERT_TRUE(device.start());
        DriverLibrary lib("libKavo.so");
        ASSERT_TRUE(lib.ok());
        pointPortAt(6, device.slavePath());

        const auto run = runDownload(lib, 6, 4);
        EXPECT_EQ(run.started, 1);
        // Status 2 means ended, not succeeded: failed transfers reach it too, and only the result
        // of the fetch tells them apart.
        EXPECT_EQ(run.finalStatus, 2);
        EXPECT_EQ(run.result, f.result);
        // Three tries of 500 ms at the most for the read that fails.
        EXPECT_LT(run.took, std::chrono::milliseconds(4000));
        // A fault that the retries got over must leave no trace, so the records are compared cell
        // by cell and not just by the result.
        if (f.result == 0) {
            const auto expected = memimage::expectedProfiles(image);
            for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(run.arrays.profiles[i], expected[i]) << i;
        } else {
            EXPECT_EQ(run.arrays.profiles[0], 0) << "a failed download hands back no records";
            EXPECT_EQ(run.arrays.history[0], 0);
        }
        // The fetch brings the status back to 0 after a failure as well as after a success.
        EXPECT_EQ(lib.getDownloadStatus(), 0);
    }
    EXPECT_EQ(threadCount(), before);
}

// The count of bad answers decides the outcome. A read has three tries, so 2 bad answers still
// leave one that can succeed and the result is 0, while 1000 outlast every try and give 1.
INSTANTIATE_TEST_SUITE_P(Kavo, LineFaults,
                         ::testing::Values(LineFault{"badChecksumRetried", badChecksum(3, 2), 0},
                                           LineFault{"refusalRetried", refusal(1, 2), 0},
                                           LineFault{"badChecksumEveryTime", badChecksum(2, 1000), 1},
                                           LineFault{"refusedEveryTime", refusal(0, 1000), 1},
                                           LineFault{"silent", silentAfter(2), 1},
                                           // The port opened: a line that goes down is a failed transfer.
                                           LineFault{"hangUp", hangUpAfter(3), 1},
                                           LineFault{"hangUpAtTheFirstCommand", hangUpAfter(0), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The start still answers 1, because the port is opened later, by the acquisition. The missing
// device therefore shows only in the fetch, as result 2.
TEST(PortFaults, MissingPortIsAPortError) {
    DriverLibrary lib("libR350.so");
    ASSERT_TRUE(lib.ok());
    pointPortAt(9, "/nonexistent/vumo-serial-port");
    const auto run = runDownload(lib, 9, 7);
    EXPECT_EQ(run.started, 1);
    EXPECT_EQ(run.finalStatus, 2);
    EXPECT_EQ(run.result, 2);
}

// A plain file can be opened and locked, but tcgetattr refuses it because it is no terminal. The
// host reads the same 2 as for a missing device.
TEST(PortFaults, AFileThatIsNoSerialLineIsAPortError) {
    // The process id in the name keeps test runs at the same time from sharing one file.
    const auto file = std::filesystem::temp_directory_path() / ("vumo-not-a-tty-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    DriverLibrary lib("libKavo.so");
    ASSERT_TRUE(lib.ok());
    pointPortAt(10, file.string());
    const auto run = runDownload(lib, 10, 4);
    EXPECT_EQ(run.result, 2);
    std::filesystem::remove(file);
}

// Ports 0 and -3 give an empty device name, which openExclusive turns down before it makes any
// system call.
TEST(PortFaults, PortsBelowOneNameNoDevice) {
    DriverLibrary lib("libKavo.so");
    ASSERT_TRUE(lib.ok());
    EXPECT_EQ(runDownload(lib, 0, 4).result, 2);
    EXPECT_EQ(runDownload(lib, -3, 4).result, 2);
}

TEST(PortFaults, PortAlreadyOpenElsewhereAnswersMinusOneUntilTheFetch) {
    devicesim::SimulatedDevice device(memimage::buildImage(memimage::sampleImage(1, 2)));
    ASSERT_TRUE(device.start());
    // Opened without the exclusive mode, so the driver's own open succeeds and it is the lock
    // below that stops it.
    const int holder = ::open(device.slavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    // A flock lock belongs to the open file and not to the process, so it conflicts with the
    // driver's lock even though both are taken in this one process.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    DriverLibrary lib("libKavo.so");
    ASSERT_TRUE(lib.ok());
    pointPortAt(11, device.slavePath());
    const auto run = runDownload(lib, 11, 4);
    // A port in use ends the poll with -1 where other outcomes end it with 2. The fetch still
    // answers 2, the port error, and then clears the status.
    EXPECT_EQ(run.finalStatus, -1);
    EXPECT_EQ(run.result, 2);
    EXPECT_EQ(lib.getDownloadStatus(), 0);
    ::close(holder);

    // Free again: the next download goes through.
    EXPECT_EQ(runDownload(lib, 11, 4).result, 0);
}

TEST(PortFaults, TheOtherDriverFindsThePortInUseWhileADownloadRuns) {
    devicesim::Faults slow;
    slow.answerDelayMs = 20;
    devicesim::SimulatedDevice device(memimage::buildImage(memimage::sampleImage(2, 4)), slow);
    ASSERT_TRUE(device.start());
    DriverLibrary kavo("libKavo.so");
    DriverLibrary r350("libR350.so");
    ASSERT_TRUE(kavo.ok() && r350.ok());
    pointPortAt(12, device.slavePath());
    ASSERT_EQ(kavo.startDownload(12), 1);
    // The first command on the line: Kavo holds the port from here to its end,
    // 20 ms an answer for many more commands.
    ASSERT_TRUE(device.waitForCommands(1, std::chrono::seconds(10)));
    // This refused attempt must also leave the running download alone, which the fetch from Kavo
    // at the end confirms.
    const auto second = runDownload(r350, 12, 7);
    EXPECT_EQ(second.finalStatus, -1);
    EXPECT_EQ(second.result, 2);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (kavo.getDownloadStatus() == 1 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    HostArrays a;
    EXPECT_EQ(kavo.downloadProfile(a.history.data(), 4, a.profiles.data(), 30000), 0);
}

// The line works here and only the contents are wrong, so the expected result is 3 and not the 1
// of a failed transfer.
TEST(DeviceFaults, MemoryThatContradictsItsMapEndsWithoutRecords) {
    auto memory = memimage::buildImage(memimage::sampleImage(16, 3));
    // "Ptr. Next" beyond the end of the profile area.
    memory[ti::generali::PTR_NEXT] = 0xFF;
    // With both bytes at 0xFF the value is 65535, whichever byte comes first.
    memory[ti::generali::PTR_NEXT + 1] = 0xFF;
    devicesim::SimulatedDevice device(std::move(memory));
    ASSERT_TRUE(device.start());
    DriverLibrary lib("libR350.so");
    ASSERT_TRUE(lib.ok());
    pointPortAt(13, device.slavePath());
    const auto run = runDownload(lib, 13, 7);
    EXPECT_EQ(run.result, 3);
    EXPECT_EQ(run.arrays.profiles[0], 0);
}

// The acquisition thread runs code that belongs to the library, so it has to be joined before the
// unloading is complete; a thread still running would go on in memory that is no longer mapped.
TEST(Unload, ClosingTheLibraryMidDownloadStopsAndJoinsTheAcquisition) {
    devicesim::Faults slow;
    slow.answerDelayMs = 30;
    devicesim::SimulatedDevice device(memimage::buildImage(memimage::sampleImage(4, 20)), slow);
    ASSERT_TRUE(device.start());
    // Taken after the device has started, and the device outlives the last check, so any thread of
    // its own is in both counts and the difference comes from the driver.
    const int before = threadCount();
    // Held by pointer so that the test can unload the library in the middle of the download and
    // not only at the end of the scope.
    auto lib = std::make_unique<DriverLibrary>("libKavo.so");
    ASSERT_TRUE(lib->ok());
    pointPortAt(14, device.slavePath());
    ASSERT_EQ(lib->startDownload(14), 1);
    // Reading: the device has its first command, and seconds of answers to go.
    ASSERT_TRUE(device.waitForCommands(1, std::chrono::seconds(10)));
    ASSERT_EQ(lib->getDownloadStatus(), 1);
    EXPECT_EQ(threadCount(), before + 1);
    const auto t0 = std::chrono::steady_clock::now();
    lib.reset();  // dlclose
    // Well below the time the remaining answers need, so a driver that finished the download
    // before it let go would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1500));
    EXPECT_EQ(threadCount(), before);
}

}  // namespace
