#pragma once
// The print monitor: runs a job on the printer once, at the window's first
// activation, tells the user about a failure (text 2015, and below it the
// file and the reason when a PDF file could not be written) and closes the
// window after the job has returned. A later activation (a box the job itself opened closing)
// never starts the job again.

#include <QString>
#include <functional>
#include <memory>

class PageDevice;
class PrinterManager;

class PrintMonitorPresenter {
public:
    using PrinterFactory = std::function<std::unique_ptr<PageDevice>()>;

    PrintMonitorPresenter(PrinterManager& job, PrinterFactory printer);

    QString label() const;
    // The window's activation.
    void activate();
    bool hasStarted() const { return m_started; }
    // The outcome the engine reported (false before the job ended).
    bool wasDone() const { return m_done; }

    // Hooks the window sets: let pending window messages through; close the window.
    std::function<void()> processEvents;
    std::function<void()> close;

private:
    void terminated(bool done);

    PrinterManager& m_job;
    PrinterFactory m_printer;
    bool m_started = false;
    bool m_done = false;
    bool m_closeAfterJob = false;
    QString m_notWritten;  // the file that could not be written, and why
};
