/*
 * Runs a program with its three standard streams on pipes and gathers its output while watching
 * for its end. After `start` has made the pipes and the child, the waiting methods all go through
 * `pump`, which polls both output pipes and a process descriptor together, adds what came to the
 * buffers and reaps the child once. `waitForLine` and `nextLine` share one read position in the
 * collected output, so a line taken by one is gone for the other. A descriptor of -1 marks a
 * closed stream throughout, and deadlines use the steady clock, so changes of the system time
 * don't stretch a wait.
 */
#include "ChildProcess.h"

#include "platform/WithoutRights.h"

#include <QDir>

#include <QList>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as wait for ever. Less than a whole
// millisecond counts as 0.
int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Resetting to -1 makes a second call harmless and makes poll skip the entry.
void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Reads what is there without waiting; false at the end of the stream.
bool readAvailable(int& fd, QByteArray& into) {
    char chunk[4096];
    for (;;) {
        // The descriptor must be non-blocking, or the read after the last available byte would
        // hang here instead of giving EAGAIN.
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got > 0) {
            into.append(chunk, got);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        // End of file and unexpected errors both close the stream; callers recognise this by the
        // descriptor being -1.
        closeFd(fd);
        return false;
    }
}
}  // namespace

// A child already reaped is not signalled, since its process id may by then belong to another
// process. The waitpid after the kill keeps a zombie from staying behind.
ChildProcess::~ChildProcess() {
    if (m_pid > 0 && !m_ended) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
    }
    closeFd(m_pidfd);
    closeFd(m_in);
    closeFd(m_outFd);
    closeFd(m_errFd);
}

bool ChildProcess::start(const QString& program, const QStringList& arguments, const QStringList& environment,
                         bool asNobody) {
    // Everything the child needs is made before the fork: between fork and
    // exec only async-signal-safe calls are made. The program runs from a
    // handle opened here, so nobody need not reach the build folder.
    const ChildProgram child(program, arguments, environment, QDir::currentPath());
    if (!child.ready()) return false;

    int in[2], out[2], err[2];
    // Close-on-exec keeps the parent's pipe ends out of the new program. If the child kept the
    // write end of its own input, it would never see that input end.
    if (pipe2(in, O_CLOEXEC) != 0) return false;
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return false;
    m_pid = fork();
    if (m_pid == 0) {
        // The copies made by dup2 don't carry the close-on-exec flag, so the three standard
        // streams survive the exec.
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        child.exec(asNobody);
    }
    // The parent has to drop the child's ends: while it held a write end itself, reading the
    // output would never reach the end of the stream.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    m_in = in[1];
    m_outFd = out[0];
    m_errFd = err[0];
    if (m_pid < 0) return false;
    fcntl(m_outFd, F_SETFL, O_NONBLOCK);
    fcntl(m_errFd, F_SETFL, O_NONBLOCK);
    // A process descriptor becomes readable when the process ends, so one poll can wait for output
    // and for the end without a signal handler.
    m_pidfd = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
    return m_pidfd >= 0;
}

bool ChildProcess::pump(int milliseconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // Poll ignores negative descriptors, so closed streams and an ended child drop out of the
        // wait.
        pollfd p[3] = {{m_outFd, POLLIN, 0}, {m_errFd, POLLIN, 0}, {m_ended ? -1 : m_pidfd, POLLIN, 0}};
        const int n = poll(p, 3, msLeft(deadline));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return m_ended;
        // Any event counts, not just POLLIN: a hang-up without data must also lead to a read,
        // which then closes the stream.
        if (p[0].revents) readAvailable(m_outFd, m_out);
        if (p[1].revents) readAvailable(m_errFd, m_err);
        if (p[2].revents && !m_ended) {
            // Doesn't block, as the descriptor has already reported the end. Setting `m_ended`
            // ensures that the child is reaped only once.
            waitpid(m_pid, &m_status, 0);
            m_ended = true;
        }
        // Some output or the end came: the caller looks at it.
        return m_ended;
    }
}

bool ChildProcess::waitForLine(const QByteArray& line, int milliseconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // Goes through the complete lines only; a line without its newline stays in the buffer
        // until the rest arrives. Lines that don't match are used up too.
        for (qsizetype end = m_out.indexOf('\n', m_lineStart); end >= 0; end = m_out.indexOf('\n', m_lineStart)) {
            const QByteArray found = m_out.mid(m_lineStart, end - m_lineStart);
            m_lineStart = end + 1;
            if (found == line) return true;
        }
        // An ended child alone is not enough to give up: its last lines may still be in the pipe,
        // so the stream must be closed as well.
        if ((m_ended && m_outFd < 0) || msLeft(deadline) == 0) return false;
        pump(msLeft(deadline));
        // After the end the rest of the output is read without waiting.
        if (m_ended && m_outFd >= 0) readAvailable(m_outFd, m_out);
    }
}

// An empty line from the child looks the same to the caller as a timeout or the end of the output.
QByteArray ChildProcess::nextLine(int milliseconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const qsizetype end = m_out.indexOf('\n', m_lineStart);
        if (end >= 0) {
            const QByteArray found = m_out.mid(m_lineStart, end - m_lineStart);
            m_lineStart = end + 1;
            return found;
        }
        if ((m_ended && m_outFd < 0) || msLeft(deadline) == 0) return {};
        pump(msLeft(deadline));
        if (m_ended && m_outFd >= 0) readAvailable(m_outFd, m_out);
    }
}

bool ChildProcess::writeInput(const QByteArray& bytes) {
    // Success means that every byte was taken in one write; a partial write counts as failure.
    return m_in >= 0 && write(m_in, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
}

void ChildProcess::signal(int number) {
    if (m_pid > 0 && !m_ended) kill(m_pid, number);
}

// Returns false at once if no child was started. Draining the pipes afterwards has its own limit
// of ten seconds, which matters when a process started by the child still holds them open.
bool ChildProcess::waitForEnd(int milliseconds) {
    if (m_pid <= 0) return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (!m_ended && msLeft(deadline) > 0) pump(msLeft(deadline));
    if (!m_ended) return false;
    // The child is gone: its pipes end as soon as what it wrote is read.
    const auto drained = Clock::now() + std::chrono::seconds(10);
    while ((m_outFd >= 0 || m_errFd >= 0) && msLeft(drained) > 0) pump(msLeft(drained));
    return true;
}

// Searches everything collected so far, whatever `waitForLine` and `nextLine` have already passed,
// and includes a last line that has no newline yet.
QStringList ChildProcess::linesStartingWith(const QByteArray& prefix) const {
    QStringList lines;
    for (const QByteArray& line : m_out.split('\n'))
        if (line.startsWith(prefix)) lines << QString::fromUtf8(line.mid(prefix.size()));
    return lines;
}
