#pragma once
// For tests: faults of a logbook made real. A full disk is SQLite's page
// limit on the program's own connection; a read-only file or folder binds
// only a process without the superuser's rights, which tests may have.

#include "store/Database.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// While it lives, the program's connection to the logbook at `path` may not
// grow the file by one page: a disk with a few kilobytes free.
class FullDisk {
public:
    explicit FullDisk(const QString& path);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    Database m_limit;  // holds the shared connection, and with it the limit
};

// While it lives, a second process holds the logbook at `path` with an
// exclusive lock (SQLite's BEGIN EXCLUSIVE on a connection of its own): no
// other connection may read or write it. No connection to that file may be
// open in this process when it is made (none may cross into the child).
class LockedByAnotherProcess {
public:
    explicit LockedByAnotherProcess(const QString& path);
    ~LockedByAnotherProcess();
    LockedByAnotherProcess(const LockedByAnotherProcess&) = delete;
    LockedByAnotherProcess& operator=(const LockedByAnotherProcess&) = delete;
    // Whether the child got the lock; false when it could not.
    bool held() const { return m_held; }

private:
    int m_pid = -1;
    int m_release = -1;  // closed to let the child go
    bool m_held = false;
};

// Runs `work` in a child process that has given up the superuser's rights
// (user nobody), so that file permissions bind it, and returns what `work`
// returned; nothing when the child did not get there or did not end normally.
// No open database connection may cross into the child.
std::optional<QByteArray> runWithoutRights(const std::function<QByteArray()>& work);
