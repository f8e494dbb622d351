#include "platform/WithoutRights.h"

#include <QProcessEnvironment>
#include <QRegularExpression>

#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

namespace {
// Debian's nobody and nogroup. Looked up by number: a child forked from a
// program with threads may not call getpwnam().
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
}  // namespace

bool giveUpRights() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(kNoGroup) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody;
}

ChildProgram::ChildProgram(const QString& program, const QStringList& arguments, const QStringList& environment,
                           const QString& folder)
    : m_folder(folder.toLocal8Bit()) {
    m_program = ::open(program.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    m_ready = m_program >= 0;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) {
        const qsizetype at = entry.indexOf(QLatin1Char('='));
        env.insert(entry.left(at), entry.mid(at + 1));
    }
    // A suppression file is read by the sanitizer runtime as the program
    // starts: it is named by a descriptor of the child's own.
    static const QRegularExpression suppressions(QStringLiteral("(^|[: ])suppressions=([^: ]+)"));
    for (const QString& name : env.keys()) {
        if (!name.endsWith(QStringLiteral("SAN_OPTIONS"))) continue;
        QString value = env.value(name);
        const QRegularExpressionMatch m = suppressions.match(value);
        if (!m.hasMatch()) continue;
        const int fd = ::open(m.captured(2).toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            m_ready = false;
            continue;
        }
        m_kept.push_back(fd);
        value.replace(m.capturedStart(2), m.capturedLength(2), QStringLiteral("/proc/self/fd/%1").arg(fd));
        env.insert(name, value);
    }

    m_arguments.push_back(program.toLocal8Bit());
    for (const QString& a : arguments) m_arguments.push_back(a.toLocal8Bit());
    for (const QString& e : env.toStringList()) m_environment.push_back(e.toLocal8Bit());
    for (QByteArray& a : m_arguments) m_argv.push_back(a.data());
    m_argv.push_back(nullptr);
    for (QByteArray& e : m_environment) m_envp.push_back(e.data());
    m_envp.push_back(nullptr);
}

ChildProgram::~ChildProgram() {
    if (m_program >= 0) ::close(m_program);
    for (const int fd : m_kept) ::close(fd);
}

void ChildProgram::exec(bool withoutRights) const {
    // Only async-signal-safe calls from here on.
    for (const int fd : m_kept) ::fcntl(fd, F_SETFD, 0);
    if (::chdir(m_folder.constData()) != 0) _exit(65);
    if (withoutRights && !giveUpRights()) _exit(64);
    ::fexecve(m_program, m_argv.data(), m_envp.data());
    _exit(65);
}
