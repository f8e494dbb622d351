#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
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

int PseudoTerminal::waitingForHost() const {
    int waiting = 0;
    if (slave_ >= 0) ::ioctl(slave_, TIOCINQ, &waiting);
    return waiting;
}
