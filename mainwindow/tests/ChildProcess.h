#pragma once
// A program the test runs as a child process: its standard input is a pipe the
// test writes to, its standard output and error are collected. Every wait is
// bounded: a child that hangs fails the wait, never the test run. A child
// still running when the object goes is killed (SIGKILL) and reaped.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `program` with `arguments` and the test's environment, in which
    // `environment` ("NAME=value") adds or replaces variables. `asNobody` runs
    // it as the user nobody when the test runs as the superuser. False when it
    // could not be started.
    bool start(const QString& program, const QStringList& arguments, const QStringList& environment = {},
               bool asNobody = false);

    // Waits until a line equal to `line` has come on standard output (lines
    // read before are passed over once); false when the child ended first or
    // `milliseconds` passed.
    bool waitForLine(const QByteArray& line, int milliseconds);
    // The next whole line of standard output, or an empty one after `milliseconds`.
    QByteArray nextLine(int milliseconds);
    bool writeInput(const QByteArray& bytes);
    void signal(int number);
    // Waits at most `milliseconds` for the child to end; true once it has, its
    // status then read and its remaining output collected.
    bool waitForEnd(int milliseconds);

    bool ended() const { return m_ended; }
    // The status waitpid gave (valid once ended()).
    int status() const { return m_status; }
    QByteArray output() const { return m_out; }
    QByteArray errors() const { return m_err; }
    // The lines of standard output that begin with `prefix`, without it.
    QStringList linesStartingWith(const QByteArray& prefix) const;

private:
    // Reads what the child wrote within `milliseconds` (0: only what is there).
    // True when the child has ended.
    bool pump(int milliseconds);

    pid_t m_pid = -1;
    int m_pidfd = -1;
    int m_in = -1, m_outFd = -1, m_errFd = -1;
    QByteArray m_out, m_err;
    qsizetype m_lineStart = 0;  // where the next line to read begins in m_out
    bool m_ended = false;
    int m_status = 0;
};
