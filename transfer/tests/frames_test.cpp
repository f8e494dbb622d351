// Command frames: the read-memory exchange of getDCType and the bootstrap request
// of StartBSL.
#include "PseudoTerminal.h"
#include "frames.h"
#include "r750_fixture.h"
#include "sample_images.h"

#include <cerrno>
#include <cstring>
#include <poll.h>

using namespace tarselsim;

namespace {

// The last two digits of a command are the low byte of the sum of the ASCII codes between "<" and
// the sum itself: "51000020" adds up to 0x188, so 88 follows. The address goes out low byte first,
// 0x1234 as "3412", and the length 32 as "20".
TEST(Frames, ReadCommandAndReplyChecks) {
    EXPECT_EQ(r750::readCommandFrame(0, 32), "<5100002088>");
    EXPECT_EQ(r750::readCommandFrame(0x1234, 32), "<5134122092>");
    EXPECT_EQ(r750::HexPairToByte("6C"), 0x6C);
    EXPECT_EQ(r750::HexPairToByte("0F"), 15);
    // A reply's sum covers just its sign character: '+' is 0x2B and '-' is 0x2D. A refusal is
    // therefore a valid frame too; the check judges form, not meaning.
    EXPECT_TRUE(r750::CheckReplyFrame("<+2B>", 5));
    EXPECT_TRUE(r750::CheckReplyFrame("<-2D>", 5));
    EXPECT_FALSE(r750::CheckReplyFrame("<+2C>", 5));
    EXPECT_FALSE(r750::CheckReplyFrame("+2B>x", 5));
    // The length stays 5, so the fifth byte looked at is the string's terminating null, still
    // inside the literal.
    EXPECT_FALSE(r750::CheckReplyFrame("<+2B", 5));
}

// A bare pseudo-terminal whose far end the test plays itself, for replies that must
// already be waiting when the library reads.
class RawLine {
public:
    RawLine() { EXPECT_TRUE(pty_.open()) << std::strerror(errno); }
    void send(const std::string& s) {
        ASSERT_EQ(::write(pty_.master(), s.data(), s.size()), static_cast<ssize_t>(s.size()));
    }
    // Collects what the library wrote until the line has been quiet for 100 ms. A hang-up also
    // wakes poll, so a read giving nothing or an error must end the loop.
    std::string receive() {
        std::string out;
        pollfd p{pty_.master(), POLLIN, 0};
        while (::poll(&p, 1, 100) > 0) {
            char buf[256];
            const ssize_t n = ::read(pty_.master(), buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        return out;
    }
    const std::string& path() const { return pty_.devicePath(); }

private:
    PseudoTerminal pty_;
};

class Commands : public R750Test {};

TEST_F(Commands, GetDCTypeReadsTheFirstBlockByCommand) {
    ImageBuilder b(1536);
    // Five different values, 0xAA to 0xAE, so that swapped output pointers would show.
    for (uint8_t i = 10; i < 15; ++i) b.setByte(i, static_cast<uint8_t>(0xA0 + i));
    SimOptions opt;
    opt.image = b.image();
    opt.stream = false;
    Simulator& sim = simulate(opt);
    int32_t v[5] = {-1, -1, -1, -1, -1};
    // A failed exchange returns 0 as well, so the five values and the log are what prove that this
    // one succeeded.
    EXPECT_EQ(api.getDCType(PORT, &v[0], &v[1], &v[2], &v[3], &v[4]), 0);  // byte 1 of 0x0600
    EXPECT_EQ(std::vector<int32_t>(v, v + 5), (std::vector<int32_t>{0xAA, 0xAB, 0xAC, 0xAD, 0xAE}));
    EXPECT_EQ(sim.received(), "<5100002088>");
    EXPECT_EQ(log(),
              "[INFO][TrsInit] COM PORT 5 OPENED\n"
              "[INFO][TrsTxBuffer] End Transmission \n"
              "[INFO][TrsClose] closing com port\n");
}

TEST_F(Commands, GetDCTypeWithoutPointersStillAnswers) {
    ImageBuilder b(17);
    SimOptions opt;
    opt.image = b.image();
    opt.stream = false;
    simulate(opt);
    EXPECT_EQ(api.getDCType(PORT, nullptr, nullptr, nullptr, nullptr, nullptr), 17);
}

TEST_F(Commands, GetDCTypeRejectsAWrongSum) {
    RawLine line;
    pointPort(PORT, line.path());
    std::string reply = "<";
    // 64 hex digits stand for the 32 bytes a block read asks for, each pair "11" giving 0x11.
    for (int i = 0; i < 64; ++i) reply += '1';  // digits add up to 64 x 0x31 = 0xC40
    line.send(reply + "41>");
    int32_t v = -1;
    EXPECT_EQ(api.getDCType(PORT, &v, nullptr, nullptr, nullptr, nullptr), 0);
    // The outputs are written only once the sum has been accepted.
    EXPECT_EQ(v, -1);
    // The sum is taken modulo 256: "40" is right.
    line.send(reply + "40>");
    EXPECT_EQ(api.getDCType(PORT, &v, nullptr, nullptr, nullptr, nullptr), 0x11);
    EXPECT_EQ(v, 0x11);
}

TEST_F(Commands, GetDCTypeOnAMissingPort) {
    pointPort(PORT, (dir() / "none").string());
    int32_t v = -1;
    ::testing::internal::CaptureStdout();
    // One variable serves all five outputs, so a write through any of them would change the -1.
    EXPECT_EQ(api.getDCType(PORT, &v, &v, &v, &v, &v), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Burst read failed\n");
    EXPECT_EQ(v, -1);
}

struct BslCase {
    const char* name;
    const char* reply;  // waiting on the line before the request goes out
    int32_t result;
    const char* entry;
};

class Bootstrap : public R750Test, public ::testing::WithParamInterface<BslCase> {};

TEST_P(Bootstrap, JudgesTheReply) {
    const BslCase& c = GetParam();
    RawLine line;
    pointPort(PORT, line.path());
    // The reply is queued before the port is opened, so these cases depend on StartBSL keeping
    // input that is already waiting.
    line.send(c.reply);
    EXPECT_EQ(api.StartBSL(PORT), c.result);
    // The request follows the same sum rule: '5' and '6' are 0x35 + 0x36 = 0x6B.
    EXPECT_EQ(line.receive(), "<566B>");
    EXPECT_EQ(log(), std::string("[INFO][TrsInit] COM PORT 5 OPENED\n"
                                 "[INFO][TrsTxBuffer] End Transmission \n") +
                         c.entry + "[INFO][TrsClose] closing com port\n");
}

// Garbled carries 2C where '+' needs 2B and ends with the same result as a refusal. The log entry
// has the ERROR tag for an accepted reply too; iRetVal tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Replies, Bootstrap,
    ::testing::Values(
        BslCase{"Accepted", "<+2B>", 1, "[ERROR][callBootstrapLoader] Got a message from the DC, iRetVal = 1\n"},
        BslCase{"Refused", "<-2D>", 0, "[ERROR][callBootstrapLoader] Got a message from the DC, iRetVal = 0\n"},
        BslCase{"Garbled", "<+2C>", 0, "[ERROR][callBootstrapLoader] Got a message from the DC, iRetVal = 0\n"},
        BslCase{"Silent", "", 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, StartBSLOnAMissingPort) {
    pointPort(PORT, (dir() / "none").string());
    EXPECT_EQ(api.StartBSL(PORT), 0);
    // A failed open does not end the call at once: setting the time-outs fails next, and the close
    // is still logged.
    EXPECT_EQ(log(),
              "[INFO][TrsInit] FAILED TO OPEN SERIAL PORT 5\n"
              "[ERROR][callBootstrapLoader] Can't set timeouts!\n"
              "[INFO][TrsClose] closing com port\n");
}

}  // namespace
