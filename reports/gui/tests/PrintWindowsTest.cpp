// The print windows offscreen: the dialog's controls follow its presenter, the
// preview shows the recorded page at the zoom, the monitor runs its job once,
// and the main window's commands print the current dive into a PDF file.
#include "LogbookFixture.h"
#include "../../tests/FakePrinterSystem.h"
#include "PrintTestSupport.h"
#include "engine/PrinterManager.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/PrinterOrientation.h"
#include "gui/windows/PrintCommand.h"
#include "gui/windows/QtPrinterSystem.h"
#include "gui/windows/frmPreview.h"
#include "gui/windows/frmPrint.h"
#include "gui/windows/frmPrintMonitor.h"
#include "platform/ScriptedFileDialogService.h"
#include "platform/ScriptedMessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString samples(int count, int tenths) {
    QString s;
    for (int i = 0; i < count; ++i) s += QStringLiteral("%1000000000000").arg(tenths, 4, 10, QLatin1Char('0'));
    return s;
}

// Closes the modal window that opens next, after `inspect` has looked at it.
void closeNextModal(std::function<void(QWidget*)> inspect = {}) {
    QTimer::singleShot(0, [inspect] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (inspect) inspect(w);
        if (auto* d = qobject_cast<QDialog*>(w)) d->done(0);
    });
}

struct WindowsFixture : ::testing::Test {
    WindowsFixture() {
        Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
        Settings::instance().setCurrentDiveComputer(dcKavoRGBM);
    }
    LogbookFixture logbook;
    ScriptedMessageService boxes;
    ScriptedFileDialogService files;
};

}  // namespace

TEST_F(WindowsFixture, TheDialogShowsItsPresentersChoices) {
    FakePrinterSystem printers;
    frmPrint dialog(nullptr, &printers);
    dialog.load();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(dialog.lblPrinter->text(), QStringLiteral("Printer: "));
    EXPECT_EQ(dialog.Combo1->count(), 2);
    EXPECT_EQ(dialog.Combo1->itemText(1), QStringLiteral("PDF file"));
    EXPECT_EQ(dialog.optCurrentDive->text(), QStringLiteral("Current Dive"));
    EXPECT_TRUE(dialog.optCurrentDive->isChecked());
    EXPECT_TRUE(dialog.optProfile->isChecked());
    EXPECT_FALSE(dialog.optFilteredDives->isEnabled());
    EXPECT_FALSE(dialog.optStatistics->isEnabled());
    EXPECT_TRUE(dialog.cmdPreview->isEnabled());
    dialog.optAllDives->click();
    EXPECT_TRUE(dialog.optAllDives->isChecked());
    EXPECT_FALSE(dialog.cmdPreview->isEnabled());
    dialog.Combo1->setCurrentIndex(1);
    emit dialog.Combo1->activated(1);
    EXPECT_EQ(printers.current, 1);
}

TEST_F(WindowsFixture, ThePreviewShowsTheRecordedPageAtTheZoom) {
    PrinterManager job;
    job.addProfile(profileOf(squareDive(20, 60), false));
    frmPreview preview(nullptr, QSizeF(16838, 11906), QRectF(300, 300, 16238, 11306));
    preview.load();
    preview.setPrinterManager(job);
    preview.makeZoom();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Preview"));
    EXPECT_EQ(preview.cmbZoom->currentText(), QStringLiteral("100"));
    EXPECT_EQ(preview.PIC_ZOOM->width(), 1123);  // 16838 twips at 15 a pixel
    EXPECT_FALSE(preview.page().isNull());
    EXPECT_GT(preview.page().boundingRect().left(), 290);  // drawn inside the printable area
    emit preview.cmbZoom->activated(4);
    EXPECT_EQ(preview.PIC_ZOOM->width(), 561);
    EXPECT_EQ(preview.VScroll1->maximum(), 50);
    boxes.clear();
    preview.presenter().next();
    EXPECT_EQ(boxes.texts(), (QStringList{"No more subsequent dives."}));
}

TEST_F(WindowsFixture, TheMonitorRunsItsJobOnceAndCloses) {
    PrinterManager job;
    job.addProfile(profileOf(squareDive(20, 60), false));
    int devices = 0;
    frmPrintMonitor monitor(job, [&devices] {
        ++devices;
        return std::make_unique<RecordingPageDevice>();
    });
    monitor.load();
    EXPECT_EQ(monitor.Label1->text(), QStringLiteral("Printing in progress... please wait."));
    QTimer guard;  // bounds the wait should the job never end
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &monitor, [&monitor] { monitor.done(2); });
    guard.start(20000);
    EXPECT_EQ(monitor.exec(), QDialog::Accepted);
    EXPECT_EQ(devices, 1);
    monitor.presenter().activate();
    EXPECT_EQ(devices, 1);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(WindowsFixture, PrintCommandWithoutAnyPrinterShows3037AndOpensNothing) {
    FakePrinterSystem none;
    none.names.clear();
    bool shown = false;
    PrintCommandHooks hooks;
    hooks.printers = &none;
    hooks.beforeShow = [&shown](frmPrint&) { shown = true; };
    runPrintCommand(nullptr, hooks);
    runPreviewCommand(nullptr, hooks);
    EXPECT_FALSE(shown);
    EXPECT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Warning!"));
}

