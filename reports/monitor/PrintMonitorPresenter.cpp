/*
 * Runs one job from device creation to closing the window. activate() makes the page device, puts
 * its own handler in the job's printerWorkTerminate, prints, then restores the old handler. Both a
 * missing device and the engine's end report lead to terminated(), which keeps the outcome and
 * shows the failure box.
 */
#include "monitor/PrintMonitorPresenter.h"

#include "engine/PrinterManager.h"
#include "page/PageDevice.h"
#include "platform/AppError.h"
#include "platform/MessageService.h"
#include "texts/Texts.h"

PrintMonitorPresenter::PrintMonitorPresenter(PrinterManager& job, PrinterFactory printer)
    : m_job(job), m_printer(std::move(printer)) {}

QString PrintMonitorPresenter::label() const { return getString(2016); }

void PrintMonitorPresenter::activate() {
    if (m_started) return;
    // Set before events are pumped, because pumping can deliver another activation and re-enter
    // this method.
    m_started = true;
    if (processEvents) processEvents();
    std::unique_ptr<PageDevice> device;
    try {
        device = m_printer();
    } catch (const AppError& e) {
        device = nullptr;
        // Only this error's description reaches the user; any other AppError shows text 2015
        // alone.
        if (e.number() == ErrorNumber::FileNotWritten) m_notWritten = e.description();
    }
    if (!device) {
        terminated(false);
        if (close) close();
        return;
    }
    auto previous = std::move(m_job.printerWorkTerminate);
    m_job.printerWorkTerminate = [this](bool& done) {
        // The error text must be stored first, since terminated() builds its message from it.
        if (m_job.lastErrorNumber() == ErrorNumber::FileNotWritten) m_notWritten = m_job.lastErrorDescription();
        terminated(done);
    };
    m_job.doPrint(*device);
    m_job.printerWorkTerminate = std::move(previous);
    device.reset();
    // The window closes only once the job and its printer document are gone.
    if (m_closeAfterJob && close) close();
}

void PrintMonitorPresenter::terminated(bool done) {
    m_done = done;
    if (!done) {
        // Text 2015, and below it the file that could not be written and why.
        QString text = getString(2015);
        if (!m_notWritten.isEmpty()) text += QLatin1Char('\n') + m_notWritten;
        msgBox(text, MsgStyle::Critical, getString(1005));
    }
    m_closeAfterJob = true;
}
