#pragma once
// Requests from outside to end the program: the signals SIGTERM, SIGHUP and
// SIGINT, and the end of the desktop session. Each reaches `onRequest` as an
// ordinary call in the event loop, so whatever ends the program runs like any
// other event. The signal handler only writes one byte into a pipe; a socket
// notifier on the pipe's other end makes the call.
//
// One instance at a time. A signal that was ignored when it was installed (a
// program started with nohup) stays ignored; the handlers it replaced come
// back when it is destroyed.

#include <QObject>
#include <functional>

class QSocketNotifier;

class TerminationRequests : public QObject {
public:
    explicit TerminationRequests(std::function<void()> onRequest);
    ~TerminationRequests() override;
    TerminationRequests(const TerminationRequests&) = delete;
    TerminationRequests& operator=(const TerminationRequests&) = delete;

private:
    void readRequests();

    std::function<void()> m_onRequest;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