TEST_F(WindowsFixture, PreviewCommandWithoutADiveShows3001) {
    Settings::instance().setCurrentDiveID(-1);
    FakePrinterSystem printers;
    bool stored = false;
    PrintCommandHooks hooks;
    hooks.printers = &printers;
    hooks.storePendingEdit = [&stored] { stored = true; };
    runPreviewCommand(nullptr, hooks);
    EXPECT_TRUE(stored);
    EXPECT_EQ(boxes.texts(), (QStringList{"No dive has been selected."}));
}

TEST_F(WindowsFixture, PreviewCommandPreviewsTheCurrentDiveInLandscape) {
    const int64_t book = logbook.addLogbook(QStringLiteral("Reef"), dcKavoRGBM);
    Settings::instance().setCurrentDiveID(
        static_cast<int32_t>(logbook.addDive(book, QStringLiteral("2024-05-17 10:30:00"), samples(60, 180))));
    currentPrinter().setPageOrientation(QPageLayout::Portrait);
    int zoom = 0;
    bool landscape = false;
    closeNextModal([&](QWidget* w) {
        if (auto* p = qobject_cast<frmPreview*>(w)) {
            zoom = p->presenter().zoomPercent();
            landscape = p->presenter().zoomWidth() > p->presenter().zoomHeight();
        }
    });
    runPreviewCommand(nullptr);
    EXPECT_EQ(zoom, 100);
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(WindowsFixture, WithoutAPrinterTheCurrentDivePrintsIntoAPdfFile) {
    const int64_t book = logbook.addLogbook(QStringLiteral("Reef"), dcKavoRGBM);
    Settings::instance().setCurrentDiveID(
        static_cast<int32_t>(logbook.addDive(book, QStringLiteral("2024-05-17 10:30:00"), samples(60, 180))));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dive"));
    files.queueAnswer(pdf);
    PrintCommandHooks hooks;
    hooks.beforeShow = [](frmPrint& dialog) {
        // The last entry is the PDF file, whatever printers the machine has.
        const int pdfEntry = dialog.Combo1->count() - 1;
        EXPECT_EQ(dialog.Combo1->itemText(pdfEntry), QStringLiteral("PDF file"));
        dialog.presenter().choosePrinter(pdfEntry);
        emit dialog.cmdPrint->Click();
        QTimer::singleShot(0, &dialog, [&dialog] { emit dialog.cmdClose->Click(); });
    };
    runPrintCommand(nullptr, hooks);
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_TRUE(QFile::exists(pdf + QStringLiteral(".pdf")));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(WindowsFixture, EnterInTheZoomListReappliesTheZoom) {
    PrinterManager job;
    job.addProfile(profileOf(squareDive(20, 60), false));
    frmPreview preview(nullptr, QSizeF(16838, 11906), QRectF(300, 300, 16238, 11306));
    preview.load();
    preview.setPrinterManager(job);
    preview.makeZoom();
    preview.presenter().setVScroll(30);
    EXPECT_EQ(preview.VScroll1->value(), 30);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(preview.cmbZoom, &enter);
    EXPECT_EQ(preview.VScroll1->value(), 0);
    EXPECT_EQ(preview.presenter().zoomPercent(), 100);
}

TEST_F(WindowsFixture, ThePdfFileEntryAsksForTheFileAndACancelGivesNoJob) {
    QPrinter printer(QPrinter::HighResolution);
    QtPrinterSystem printers(printer);
    const QStringList names = printers.printerNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), QStringLiteral("PDF file"));
    printers.setCurrentPrinter(static_cast<int>(names.size()) - 1);
    EXPECT_EQ(printers.currentPrinter(), names.size() - 1);
    files.queueAnswer(std::nullopt);
    EXPECT_FALSE(printers.prepareJob());
    files.queueAnswer(QStringLiteral("/tmp/logbook.PDF"));
    EXPECT_TRUE(printers.prepareJob());
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/logbook.PDF"));
    EXPECT_EQ(files.requests().size(), 2u);
    EXPECT_TRUE(printers.setLandscape());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}
