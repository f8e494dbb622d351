#pragma once
// What a download class needs of the windows around it while it runs on the
// user-interface thread: the busy pointer, the connection confirmation, and a
// chance for pending window messages (a repaint, the dialog's Cancel) to run.
// The program passes the real windows; tests pass a scripted host.

class DownloadHost {
public:
    virtual ~DownloadHost() = default;
    // The hourglass (true) or the normal pointer (false) for the whole screen.
    virtual void setBusyPointer(bool busy) = 0;
    // Loads the connection dialog, shows it modally, reads isOk, unloads it.
    virtual bool confirmConnection() = 0;
    // Lets pending window messages through once.
    virtual void letEventsThrough() = 0;
    // Lets window messages through for `milliseconds`, waiting for them when
    // none are pending: a poll of a driver that works on its own thread uses
    // it between status queries so it does not keep a processor core busy.
    virtual void letEventsThroughFor(int milliseconds) = 0;
};
