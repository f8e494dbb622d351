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
#include "platform/FileSizeLimit.h"
#include "platform/ScriptedFileDialogService.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TinyDisk.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Builds the sample text of a logbook dive, one fixed-width record per sample. Qt takes up to two
// digits for a place marker, so it reads %10 here and the number replaces the first zero too: 180
// gives 0180 followed by the remaining zeros.
QString samples(int count, int tenths) {
    QString s;
    for (int i = 0; i < count; ++i) s += QStringLiteral("%1000000000000").arg(tenths, 4, 10, QLatin1Char('0'));
    return s;
}

// Closes the modal window that opens next, after `inspect` has looked at it.
void closeNextModal(std::function<void(QWidget*)> inspect = {}) {
    // The timer fires in the next event loop to run, which is the modal window's own, so this has
    // to be called before the command that opens the window and blocks. The inspector may hold
    // references to the caller's locals, since it runs while that command is still on the stack.
    QTimer::singleShot(0, [inspect] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (inspect) inspect(w);
        if (auto* d = qobject_cast<QDialog*>(w)) d->done(0);
    });
}

// Runs `job` behind a real print monitor on the program's printer; false when
// the monitor did not close by itself.
bool runMonitor(PrinterManager& job) {
    frmPrintMonitor monitor(job);
    monitor.load();
    QTimer guard;  // bounds the wait should the job never end
    guard.setSingleShot(true);
    // The code 2 is neither Accepted (1) nor Rejected (0), so a job stopped by the guard cannot
    // pass for one that ended by itself. A timely return destroys the timer together with the
    // monitor.
    QObject::connect(&guard, &QTimer::timeout, &monitor, [&monitor] { monitor.done(2); });
    guard.start(60000);
    return monitor.exec() == QDialog::Accepted;
}

// A missing or unreadable file gives the same empty array as an empty one. The failure tests rely
// on this to compare a case without an earlier file with its empty text; where the difference
// matters they check that the file exists as well.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The pages pdftoppm makes of a PDF file.
int renderedPages(const QString& pdf, const QString& folder) {
    // Counts the pictures in the folder afterwards, so the folder must not hold page pictures of
    // an earlier run. The low resolution of 20 dpi keeps this quick, as just the number of pages
    // matters. A converter that fails, or is not done within 60 seconds, gives -1, which no
    // expected count equals.
    QProcess convert;
    convert.start(QStringLiteral(VUMO_PDFTOPPM), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                                                  pdf, QDir(folder).filePath(QStringLiteral("page"))});
    if (!convert.waitForFinished(60000) || convert.exitCode() != 0) return -1;
    return static_cast<int>(QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files).size());
}

// Members are built before the constructor body runs, so the language and the dive computer are
// set once the logbook's environment stands. The tests queue answers in the scripted services
// before running a command and read afterwards what was shown or asked.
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
    // Printing all dives has no preview, so this choice must switch the preview button off, which
    // was on for the current dive.
    dialog.optAllDives->click();
    EXPECT_TRUE(dialog.optAllDives->isChecked());
    EXPECT_FALSE(dialog.cmdPreview->isEnabled());
    dialog.Combo1->setCurrentIndex(1);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test has
    // to send the signal itself for the presenter to hear of it.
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
    // Half of the full width: 16838 / 15 / 2 = 561.27, shown as 561 pixels.
    EXPECT_EQ(preview.PIC_ZOOM->width(), 561);
    EXPECT_EQ(preview.VScroll1->maximum(), 50);
    // Drops whatever was shown so far, so that the list below holds just the answer to next(). The
    // job has a single profile, so there is no following dive to go to.
    boxes.clear();
    preview.presenter().next();
    EXPECT_EQ(boxes.texts(), (QStringList{"No more subsequent dives."}));
}

TEST_F(WindowsFixture, TheMonitorRunsItsJobOnceAndCloses) {
    PrinterManager job;
    job.addProfile(profileOf(squareDive(20, 60), false));
    int devices = 0;
    // The factory is called when the job starts, so counting its calls counts the runs of the job.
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
    // A window can be activated again at any time, for instance when the user returns to it; a
    // second activation must not print the job twice.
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
    // Both commands go through the same check: each shows its own box, hence two in all, and
    // neither gets as far as the beforeShow hook.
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
    // The pending edit is stored even though the command then ends with a message and no preview.
    EXPECT_TRUE(stored);
    EXPECT_EQ(boxes.texts(), (QStringList{"No dive has been selected."}));
}

