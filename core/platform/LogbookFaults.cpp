#include "platform/LogbookFaults.h"

#include "platform/WithoutRights.h"
#include "store/Recordset.h"
#include "store/Workspace.h"

#include <sys/wait.h>
#include <unistd.h>

FullDisk::FullDisk(const QString& path) : m_limit(Workspace::defaultWorkspace().openDatabase(path)) {
    const QString pages = m_limit.openRecordset(QStringLiteral("PRAGMA page_count")).field(0).toText();
    m_limit.openRecordset(QStringLiteral("PRAGMA max_page_count = ") + pages);
}

FullDisk::~FullDisk() {
    // The connection may outlive this handle: the room comes back first.
    try {
        m_limit.openRecordset(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    } catch (...) {
    }
    m_limit.close();
}

std::optional<QByteArray> runWithoutRights(const std::function<QByteArray()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (!giveUpRights()) _exit(64);
        const QByteArray report = work();
        if (write(fds[1], report.constData(), static_cast<size_t>(report.size())) != report.size()) _exit(65);
        // No exit handlers: the parent's objects copied into the child are not the child's to end.
        _exit(0);
    }
    close(fds[1]);
    QByteArray report;
    char chunk[4096];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) report.append(chunk, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return report;
}
