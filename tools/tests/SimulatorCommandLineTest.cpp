// The simulators' command lines: one spelling of each option, a --help that
// says what each fault plays, and the hang-up option doing what it says.

#include "Frames.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A simulator started with `args`, its standard output and error read through one pipe.
class Simulator {
public:
    explicit Simulator(const std::string& program, std::vector<std::string> args) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        const std::string path = std::string(VUMO_PROGRAM_DIR) + program;
        args.insert(args.begin(), path);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
    }
    ~Simulator() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    bool started() const { return pid_ > 0 && out_ >= 0; }

    // Reads the output until `done` says so, the end of the output, or the limit.
    std::string readUntil(const std::function<bool(const std::string&)>& done,
                          std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = Clock::now() + limit;
        while (!done(output_) && Clock::now() < end) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[512];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) break;
            output_.append(buf, static_cast<std::size_t>(n));
        }
        return output_;
    }
    std::string allOutput() {
        return readUntil([](const std::string&) { return false; });
    }

    // The exit status once the program has ended by itself, -1 when it has not
    // within the limit.
    int exitStatus(std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            int status = 0;
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

struct Tool {
    const char* program;
    std::vector<const char*> faults;  // every fault option its --help must explain
};

void PrintTo(const Tool& t, std::ostream* os) { *os << t.program; }

class SimulatorHelp : public ::testing::TestWithParam<Tool> {};

TEST_P(SimulatorHelp, ExplainsEveryFaultAndSpellsTheHangUpOnce) {
    Simulator sim(GetParam().program, {"--help"});
    ASSERT_TRUE(sim.started());
    const std::string help = sim.allOutput();
    EXPECT_EQ(sim.exitStatus(), 0);
    for (const char* fault : GetParam().faults) {
        const auto at = help.find(std::string("  ") + fault + " ");
        ASSERT_NE(at, std::string::npos) << fault << "\n" << help;
        // A word of explanation follows the option on its line.
        const auto line = help.substr(at, help.find('\n', at) - at);
        EXPECT_GT(line.size(), std::string(fault).size() + 20) << line;
    }
    EXPECT_EQ(help.find("--hangup-after"), std::string::npos);

    // The other spelling is no option.
    Simulator old(GetParam().program, {"--hangup-after", "1"});
    ASSERT_TRUE(old.started());
    EXPECT_NE(old.allOutput().find("usage:"), std::string::npos);
    EXPECT_EQ(old.exitStatus(), 2);
}

INSTANTIATE_TEST_SUITE_P(Tools, SimulatorHelp,
                         ::testing::Values(Tool{"kavosim",
                                                {"--bad-checksum", "--refuse", "--faults-from", "--silent-after",
                                                 "--hang-up-after", "--delay"}},
                                           Tool{"r350sim",
                                                {"--bad-checksum", "--refuse", "--faults-from", "--silent-after",
                                                 "--hang-up-after", "--delay"}},
                                           Tool{"tarselsim",
                                                {"--long-lead-in", "--bad-first-copy", "--bad-both-copies", "--silent",
                                                 "--stall-after", "--hang-up-after"}}),
                         [](const auto& info) { return std::string(info.param.program); });

// The path a simulator prints: the first word that names a pseudo-terminal.
std::string devicePath(const std::string& output) {
    const auto at = output.find("/dev/pts/");
    if (at == std::string::npos) return {};
    auto end = output.find_first_of(" )\n", at);
    return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Reads the line until the other end hangs up; false when it never does within the limit.
bool readsUntilHangUp(int fd, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) < 0 && errno != EINTR) return false;
        if (p.revents & POLLHUP) return true;
        if (!(p.revents & POLLIN)) continue;
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0 || (n < 0 && errno == EIO)) return true;
    }
    return false;
}

