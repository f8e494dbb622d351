#pragma once
// For tests: work done as the unprivileged user nobody, so that file
// permissions bind it (they do not bind the superuser, whom the tests may run
// as). Nothing nobody needs may be reached through the checkout's folders: a
// clone in a folder that only its owner may enter (root's home, a mktemp -d
// folder) is closed to nobody, build folder and sources included.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// In a child process: gives up the superuser's rights for good (user and group
// nobody, no supplementary groups). True when the process holds none now,
// also when it never held them. Async-signal-safe, for a child forked from a
// test program that has threads.
bool giveUpRights();

// A program that a test runs in a child process, with or without the
// superuser's rights. The test opens the program and the sanitizers'
// suppression files (named in the *SAN_OPTIONS variables) before the fork;
// the child runs the program from that handle and reads the files through its
// own descriptors, so that no folder on their paths needs to admit nobody.
class ChildProgram {
public:
    // `environment` holds NAME=value entries set over the test's own;
    // `folder` is the child's working folder.
    ChildProgram(const QString& program, const QStringList& arguments, const QStringList& environment,
                 const QString& folder);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // False when the program or a suppression file could not be opened.
    bool ready() const { return m_ready; }
    // In the child, after fork(): gives up the rights when `withoutRights`,
    // then runs the program. Returns only when that fails, ending the child
    // with 64 (rights kept) or 65 (not run).
    [[noreturn]] void exec(bool withoutRights) const;

private:
    bool m_ready = false;
    int m_program = -1;
    std::vector<int> m_kept;  // descriptors the program inherits
    QByteArray m_folder;
    std::vector<QByteArray> m_arguments;
    std::vector<QByteArray> m_environment;
    std::vector<char*> m_argv;
    std::vector<char*> m_envp;
};
