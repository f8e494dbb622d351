#pragma once
// The printers as the print dialog sees them: the installed printers by device
// name followed by the "PDF file" entry (so a machine without a printer can
// still print), the current one, its orientation, its set-up dialog and the
// step that readies it for a job.

#include <QString>
#include <QStringList>

class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;

    // Every entry of the printer list; empty only when none can be offered.
    virtual QStringList printerNames() const = 0;
    // Position of the current printer in printerNames().
    virtual int currentPrinter() const = 0;
    virtual void setCurrentPrinter(int index) = 0;
    // Each true unless the printer reports the other orientation afterwards.
    virtual bool setLandscape() = 0;
    virtual bool setPortrait() = 0;
    // The printer set-up dialog of the current printer.
    virtual void showPrinterSetup() = 0;
    // Readies the current printer for a job: the PDF file entry asks for the
    // file's name. False when the user cancelled: no job then.
    virtual bool prepareJob() = 0;

    static inline const QString PDF_FILE = QStringLiteral("PDF file");
};