TEST(SimulatorHangUp, KavosimHangsUpAtTheCommandNamedAndEnds) {
    Simulator sim("kavosim", {"--model", "64", "--hang-up-after", "1"});
    ASSERT_TRUE(sim.started());
    const std::string path =
        devicePath(sim.readUntil([](const std::string& o) { return o.find('\n') != std::string::npos; }));
    ASSERT_FALSE(path.empty());
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    // Command 0 is answered, command 1 is not: the line goes down.
    for (int k = 0; k < 2; ++k) {
        auto command = ti::comandoLettura(static_cast<uint16_t>(0x20 * k), 4);
        std::array<uint8_t, ti::LUNG_COMANDO> frame{};
        std::copy(command.begin(), command.end(), frame.begin());
        frame[command.size()] = ti::TI_CheckSum(command.data(), command.size());
        ASSERT_EQ(::write(fd, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
        if (k == 0) {
            // Echo, ACK, 4 bytes and their sum.
            std::size_t got = 0;
            uint8_t answer[ti::LUNG_COMANDO + 6];
            const auto end = Clock::now() + std::chrono::seconds(20);
            while (got < sizeof answer && Clock::now() < end) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 100) > 0 && (p.revents & POLLIN)) {
                    const ssize_t n = ::read(fd, answer + got, sizeof answer - got);
                    if (n > 0) got += static_cast<std::size_t>(n);
                }
            }
            ASSERT_EQ(got, sizeof answer);
            EXPECT_EQ(answer[ti::LUNG_COMANDO], ti::ACK);
        }
    }
    EXPECT_TRUE(readsUntilHangUp(fd));
    ::close(fd);
    EXPECT_EQ(sim.exitStatus(), 0);
}

TEST(SimulatorHangUp, TarselsimHangsUpAfterTheBlocksNamedAndEnds) {
    Simulator sim("tarselsim", {"--hang-up-after", "2"});
    ASSERT_TRUE(sim.started());
    const std::string path =
        devicePath(sim.readUntil([](const std::string& o) { return o.find('\n') != std::string::npos; }));
    ASSERT_FALSE(path.empty());
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(readsUntilHangUp(fd));
    ::close(fd);
    EXPECT_EQ(sim.exitStatus(), 0);
}

// Reads `n` bytes from the line, or what came within the limit.
std::string readBytes(int fd, std::size_t n, std::chrono::seconds limit = std::chrono::seconds(20)) {
    std::string got;
    const auto end = Clock::now() + limit;
    while (got.size() < n && Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0 || !(p.revents & POLLIN)) continue;
        char buf[4096];
        const ssize_t r = ::read(fd, buf, std::min(sizeof buf, n - got.size()));
        if (r > 0) got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
}

TEST(SimulatorDownloads, TarselsimServesEveryDownloadByItself) {
    Simulator sim("tarselsim", {"--model", "brevan"});
    ASSERT_TRUE(sim.started());
    const std::string path =
        devicePath(sim.readUntil([](const std::string& o) { return o.find('\n') != std::string::npos; }));
    ASSERT_FALSE(path.empty());
    // Lead-in, the two marker runs and the gap between them, 512 blocks twice with their sums.
    const std::size_t streamBytes = 16 + 3 + 4 + 3 + 512 * 66;
    std::string first;
    for (int download = 0; download < 3; ++download) {
        SCOPED_TRACE(download);
        // Each download once the simulator tells that it sends the memory for it.
        const std::string pass = "sending the memory (" + std::to_string(download + 1) + ")";
        ASSERT_NE(sim.readUntil([&](const std::string& o) { return o.find(pass) != std::string::npos; }).find(pass),
                  std::string::npos);
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        // The second download stops half-way: the next still gets the memory from its start.
        const std::string got = readBytes(fd, download == 1 ? streamBytes / 2 : streamBytes);
        ::close(fd);
        if (download == 0) first = got;
        ASSERT_EQ(first.size(), streamBytes);
        EXPECT_EQ(got, first.substr(0, got.size()));
        EXPECT_EQ(got.size(), download == 1 ? streamBytes / 2 : streamBytes);
    }
}

}  // namespace
