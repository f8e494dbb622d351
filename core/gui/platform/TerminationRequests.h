#pragma once
// Requests from outside to end the program: the signals SIGTERM, SIGHUP and
// SIGINT. The handler notes the request at once (platform/EndRequest.h), so
// that every wait of the program sees it at its next look, and writes one byte
// into a pipe; a socket notifier on the pipe's other end calls `onRequest` as
// an ordinary call in the event loop, so whatever ends the program runs like
// any other event. A second request ends the process in the handler itself,
// whatever the program is doing: the exit status is 128 plus the signal's
// number, as a shell reports a process a signal ended.
//
// The desktop session's "commit data" request (QGuiApplication::commitDataRequest)
// calls `onCommitData`: it stores what is pending and does not end the program,
// since the session may still cancel its end.
//
// One instance at a time. A signal that was ignored when it was installed (a
// program started with nohup) stays ignored; the handlers it replaced come
// back when it is destroyed.

#include <QObject>
#include <functional>

class QSocketNotifier;

class TerminationRequests : public QObject {
public:
    TerminationRequests(std::function<void()> onRequest, std::function<void()> onCommitData);
    ~TerminationRequests() override;
    TerminationRequests(const TerminationRequests&) = delete;
    TerminationRequests& operator=(const TerminationRequests&) = delete;

private:
    void readRequests();

    std::function<void()> m_onRequest;
    std::function<void()> m_onCommitData;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
