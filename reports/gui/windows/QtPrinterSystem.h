#pragma once
// The printers of the machine for the print dialog: the installed printers by
// name and the "PDF file" entry, on the program's current printer.

#include "dialog/PrinterSystem.h"

class QPrinter;

class QtPrinterSystem final : public PrinterSystem {
public:
    explicit QtPrinterSystem(QPrinter& printer);

    QStringList printerNames() const override;
    int currentPrinter() const override;
    void setCurrentPrinter(int index) override;
    bool setLandscape() override;
    bool setPortrait() override;
    void showPrinterSetup() override;
    bool prepareJob() override;

private:
    QPrinter& m_printer;
};
