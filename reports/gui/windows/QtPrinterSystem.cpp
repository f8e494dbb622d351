/*
 * Offers the installed printers and the PDF entry as one indexed list, working on a QPrinter that
 * belongs to the caller. The PDF entry comes last, and both reading and setting the current
 * printer rely on that. The names are fetched anew in each call, so an index holds only while the
 * installed printers stay the same.
 */
#include "gui/windows/QtPrinterSystem.h"

#include "gui/platform/PrinterOrientation.h"
#include "platform/FileDialogService.h"

#include <QApplication>
#include <QDir>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

QtPrinterSystem::QtPrinterSystem(QPrinter& printer) : m_printer(printer) {}

QStringList QtPrinterSystem::printerNames() const {
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << PDF_FILE;
    return names;
}

int QtPrinterSystem::currentPrinter() const {
    const QStringList names = printerNames();
    if (m_printer.outputFormat() == QPrinter::PdfFormat) return static_cast<int>(names.size()) - 1;
    const auto i = names.indexOf(m_printer.printerName());
    // A printer name that is no longer in the list falls back to the PDF entry. With two installed
    // printers that is index 2.
    return i >= 0 ? static_cast<int>(i) : static_cast<int>(names.size()) - 1;
}

void QtPrinterSystem::setCurrentPrinter(int index) {
    const QStringList names = printerNames();
    if (index < 0 || index >= names.size()) return;
    if (index == names.size() - 1) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_printer.setOutputFormat(QPrinter::NativeFormat);
        m_printer.setPrinterName(names[index]);
    }
}

bool QtPrinterSystem::setLandscape() {
    // The program's shared printer is turned through the platform's own function, another one
    // directly. The leading :: is needed because the member currentPrinter() hides the global
    // function.
    if (&m_printer == &::currentPrinter()) return setPrinterLandscape();
    m_printer.setPageOrientation(QPageLayout::Landscape);
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape;
}

bool QtPrinterSystem::setPortrait() {
    if (&m_printer == &::currentPrinter()) return setPrinterPortrait();
    m_printer.setPageOrientation(QPageLayout::Portrait);
    return m_printer.pageLayout().orientation() == QPageLayout::Portrait;
}

void QtPrinterSystem::showPrinterSetup() {
    QPageSetupDialog dialog(&m_printer, QApplication::activeWindow());
    dialog.exec();
}

bool QtPrinterSystem::prepareJob() {
    if (m_printer.outputFormat() != QPrinter::PdfFormat) {
        // Drops a file name left from an earlier PDF job, so that this one goes to the printer.
        m_printer.setOutputFileName(QString());
        return true;
    }
    const QString proposed = m_printer.outputFileName().isEmpty() ? QDir::home().filePath(QStringLiteral("VUMO.pdf"))
                                                                  : m_printer.outputFileName();
    const auto file =
        saveFileNameWithSuffix({PDF_FILE, proposed, PDF_FILE + QStringLiteral(" (*.pdf)")}, QStringLiteral(".pdf"));
    // Without a chosen file the job must not start, and the previous file name stays as it was.
    if (!file) return false;
    m_printer.setOutputFileName(*file);
    return true;
}
