/*
 * Turns chosen printer settings into a page device with a printer of its own. A PDF job prints to
 * a staged file and commits it on delivery; another job needs no delivery step.
 */
#include "gui/page/ProgramPrinterJob.h"

#include "gui/page/PrinterPageDevice.h"
#include "platform/AppError.h"
#include "platform/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

namespace {

const QString kSource = QStringLiteral("Printer");
constexpr int32_t kPrinterError = 482;

// Builds a new printer, as a QPrinter cannot be copied. The output file name is not carried over:
// startPrinterJob sets the staged path instead.
std::unique_ptr<QPrinter> printerLike(const QPrinter& settings) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (settings.outputFormat() == QPrinter::PdfFormat)
        printer->setOutputFormat(QPrinter::PdfFormat);
    else
        printer->setPrinterName(settings.printerName());
    // After the printer's name, which brings that printer's own page defaults.
    printer->setPageLayout(settings.pageLayout());
    printer->setCopyCount(settings.copyCount());
    printer->setCollateCopies(settings.collateCopies());
    printer->setColorMode(settings.colorMode());
    printer->setDuplex(settings.duplex());
    printer->setPageOrder(settings.pageOrder());
    printer->setFullPage(settings.fullPage());
    printer->setDocName(settings.docName());
    printer->setCreator(settings.creator());
    return printer;
}

// Both texts go into one arg call, so a %2 inside the file name is not taken for the reason's
// place.
AppError notWritten(const QString& file, const QString& reason) {
    return AppError(
        ErrorNumber::FileNotWritten, kSource,
        QStringLiteral("The PDF file '%1' could not be written: %2").arg(QDir::toNativeSeparators(file), reason));
}

// The PDF engine ends every file it finishes with its trailer.
bool endsWithTrailer(QFile& pdf) {
    constexpr qint64 kTail = 32;
    // A file shorter than the tail is read from its start, since a negative position cannot be
    // sought: 1000 bytes are read from 968, 10 from 0.
    if (!pdf.seek(std::max<qint64>(0, pdf.size() - kTail))) return false;
    return pdf.read(kTail).contains("%%EOF");
}

}  // namespace

std::unique_ptr<PageDevice> startPrinterJob(const QPrinter& settings) {
    std::unique_ptr<QPrinter> printer = printerLike(settings);
    if (settings.outputFormat() != QPrinter::PdfFormat)
        return std::make_unique<PrinterPageDevice>(std::move(printer), std::function<void()>());

    const QString chosen = settings.outputFileName();
    if (chosen.isEmpty()) throw AppError(kPrinterError, kSource, QStringLiteral("No PDF file was chosen."));
    // Shared because both functions below hold it, and std::function needs what it stores to be
    // copyable.
    auto file = std::make_shared<StagedFile>(chosen);
    if (file->stagedPath().isEmpty()) throw notWritten(chosen, file->errorString());
    printer->setOutputFileName(file->stagedPath());
    // The staged file lives as long as the device: a job that is never
    // delivered takes it away with it.
    return std::make_unique<PrinterPageDevice>(
        std::move(printer),
        [file, chosen] {
            // The check looks for the trailer, so it must run after the document has ended;
            // doDeliver tests m_ended first. The throw fails the job.
            if (!file->commit(endsWithTrailer)) throw notWritten(chosen, file->errorString());
        },
        [file, chosen] { return notWritten(chosen, file->whyShort().value_or(QStringLiteral("Printer error"))); });
}
