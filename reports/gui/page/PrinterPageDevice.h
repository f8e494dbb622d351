#pragma once
// The page device on a QPrinter: the printer document starts with the first
// thing drawn, a page break waits for the next drawing (so ending the document
// right after a break adds no blank page), and a job without any drawing sends
// nothing to the printer.

#include "gui/page/QPainterPageDevice.h"

#include "platform/AppError.h"

#include <functional>
#include <memory>

class QPrinter;

class PrinterPageDevice final : public QPainterPageDevice {
public:
    explicit PrinterPageDevice(QPrinter& printer);
    // A device that owns its printer. `deliver` runs when a job that ran to
    // its end delivers a document with pages, and fails the job by throwing
    // AppError (a PDF file that did not reach the disk complete). `failed`,
    // when given, is the error of a printer that refuses to start, turn a
    // page or end (a PDF file: which file, and why).
    PrinterPageDevice(std::unique_ptr<QPrinter> printer, std::function<void()> deliver,
                      std::function<AppError()> failed = {});
    ~PrinterPageDevice() override;

    bool isPrinter() const override { return true; }
    // Pages actually started on the printer.
    int pagesStarted() const { return m_pages; }

    // Twips of one printer dot: the pages' line widths assume a 600-dot printer.
    static constexpr double TWIPS_PER_DOT = 1440.0 / 600.0;

protected:
    QPainter& painter() override;
    void doNewPage() override { m_pendingBreak = m_pages > 0; }
    void doEndDoc() override;
    void doDeliver() override;

private:
    [[noreturn]] void fail() const;

    std::unique_ptr<QPrinter> m_owned;
    QPrinter& m_printer;
    std::function<void()> m_deliver;
    std::function<AppError()> m_failed;
    QPainter m_painter;
    bool m_pendingBreak = false;
    bool m_ended = false;
    int m_pages = 0;
};