TEST_F(WindowsFixture, PreviewCommandPreviewsTheCurrentDiveInLandscape) {
    const int64_t book = logbook.addLogbook(QStringLiteral("Reef"), dcKavoRGBM);
    Settings::instance().setCurrentDiveID(
        static_cast<int32_t>(logbook.addDive(book, QStringLiteral("2024-05-17 10:30:00"), samples(60, 180))));
    // Starts from portrait, so that a landscape preview can come from the command itself and not
    // from an orientation left over on the shared printer.
    currentPrinter().setPageOrientation(QPageLayout::Portrait);
    int zoom = 0;
    bool landscape = false;
    // Has to be queued first, as runPreviewCommand does not return until the preview is closed.
    // Should another window open instead, zoom stays 0 and the check below fails.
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
    // The name is given without a suffix; the file is expected with .pdf added.
    const QString pdf = dir.filePath(QStringLiteral("dive"));
    files.queueAnswer(pdf);
    PrintCommandHooks hooks;
    hooks.beforeShow = [](frmPrint& dialog) {
        // The last entry is the PDF file, whatever printers the machine has.
        const int pdfEntry = dialog.Combo1->count() - 1;
        EXPECT_EQ(dialog.Combo1->itemText(pdfEntry), QStringLiteral("PDF file"));
        dialog.presenter().choosePrinter(pdfEntry);
        emit dialog.cmdPrint->Click();
        // Left to the event loop so that the dialog is closed after this hook has returned. With
        // the dialog as its context the call is dropped if the dialog is already gone.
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
    // Scrolls away from the top first: the zoom is 100 before and after, so the scroll bar's
    // return to 0 is what shows that the zoom was applied again.
    preview.presenter().setVScroll(30);
    EXPECT_EQ(preview.VScroll1->value(), 30);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the effect can be checked at once without
    // running an event loop.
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
    // An answer without a value stands for a cancelled file dialog; no job may start then.
    files.queueAnswer(std::nullopt);
    EXPECT_FALSE(printers.prepareJob());
    QTemporaryDir dir;
    // A suffix in capitals counts as a PDF suffix, so the name is kept exactly as typed and no
    // second .pdf is added.
    const QString typed = dir.filePath(QStringLiteral("logbook.PDF"));
    files.queueAnswer(typed);
    EXPECT_TRUE(printers.prepareJob());
    EXPECT_EQ(printer.outputFileName(), typed);
    // One question for each prepareJob call, the cancelled one included.
    EXPECT_EQ(files.requests().size(), 2u);
    EXPECT_TRUE(printers.setLandscape());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(WindowsFixture, AFailedPdfJobDestroysNothingAndTheNextJobWritesAWholeFile) {
    // A full disk, made real with a file-size limit, fails the first job; the
    // diver's file at that name stays as it was (or no file appears), and the
    // next job on the same program writes a PDF that opens.
    struct Case {
        const char* name;
        QByteArray existing;  // empty: no file at that name yet
    };
    // The empty text doubles as the mark for no earlier file and as the contents expected after
    // the failure.
    const Case cases[] = {{"over the diver's own file", "the diver's own keep.pdf"}, {"as a new file", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("keep.pdf"));
        if (!c.existing.isEmpty()) {
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.existing);
        }
        // A reference to the program's shared printer, the one the monitor prints on. It is set up
        // once for both jobs below, so the second also shows that the failure left the printer's
        // settings usable.
        QPrinter& program = currentPrinter();
        program.setOutputFormat(QPrinter::PdfFormat);
        program.setOutputFileName(pdf);
        program.setPageOrientation(QPageLayout::Landscape);
        PrinterManager job;
        job.addProfile(profileOf(squareDive(20, 60), false));

        boxes.clear();
        {
            // The limit of 2048 bytes holds for this block alone; it must be lifted before the
            // second job, which needs to write a whole file.
            FileSizeLimit fullDisk(2048);
            ASSERT_TRUE(fullDisk.isActive());
            // The monitor closes as accepted even when the job fails; the failure is told by the
            // message box, not by the dialog's result.
            EXPECT_TRUE(runMonitor(job));
        }
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("Printing not completed successfully.")));
        EXPECT_TRUE(boxes.shown()[0].text.contains(pdf)) << boxes.shown()[0].text.toStdString();
        EXPECT_EQ(QFile::exists(pdf), !c.existing.isEmpty());
        EXPECT_EQ(contents(pdf), c.existing);
        // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
        // This count has to come before renderedPages, which puts its pictures into the same
        // folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.existing.isEmpty() ? 0 : 1)
            << "nothing of the failed job is left beside it";

        boxes.clear();
        // The same manager is run again behind a new monitor, since a monitor runs its job once.
        EXPECT_TRUE(runMonitor(job));
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_TRUE(contents(pdf).startsWith("%PDF"));
        EXPECT_EQ(renderedPages(pdf, dir.path()), 1);
    }
}

