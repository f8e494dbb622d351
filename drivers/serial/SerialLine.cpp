/*
 * Opens, configures and closes a terminal line through POSIX calls and keeps no state of its own.
 * The caller holds the descriptor that openExclusive gives, applies makeRaw between tcgetattr and
 * tcsetattr, and gives the descriptor back through closeExclusive.
 */
#include "SerialLine.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace serial {

std::string portDeviceName(int32_t port) {
    if (port < 1) return {};
    const std::string var = "VUMO_COM" + std::to_string(port);
    if (const char* dev = std::getenv(var.c_str()); dev && *dev) return dev;
    return "/dev/ttyS" + std::to_string(port - 1);
}

Opened openExclusive(const std::string& device, int& fd) {
    if (device.empty()) return Opened::Failed;
    const int f = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // EBUSY is the answer of a terminal that another holder has put in exclusive mode.
    if (f < 0) return errno == EBUSY ? Opened::InUse : Opened::Failed;
    if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(f);
        return err == EWOULDBLOCK ? Opened::InUse : Opened::Failed;
    }
    ::ioctl(f, TIOCEXCL);
    fd = f;
    return Opened::Ok;
}

// Changes only the structure; nothing reaches the line until the caller passes it to tcsetattr.
bool makeRaw(termios& t, speed_t speed) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                        IXANY | INPCK | IGNPAR);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores the carrier line, so a cable that lacks it does not count as a hang-up.
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return ::cfsetispeed(&t, speed) == 0 && ::cfsetospeed(&t, speed) == 0;
}

bool raiseModemLines(int fd) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    return ::ioctl(fd, TIOCMBIS, &lines) == 0 || errno == ENOTTY || errno == EINVAL;
}

void closeExclusive(int fd) {
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

}  // namespace serial
