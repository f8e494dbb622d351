// The serial unit all three driver libraries are built with: which device a
// port number names, and that a port one open holds is refused to the next.

#include "PseudoTerminal.h"
#include "SerialLine.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

TEST(SerialLine, PortNumberNamesTheEnvironmentsDeviceElseTtyS) {
    struct Case {
        int32_t port;
        const char* variable;  // VUMO_COMn's value; nullptr: not set
        std::string device;
    };
    // Without a variable, port n maps to ttyS(n-1), so 40 gives /dev/ttyS39. An empty variable
    // counts as not set, and ports below 1 name no device, even port 0 with its variable set.
    const Case cases[] = {
        {3, "/dev/pts/9", "/dev/pts/9"}, {3, "", "/dev/ttyS2"}, {3, nullptr, "/dev/ttyS2"}, {1, nullptr, "/dev/ttyS0"},
        {40, nullptr, "/dev/ttyS39"},    {0, "/dev/pts/9", ""}, {-1, nullptr, ""},
    };
    for (const Case& k : cases) {
        const std::string name = "VUMO_COM" + std::to_string(k.port);
        // Both branches act on the variable, so a value inherited from the surrounding environment
        // cannot decide a case.
        if (k.variable)
            ::setenv(name.c_str(), k.variable, 1);
        else
            ::unsetenv(name.c_str());
        EXPECT_EQ(serial::portDeviceName(k.port), k.device) << k.port << " " << (k.variable ? k.variable : "unset");
        ::unsetenv(name.c_str());
    }
}

TEST(SerialLine, APortHeldByOneOpenIsInUseForTheNext) {
    // A pseudo terminal stands in for the port, so the test needs no serial hardware.
    PseudoTerminal line;
    ASSERT_TRUE(line.open()) << std::strerror(errno);
    const std::string& name = line.devicePath();

    int first = -1;
    ASSERT_EQ(serial::openExclusive(name, first), serial::Opened::Ok);
    termios settings{};
    ASSERT_EQ(::tcgetattr(first, &settings), 0);
    EXPECT_TRUE(serial::makeRaw(settings, B9600));
    EXPECT_EQ(::tcsetattr(first, TCSANOW, &settings), 0);
    EXPECT_TRUE(serial::raiseModemLines(first)) << "a line without modem lines is no failure";

    int second = -1;
    EXPECT_EQ(serial::openExclusive(name, second), serial::Opened::InUse);
    // A refused open leaves the descriptor at -1, so there is nothing to close before the retry
    // below.
    EXPECT_EQ(second, -1);
    serial::closeExclusive(first);
    EXPECT_EQ(serial::openExclusive(name, second), serial::Opened::Ok) << "closing gives the port back";
    serial::closeExclusive(second);
    int none = -1;
    // A missing device and an empty name both report Failed, which keeps them apart from a port
    // that is merely held.
    EXPECT_EQ(serial::openExclusive("/dev/vumo-no-such-port", none), serial::Opened::Failed);
    EXPECT_EQ(serial::openExclusive("", none), serial::Opened::Failed);
}

}  // namespace
