/*
 * Lays out a fixed dialog and connects it to a presenter that prints while the dialog is modal.
 * Showing or activating the window queues activate() on the event loop, and the job then runs on
 * this same thread inside exec(). When the presenter calls its close hook, done() ends exec() and
 * runPrintMonitor() unloads the window.
 */
#include "gui/windows/frmPrintMonitor.h"

#include "gui/page/ProgramPrinterJob.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/PrinterOrientation.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/windows/PrintArtwork.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {
// Runs at the first activation, not at construction, so the printer used is the one current at
// that moment.
std::unique_ptr<PageDevice> programPrinter() { return startPrinterJob(currentPrinter()); }
}  // namespace

// The job is held by reference and must outlive the dialog. An empty factory falls back to
// programPrinter.
frmPrintMonitor::frmPrintMonitor(PrinterManager& job, PrintMonitorPresenter::PrinterFactory printer, QWidget* parent)
    : QDialog(parent), m_presenter(job, printer ? std::move(printer) : programPrinter) {
    setObjectName(QStringLiteral("frmPrintMonitor"));
    setProperty("Tag", QStringLiteral("2007"));
    setWindowTitle(QStringLiteral("2007"));
    setWindowFrame(*this, WindowFrame::Dialog, twipsRectToPixels(0, 0, 5400, 2400).size());
    formControls::whiteWindow(this);

    animFogliettoVolante =
        formControls::make<QLabel>(this, "animFogliettoVolante", twipsRectToPixels(1080, 120, 3240, 1200));
    // At 15 twips a pixel the label measures 3240 / 15 = 216 by 1200 / 15 = 80, the size asked of
    // the picture.
    animFogliettoVolante->setPixmap(printArtwork::flyingPaper(216, 80));
    Image1 = formControls::make<QLabel>(this, "Image1", twipsRectToPixels(240, 360, 720, 720));
    Image1->setPixmap(printArtwork::printer());
    Image2 = formControls::make<QLabel>(this, "Image2", twipsRectToPixels(4440, 360, 720, 720));
    Image2->setPixmap(printArtwork::printer());
    Label1 = formControls::captioned<QLabel>(this, "Label1", twipsRectToPixels(120, 1560, 5160, 480), 2016);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(formControls::font(QStringLiteral("Tahoma"), 9.75, true));

    m_presenter.processEvents = [] { QCoreApplication::processEvents(); };
    // Accepted only ends the modal loop; a failed job closes the same way, so ask the presenter's
    // wasDone() for the outcome.
    m_presenter.close = [this] { done(Accepted); };
}

void frmPrintMonitor::load() {
    forms::registerLoaded(this);
    centerForm(this);
    localizeForm(this);
    // The window paints before the job holds the thread.
    QCoreApplication::processEvents();
}

void frmPrintMonitor::scheduleActivation() {
    // The zero timer lets the show or activation event finish before the job blocks the thread.
    // Showing and activating may both queue a call; the presenter ignores the second.
    QTimer::singleShot(0, this, [this] { m_presenter.activate(); });
}

void frmPrintMonitor::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Headless platforms never activate a window: the first show stands in for it.
    scheduleActivation();
}

bool frmPrintMonitor::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) scheduleActivation();
    return QDialog::event(e);
}

void runPrintMonitor(PrinterManager& job) {
    auto* monitor = new frmPrintMonitor(job);
    monitor->load();
    monitor->exec();
    forms::unload(monitor);
}
