#include "platform/LogbookFaults.h"

#include "platform/WithoutRights.h"
#include "store/Recordset.h"
#include "store/Workspace.h"

#include <sqlite3.h>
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

LockedByAnotherProcess::LockedByAnotherProcess(const QString& path) {
    int ready[2], release[2];
    if (pipe(ready) != 0) return;
    if (pipe(release) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    const QByteArray file = path.toUtf8();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        close(release[1]);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(2);
        sqlite3_busy_timeout(db, 10000);
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
        const char c = 'x';
        if (write(ready[1], &c, 1) != 1) _exit(4);
        // Held until the parent closes its end (or ends).
        char ignored = 0;
        while (read(release[0], &ignored, 1) > 0) {
        }
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // No exit handlers: the parent's objects copied into the child are not the child's to end.
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    m_pid = pid;
    m_release = release[1];
    char c = 0;
    // The child writes once it holds the lock, or ends without writing.
    m_held = pid > 0 && read(ready[0], &c, 1) == 1;
    close(ready[0]);
}

LockedByAnotherProcess::~LockedByAnotherProcess() {
    if (m_release >= 0) close(m_release);
    if (m_pid > 0) {
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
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
