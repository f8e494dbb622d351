#include "gui/platform/TerminationRequests.h"

#include "platform/EndRequest.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};
// The pipe's write end as the handler sees it; -1 while no instance lives.
volatile sig_atomic_t g_writeEnd = -1;
std::array<struct sigaction, kSignals.size()> g_replaced{};
std::array<bool, kSignals.size()> g_installed{};

extern "C" void onTerminationSignal(int signal) {
    // A second request: the first one has not ended the program (a long
    // computation, a loop that does not look), so the process ends here. Only
    // async-signal-safe calls: _exit, not exit (no destructors, no buffers).
    if (endRequest::note() > 1) _exit(128 + signal);
    const int saved = errno;
    const char request = 1;
    // A full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = write(g_writeEnd, &request, 1);
    errno = saved;
}
}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> onRequest, std::function<void()> onCommitData)
    : m_onRequest(std::move(onRequest)), m_onCommitData(std::move(onCommitData)) {
    // The session's commit is not an end: the program may not quit within it.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this] {
            if (m_onCommitData) m_onCommitData();
        });
    int fds[2];
    // Without a pipe the signals keep their own action: the program still ends.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_readEnd = fds[0];
    m_writeEnd = fds[1];
    g_writeEnd = m_writeEnd;
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readRequests(); });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t k = 0; k < kSignals.size(); ++k) {
        struct sigaction before {};
        sigaction(kSignals[k], nullptr, &before);
        if (before.sa_handler == SIG_IGN) continue;
        g_installed[k] = sigaction(kSignals[k], &action, &g_replaced[k]) == 0;
    }
}

TerminationRequests::~TerminationRequests() {
    for (size_t k = 0; k < kSignals.size(); ++k) {
        if (g_installed[k]) sigaction(kSignals[k], &g_replaced[k], nullptr);
        g_installed[k] = false;
    }
    g_writeEnd = -1;
    delete m_notifier;
    if (m_readEnd >= 0) close(m_readEnd);
    if (m_writeEnd >= 0) close(m_writeEnd);
}

void TerminationRequests::readRequests() {
    // Requests that came together are one: the program ends once.
    char requests[64];
    while (read(m_readEnd, requests, sizeof requests) > 0) {
    }
    if (m_onRequest) m_onRequest();
}
