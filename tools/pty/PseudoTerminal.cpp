#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::~PseudoTerminal() { hangUp(); }

bool PseudoTerminal::open() {
    hangUp();
    if (openPair()) return true;
    const int err = errno;
    hangUp();
    errno = err;
    return false;
}

bool PseudoTerminal::openPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return false;
    char name[128] = {};
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::ptsname_r(master_, name, sizeof name) != 0)
        return false;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) return false;
    termios raw{};
    if (::tcgetattr(slave_, &raw) != 0) return false;
    ::cfmakeraw(&raw);
    if (::tcsetattr(slave_, TCSANOW, &raw) != 0) return false;
    if (::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK) != 0) return false;
    path_ = name;
    return true;
}

void PseudoTerminal::hangUp() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    master_ = -1;
    slave_ = -1;
}

bool PseudoTerminal::hostHasUnread() const {
    // Not TIOCINQ: it counts only what has reached the host's end, and reads 0
    // while the kernel still carries bytes there. A poll of that end first
    // waits for the bytes under way.
    if (slave_ < 0) return false;
    pollfd p{slave_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

void PseudoTerminal::dropUnread() {
    if (slave_ >= 0) ::tcflush(slave_, TCIFLUSH);
}