TEST_F(WindowsFixture, APdfJobOnANearlyFullDiskNamesTheFileAndTheSystemsReason) {
    // 32 KB free on a filesystem of its own: the page does not fit. The box
    // says which file could not be written and the system's reason, as a
    // spreadsheet that cannot be written does; the diver's old file stays.
    struct Case {
        const char* name;
        QByteArray existing;
    };
    const Case cases[] = {{"over the diver's own file", "the diver's own dive.pdf"}, {"as a new file", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh disk, so the space taken by one does not affect the other.
        TinyDisk disk(32 * 1024);
        ASSERT_TRUE(disk.isMounted());
        const QString pdf = disk.filePath(QStringLiteral("dive.pdf"));
        if (!c.existing.isEmpty()) {
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.existing);
        }
        QPrinter& program = currentPrinter();
        program.setOutputFormat(QPrinter::PdfFormat);
        program.setOutputFileName(pdf);
        program.setPageOrientation(QPageLayout::Landscape);
        PrinterManager job;  // ten pages: more than 32 KB of PDF
        // Ten dives of different depths, 20 to 29, each giving a page of its own.
        for (int page = 0; page < 10; ++page) job.addProfile(profileOf(squareDive(20 + page, 60), false));
        boxes.clear();
        EXPECT_TRUE(runMonitor(job));
        ASSERT_EQ(boxes.shown().size(), 1u);
        // The whole text is compared, so the full path and the system's own words for the error
        // must both appear, not just the general sentence.
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("Printing not completed successfully.\nThe PDF file '%1' could not be written: "
                                 "No space left on device")
                      .arg(pdf));
        EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
        EXPECT_EQ(contents(pdf), c.existing);
        // The old file, if there was one, must be the sole entry left in the disk's folder, hidden
        // files included.
        EXPECT_EQ(QDir(QFileInfo(pdf).path()).entryList(QDir::Files | QDir::Hidden).size(),
                  c.existing.isEmpty() ? 0 : 1)
            << "nothing of the failed job is left beside it";
    }
}

TEST_F(WindowsFixture, AFileNameTypedWithoutItsSuffixIsAskedAboutWithIt) {
    // "keep" becomes keep.pdf before the question, so an existing keep.pdf is
    // replaced only after a yes; a no asks for another name.
    QTemporaryDir dir;
    const QString keep = dir.filePath(QStringLiteral("keep.pdf"));
    {
        QFile f(keep);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the diver's own keep.pdf");
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QtPrinterSystem printers(printer);
    struct Case {
        MsgResult answer;
        const char* secondName;  // typed after a no
        const char* chosen;
    };
    // With a yes the first name is taken and one file question is enough. With a no a second file
    // question follows, and its answer, other, becomes other.pdf.
    const Case cases[] = {{MsgResult::Yes, nullptr, "keep.pdf"}, {MsgResult::No, "other", "other.pdf"}};
    for (const Case& c : cases) {
        files.queueAnswer(dir.filePath(QStringLiteral("keep")));
        // Answers are used in the order they are queued, so the second name is reached after the
        // first has been refused.
        if (c.secondName) files.queueAnswer(dir.filePath(QLatin1String(c.secondName)));
        boxes.clear();
        boxes.queueAnswer(c.answer);
        // The requests of both cases add up in the same service, so the number before the call is
        // kept and subtracted afterwards.
        const size_t asked = files.requests().size();
        ASSERT_TRUE(printers.prepareJob());
        EXPECT_EQ(printer.outputFileName(), dir.filePath(QLatin1String(c.chosen)));
        // One box in the second case too: other.pdf does not exist yet, so that name raises no
        // question.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("The file %1 already exists.\nDo you want to replace it?").arg(keep));
        EXPECT_EQ(boxes.shown()[0].style & MsgStyle::ButtonMask, MsgStyle::YesNo);
        EXPECT_EQ(files.requests().size() - asked, c.secondName ? 2u : 1u);
        // The file dialog would ask about the name as typed, keep, while the file at stake is
        // keep.pdf; the question is therefore put by the printer system and switched off in the
        // dialog.
        EXPECT_FALSE(files.requests().back().askBeforeReplacing) << "no second question from the dialog itself";
    }
    // Even the yes leaves the file as it was, because prepareJob settles the name and writes
    // nothing; replacing it is left to the job.
    EXPECT_EQ(contents(keep), "the diver's own keep.pdf") << "asking replaced nothing";
}
