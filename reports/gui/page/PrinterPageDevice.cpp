/*
 * Draws pages on a QPrinter through a painter that is opened on first use. The painter method
 * starts the document and carries out a waiting page break, so the order is drawing, doEndDoc,
 * then doDeliver. A printer that refuses a step ends in fail, which throws.
 */
#include "gui/page/PrinterPageDevice.h"

#include <QPrinter>

namespace {
QSizeF printableTwips(const QPrinter& printer) {
    const QRectF inches = printer.pageLayout().paintRect(QPageLayout::Inch);
    return {inches.width() * 1440, inches.height() * 1440};
}
}  // namespace

PrinterPageDevice::PrinterPageDevice(QPrinter& printer)
    : QPainterPageDevice(printer.resolution() / 1440.0, TWIPS_PER_DOT, printableTwips(printer)), m_printer(printer) {}

// The base is initialised before the members, so it reads the printer while the parameter still
// holds it; m_owned is declared before m_printer, which refers to it.
PrinterPageDevice::PrinterPageDevice(std::unique_ptr<QPrinter> printer, std::function<void()> deliver,
                                     std::function<AppError()> failed)
    : QPainterPageDevice(printer->resolution() / 1440.0, TWIPS_PER_DOT, printableTwips(*printer)),
      m_owned(std::move(printer)),
      m_printer(*m_owned),
      m_deliver(std::move(deliver)),
      m_failed(std::move(failed)) {}

void PrinterPageDevice::fail() const {
    if (m_failed) throw m_failed();
    throw AppError(482, QStringLiteral("Printer"), QStringLiteral("Printer error"));
}

PrinterPageDevice::~PrinterPageDevice() {
    if (m_painter.isActive()) m_painter.end();
}

QPainter& PrinterPageDevice::painter() {
    if (m_ended) throw AppError(482, QStringLiteral("Printer"), QStringLiteral("Printer error"));
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_printer)) fail();
        m_pages = 1;
        m_pendingBreak = false;
        m_painter.setRenderHint(QPainter::Antialiasing);
    }
    // The break is a flag, so two breaks with no drawing between them turn one page.
    if (m_pendingBreak) {
        if (!m_printer.newPage()) fail();
        ++m_pages;
        m_pendingBreak = false;
    }
    return m_painter;
}

void PrinterPageDevice::doEndDoc() {
    // Set before the painter is ended, so drawing is refused afterwards even when ending fails.
    m_ended = true;
    if (m_painter.isActive() && !m_painter.end()) fail();
}

void PrinterPageDevice::doDeliver() {
    // A job without pages started no document: there is nothing to deliver.
    if (m_ended && m_pages > 0 && m_deliver) m_deliver();
}
