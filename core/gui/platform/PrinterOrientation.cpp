/*
 * Holds one printer for the whole process, built on the first call of currentPrinter, and turns
 * its pages. The orientation is set on that shared object, so it stays in force for whoever prints
 * next.
 */
#include "gui/platform/PrinterOrientation.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

QPrinter& currentPrinter() {
    static std::unique_ptr<QPrinter> printer = [] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Without an installed printer, printing goes to a PDF file.
        if (QPrinterInfo::availablePrinters().isEmpty()) p->setOutputFormat(QPrinter::PdfFormat);
        return p;
    }();
    return *printer;
}

namespace {
bool setOrientation(QPageLayout::Orientation wanted) {
    try {
        QPrinter& p = currentPrinter();
        p.setPageOrientation(wanted);
        // The layout is read back, so the answer tells what the printer holds, not what was asked.
        return p.pageLayout().orientation() == wanted;
    } catch (...) {
        return false;
    }
}
}  // namespace

bool setPrinterPortrait() { return setOrientation(QPageLayout::Portrait); }
bool setPrinterLandscape() { return setOrientation(QPageLayout::Landscape); }
