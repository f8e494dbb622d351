// The print dialog's choices and the jobs it builds from the logbook: the
// option rules, the messages that stop a job, and where each job goes.
#include "LogbookFixture.h"
#include "FakePrinterSystem.h"
#include "PrintTestSupport.h"
#include "dialog/PrintDialogPresenter.h"
#include "engine/PrinterManager.h"
#include "monitor/PrintMonitorPresenter.h"
#include "page/RecordingPageDevice.h"
#include "platform/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace {

using Dives = PrintDialogPresenter::Dives;
using Type = PrintDialogPresenter::Type;

// Four samples a group: depth in tenths, ascent code, stop, deco.
QString samples(int count, int tenths) {
    // Builds the sample text of a dive that stays at one depth. arg pads the depth to four digits,
    // so 250 tenths (25 m) becomes 0250, and the zeros behind it leave the group without an alarm,
    // a stop or deco. Qt reads up to two digits after the percent sign as the marker's number, so
    // the zero next to the 1 belongs to the marker and does not appear in the result.
    QString s;
    for (int i = 0; i < count; ++i) s += QStringLiteral("%1000000000000").arg(tenths, 4, 10, QLatin1Char('0'));
    return s;
}

// Sets up a presenter whose two ways out, preview and monitor, are recorders: they note which one
// was opened and what the job looked like, and print nothing. A test that needs drawn pages puts
// its own callback in their place and calls doPrint there.
struct DialogFixture : ::testing::Test {
    DialogFixture() {
        Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
        Settings::instance().setCurrentDiveComputer(dcKavoRGBM);
        presenter.openPreview = [this](PrinterManager& job) {
            opened << QStringLiteral("preview");
            lastJob = &job;
            // Count and mode are copied during the call, so a test can check them later without
            // touching the job. Of lastJob only the address is compared.
            jobProfiles = job.profileCount();
            jobMode = job.mode();
        };
        presenter.openMonitor = [this](PrinterManager& job) {
            opened << QStringLiteral("monitor");
            lastJob = &job;
            jobProfiles = job.profileCount();
            jobMode = job.mode();
        };
        presenter.setBusy = [this](bool busy) { busyNow = busy; };
    }
    LogbookFixture logbook;
    ScriptedMessageService boxes;
    FakePrinterSystem printers;
    // Must stay below printers: members are built in the order they are declared, and the
    // presenter is given printers when it is built. Tests then change the fake in place and expect
    // the presenter to see it.
    PrintDialogPresenter presenter{printers};
    QStringList opened;
    PrinterManager* lastJob = nullptr;
    // -1 is neither a possible count nor one of the modes, so a callback that did not run cannot
    // be mistaken for an empty job (0 profiles) or for PROFILE_MODE, which is also 0.
    int jobProfiles = -1;
    int jobMode = -1;
    bool busyNow = false;
};

}  // namespace

TEST_F(DialogFixture, LoadsWithCurrentDiveProfileOnlyAndPreview) {
    presenter.load();
    EXPECT_EQ(presenter.printerNames(), (QStringList{"Office", "PDF file"}));
    EXPECT_EQ(presenter.printerIndex(), 0);
    EXPECT_EQ(presenter.printerLabel(), QStringLiteral("Printer: "));
    EXPECT_EQ(presenter.dives(), Dives::Current);
    EXPECT_EQ(presenter.type(), Type::Profile);
    EXPECT_TRUE(presenter.isPreviewEnabled());
    EXPECT_FALSE(presenter.isStatisticsEnabled());
    EXPECT_FALSE(presenter.isFilteredEnabled());
}

// A click on a disabled choice is ignored and leaves the old choice standing. The filter comes
// from the settings, and the test calls load again after setting it, before it expects the choice
// to be enabled.
TEST_F(DialogFixture, FilteredDivesOnlyWhileAFilterIsOn) {
    presenter.load();
    presenter.clickDives(Dives::Filtered);
    EXPECT_EQ(presenter.dives(), Dives::Current);
    Settings::instance().setCurrentFilter(
        QStringLiteral("SELECT * FROM DIVE WHERE MAX_DEPTH > 20 ORDER BY [DATETIME] DESC"));
    presenter.load();
    EXPECT_TRUE(presenter.isFilteredEnabled());
    presenter.clickDives(Dives::Filtered);
    EXPECT_EQ(presenter.dives(), Dives::Filtered);
}

// Statistics can be chosen for all dives only; leaving that choice while Statistics is selected
// falls back to Profile, whereas ProfileData survives the change. Preview is enabled for the
// current dive and for statistics, and disabled for the profile pages of several dives.
TEST_F(DialogFixture, OptionRulesKeepPreviewAndStatisticsInStep) {
    presenter.statisticsAvailable = true;  // the rules as they stand once statistics print
    Settings::instance().setCurrentFilter(
        QStringLiteral("SELECT * FROM DIVE WHERE MAX_DEPTH > 20 ORDER BY [DATETIME] DESC"));
    presenter.load();
    // The rows are one continuous walk: each starts from the state the row before it left, so they
    // cannot be reordered or run alone. The fourth row, for example, clicks Statistics while the
    // current dive is chosen and expects nothing to change.
    struct Step {
        std::function<void()> click;
        Dives dives;
        Type type;
        bool preview;
        bool statistics;
    } steps[] = {
        {[&] { presenter.clickDives(Dives::All); }, Dives::All, Type::Profile, false, true},
        {[&] { presenter.clickType(Type::Statistics); }, Dives::All, Type::Statistics, true, true},
        {[&] { presenter.clickDives(Dives::Current); }, Dives::Current, Type::Profile, true, false},
        {[&] { presenter.clickType(Type::Statistics); }, Dives::Current, Type::Profile, true, false},
        {[&] { presenter.clickDives(Dives::All); }, Dives::All, Type::Profile, false, true},
        {[&] { presenter.clickType(Type::Statistics); }, Dives::All, Type::Statistics, true, true},
        {[&] { presenter.clickDives(Dives::Filtered); }, Dives::Filtered, Type::Profile, false, false},
        {[&] { presenter.clickType(Type::ProfileData); }, Dives::Filtered, Type::ProfileData, false, false},
        {[&] { presenter.clickDives(Dives::Current); }, Dives::Current, Type::ProfileData, true, false},
    };
    // Zero-based row number, printed with a failed check to tell which step of the walk went
    // wrong.
    int n = 0;
    for (const Step& s : steps) {
        s.click();
        EXPECT_EQ(presenter.dives(), s.dives) << n;
        EXPECT_EQ(presenter.type(), s.type) << n;
        EXPECT_EQ(presenter.isPreviewEnabled(), s.preview) << n;
        EXPECT_EQ(presenter.isStatisticsEnabled(), s.statistics) << n;
        ++n;
    }
}

// With statisticsAvailable left at its default, choosing all dives is not enough to enable
// statistics, and the click on the disabled type must leave Profile selected.
TEST_F(DialogFixture, StatisticsStayDisabledUntilTheyCanPrint) {
    presenter.load();
    presenter.clickDives(Dives::All);
    EXPECT_FALSE(presenter.isStatisticsEnabled());
    presenter.clickType(Type::Statistics);
    EXPECT_EQ(presenter.type(), Type::Profile);
}

// Each case breaks one precondition after load and then presses a button, so the presenter has to
// ask the printers and settings at that moment and not rely on what load found. The missing dive
// and logbook of the first two cases are not restored. The later cases still expect the printer's
// message alone, which means the printer and its orientation are checked before the dive or
// logbook.
TEST_F(DialogFixture, MessagesThatStopAJobAndOpenNothing) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> press;
        QString text;
        QString title;
    } cases[] = {
        {"no dive", [] { Settings::instance().setCurrentDiveID(-1); }, [&] { presenter.preview(); },
         QStringLiteral("No dive has been selected."), QStringLiteral("Information")},
        {"no logbook",
         [&] {
             Settings::instance().setCurrentLogbookID(-1);
             presenter.clickDives(Dives::All);
         },
         [&] { presenter.print(); }, QStringLiteral("No logbook has been selected."), QStringLiteral("Information")},
        {"landscape refused", [&] { printers.landscapeWorks = false; }, [&] { presenter.print(); },
         QStringLiteral("Printer not enabled for horizontal mode."), QStringLiteral("Warning!")},
        {"portrait refused",
         [&] {
             // Statistics are what brings the job to portrait; profile pages ask for landscape.
             // The three lines must run in this order, because Statistics can be clicked only once
             // it is available and all dives are chosen.
             presenter.statisticsAvailable = true;
             presenter.clickDives(Dives::All);
             presenter.clickType(Type::Statistics);
             printers.portraitWorks = false;
         },
         [&] { presenter.preview(); }, QStringLiteral("Printer not enabled for vertical mode."),
         QStringLiteral("Warning!")},
        {"no printer", [&] { printers.names.clear(); }, [&] { presenter.preview(); },
         QStringLiteral("No printer installed. Exit the program and proceed to install a printer from Windows."),
         QStringLiteral("Warning!")},
    };
    for (const Case& c : cases) {
        FakePrinterSystem fresh;
        // Assigns into the existing member instead of making a new presenter, which stays tied to
        // that object. This undoes the refused orientation of the case before.
        printers = fresh;
        presenter.statisticsAvailable = false;
        // Going back to the current dive also drops a Statistics choice left by the portrait case,
        // so each case starts from a type that prints in landscape.
        presenter.clickDives(Dives::Current);
        presenter.load();
        // Cleared after load and before the case's own set-up, so the count below covers only what
        // the set-up and the button press cause.
        boxes.clear();
        opened.clear();
        c.setUp();
        c.press();
        // ASSERT, because the next checks index the first box. It leaves the whole test, so the
        // cases after a failing one do not run.
        ASSERT_EQ(boxes.shown().size(), 1u) << c.name;
        EXPECT_EQ(boxes.shown()[0].text, c.text) << c.name;
        EXPECT_EQ(boxes.shown()[0].title, c.title) << c.name;
        // The icon is the critical one in every case, also where the title is only Information.
        EXPECT_EQ(boxes.shown()[0].style & MsgStyle::IconMask, MsgStyle::Critical) << c.name;
        EXPECT_TRUE(opened.isEmpty()) << c.name;
        // A refusal must not leave the busy state on. The check also holds where the presenter
        // never switched it on.
        EXPECT_FALSE(busyNow) << c.name;
    }
}

TEST_F(DialogFixture, TheCurrentDiveIsPreviewedInLandscapeWithItsNotes) {
    const int64_t book = logbook.addLogbook(QStringLiteral("Reef"), dcKavoRGBM);
    const int64_t dive = logbook.addDive(book, QStringLiteral("2024-05-17 10:30:00"), samples(60, 180),
                                         {{QStringLiteral("DIVER"), QStringLiteral("Anna")}});
    Settings::instance().setCurrentDiveID(static_cast<int32_t>(dive));
    presenter.load();
    PrinterManager* seen = nullptr;
    // The last argument makes this a picture and not a printer, so doPrint draws the page without
    // page breaks or an end of document.
    RecordingPageDevice picture(15000, 11000, false);
    presenter.openPreview = [&](PrinterManager& job) {
        seen = &job;
        // Drawn inside the callback, while the presenter is handing the job over; afterwards seen
        // is only tested for null.
        job.doPrint(picture);
    };
    presenter.preview();
    ASSERT_NE(seen, nullptr);
    // A preview sets the orientation but does not prepare a print job; printing would add
    // "prepare" to this list.
    EXPECT_EQ(printers.calls, (QStringList{"landscape"}));
    EXPECT_NE(picture.findText(QStringLiteral("Anna")), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DialogFixture, ACurrentDiveThatNoLongerLoadsGivesNoJob) {
    // The test adds no dive, so this number finds no row. Unlike -1, which means that no dive is
    // selected, it gets as far as loading, and the loader's own message is shown.
    Settings::instance().setCurrentDiveID(4711);
    presenter.load();
    presenter.print();
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("[DiveModule.loadDive] Dive not found! Not correct."));
    EXPECT_TRUE(opened.isEmpty());
}

// No dives is not an error: the job is still built and handed to the monitor, runs to its end with
// a count of 0 and closes the monitor without a message.
TEST_F(DialogFixture, AllDivesOfAnEmptyLogbookRunAJobWithoutPages) {
    const int64_t book = logbook.addLogbook(QStringLiteral("Empty"), dcKavoRGBM);
    Settings::instance().setCurrentLogbookID(static_cast<int32_t>(book));
    presenter.load();
    presenter.clickDives(Dives::All);
    RecordingPageDevice paper;
    bool closed = false;
    presenter.openMonitor = [&](PrinterManager& job) {
        opened << QStringLiteral("monitor");
        // The monitor gets a copy of paper, so nothing it draws can be read from paper afterwards.
        // This test looks only at the monitor and the job.
        PrintMonitorPresenter monitor(job, [&paper] { return std::make_unique<RecordingPageDevice>(paper); });
        // Must be set before activate, which runs the job to its end before it returns.
        monitor.close = [&closed] { closed = true; };
        monitor.activate();
        EXPECT_TRUE(monitor.wasDone());
        EXPECT_EQ(job.profileCount(), 0);
    };
    presenter.print();
    EXPECT_EQ(opened, (QStringList{"monitor"}));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(boxes.shown().empty());
}

// Of four dives two may print. The 12 m dive fails the filter, and the 40 m dive passes it but
// belongs to the other logbook; the filter text does not mention a logbook, so the presenter has
// to add that restriction itself. The filter's order puts 5 May before 1 May.
TEST_F(DialogFixture, FilteredDivesPrintTheLogbooksMatchingDivesNewestFirst) {
    const int64_t book = logbook.addLogbook(QStringLiteral("Reef"), dcKavoRGBM);
    const int64_t other = logbook.addLogbook(QStringLiteral("Lake"), dcKavoRGBM);
    logbook.addDive(book, QStringLiteral("2024-05-01 10:00:00"), samples(30, 250),
                    {{QStringLiteral("MAX_DEPTH"), 25.0}});
    logbook.addDive(book, QStringLiteral("2024-05-03 10:00:00"), samples(30, 120),
                    {{QStringLiteral("MAX_DEPTH"), 12.0}});
    logbook.addDive(book, QStringLiteral("2024-05-05 10:00:00"), samples(30, 300),
                    {{QStringLiteral("MAX_DEPTH"), 30.0}});
    logbook.addDive(other, QStringLiteral("2024-05-06 10:00:00"), samples(30, 400),
                    {{QStringLiteral("MAX_DEPTH"), 40.0}});
    Settings::instance().setCurrentLogbookID(static_cast<int32_t>(book));
    Settings::instance().setCurrentFilter(
        QStringLiteral("SELECT * FROM DIVE WHERE MAX_DEPTH > 20 ORDER BY [DATETIME] DESC"));
    presenter.load();
    presenter.clickDives(Dives::Filtered);
    presenter.clickType(Type::ProfileData);
    EXPECT_FALSE(presenter.isPreviewEnabled());
    // Taken once all dives are in, so the comparison at the end covers the printing alone.
    const QStringList before = logbook.snapshot();
    RecordingPageDevice paper;
    presenter.openMonitor = [&](PrinterManager& job) {
        EXPECT_EQ(job.mode(), job.PROFILE_DATA_MODE);
        job.doPrint(paper);
    };
    presenter.print();
    // Texts ending in " m." can stand elsewhere on a page, so the greatest depth is recognised by
    // its column: 7500 + 3100 + 3000 = 13600. The list then shows which dives were printed and in
    // what order.
    QStringList maxDepths;
    for (const auto& op : paper.texts())
        if (op.text.endsWith(QStringLiteral(" m.")) && op.x1 == 15000 / 2 + 3100 + 3000) maxDepths << op.text;
    EXPECT_EQ(maxDepths, (QStringList{"30 m.", "25 m."}));
    EXPECT_EQ(paper.pageBreaks(), 2);
    EXPECT_EQ(logbook.snapshot(), before);  // printing never writes the logbook
}

TEST_F(DialogFixture, ACallersJobIsPreviewedUnchangedInLandscape) {
    presenter.load();
    PrinterManager mine;
    // Differs on purpose from the dialog's own choice, which is Profile after load. The mode seen
    // by the callback therefore proves that the caller's job is not set up anew.
    mine.setMode(mine.PROFILE_DATA_MODE);
    mine.addProfile(profileOf(squareDive(20, 30), false));
    presenter.doPreview(&mine);
    EXPECT_EQ(opened, (QStringList{"preview"}));
    EXPECT_EQ(lastJob, &mine);
    EXPECT_EQ(jobMode, mine.PROFILE_DATA_MODE);
    EXPECT_EQ(jobProfiles, 1);
    EXPECT_EQ(printers.calls, (QStringList{"landscape"}));
    presenter.doPrinter(&mine);
    EXPECT_EQ(opened, (QStringList{"preview", "monitor"}));
    // The list keeps growing over both calls: the preview set landscape once, and printing sets it
    // again before it prepares the job.
    EXPECT_EQ(printers.calls, (QStringList{"landscape", "landscape", "prepare"}));
}

TEST_F(DialogFixture, ACallersDocumentIsPrintedUprightAndDrawnByItsOwnPages) {
    // The notes page's job: its own document, printed upright; the engine
    // draws that document, not the job's profiles.
    presenter.load();
    PrinterManager note;
    int drawn = 0;
    // Setting documentPages is what turns the job upright and takes over the drawing. The profile
    // added below is there only to show that it is ignored.
    note.documentPages = [&](PageDevice&) { ++drawn; };
    note.addProfile(profileOf(squareDive(20, 30), false));
    presenter.doPrinter(&note);
    EXPECT_EQ(opened, (QStringList{"monitor"}));
    EXPECT_EQ(printers.calls, (QStringList{"portrait", "prepare"}));
    RecordingPageDevice page;
    EXPECT_TRUE(note.doPrint(page));
    EXPECT_EQ(drawn, 1);
    // The callback draws nothing itself, so any operation other than the end of the document would
    // have come from the profile.
    for (const RecordingPageDevice::Op& op : page.ops())
        EXPECT_EQ(op.kind, RecordingPageDevice::Kind::EndDoc) << "no profile page drawn";
}

TEST_F(DialogFixture, ACancelledPdfFileNameOpensNoMonitor) {
    const int64_t book = logbook.addLogbook(QStringLiteral("Reef"), dcKavoRGBM);
    Settings::instance().setCurrentDiveID(
        static_cast<int32_t>(logbook.addDive(book, QStringLiteral("2024-05-17 10:30:00"), samples(30, 150))));
    presenter.load();
    presenter.choosePrinter(1);
    // The fake's prepare step now reports that there is no job, as when the file name is
    // cancelled. The calls show that prepare comes last, after the orientation, and that the
    // monitor waits for its answer.
    printers.jobReady = false;
    presenter.print();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(printers.calls, (QStringList{"select 1", "landscape", "prepare"}));
    presenter.printerSettings();
    EXPECT_EQ(printers.calls.last(), QStringLiteral("setup"));
}

// Both rows load in spite of their gaps, so each must give a page and the job must count as done.
TEST_F(DialogFixture, DamagedRowsPrintOrReportNeverCrash) {
    const int64_t book = logbook.addLogbook(QStringLiteral("Reef"), dcKavoRGBM);
    // Nulls everywhere they are allowed, no samples, and an unknown list position.
    logbook.addDive(book, QStringLiteral("2024-05-01 10:00:00"), QString(),
                    {{QStringLiteral("MAX_DEPTH"), QVariant()},
                     {QStringLiteral("WEATHER"), 77},
                     {QStringLiteral("DIVER"), QVariant()}});
    // Two characters are fewer than the four digits of a single depth, so this text does not hold
    // one whole sample.
    logbook.addDive(book, QStringLiteral("2024-05-02 10:00:00"), QStringLiteral("12"));
    Settings::instance().setCurrentLogbookID(static_cast<int32_t>(book));
    presenter.load();
    presenter.clickDives(Dives::All);
    presenter.clickType(Type::ProfileData);
    RecordingPageDevice paper;
    bool done = false;
    presenter.openMonitor = [&](PrinterManager& job) { done = job.doPrint(paper); };
    presenter.print();
    EXPECT_TRUE(done);
    EXPECT_EQ(paper.pageBreaks(), 2);
}

TEST_F(DialogFixture, AllDivesPrintEveryDiveThatLoadsAndNameTheOthersAtTheEnd) {
    const int64_t book = logbook.addLogbook(QStringLiteral("Reef"), dcKavoRGBM);
    const int64_t first = logbook.addDive(book, QStringLiteral("2024-05-01 10:00:00"), samples(30, 250));
    const int64_t letters = logbook.addDive(book, QStringLiteral("2024-05-02 10:00:00"), samples(30, 120));
    logbook.addDive(book, QStringLiteral("2024-05-03 10:00:00"), samples(30, 300));
    const int64_t tooLong = logbook.addDive(book, QStringLiteral("2024-05-04 10:00:00"), samples(30, 180));
    // Damaged as another program could leave them: letters in a number, a
    // time beyond its 16 bits.
    logbook.exec(QStringLiteral("UPDATE DIVE SET MAX_DEPTH = 'deep' WHERE DIVE_ID = %1").arg(letters), true);
    // 40000 is above 32767, the largest signed 16-bit number, so reading the row overflows.
    logbook.exec(QStringLiteral("UPDATE DIVE SET DIVE_TIME = 40000 WHERE DIVE_ID = %1").arg(tooLong), true);
    Settings::instance().setCurrentLogbookID(static_cast<int32_t>(book));
    presenter.load();
    presenter.clickDives(Dives::All);
    presenter.clickType(Type::ProfileData);
    RecordingPageDevice paper;
    bool done = false;
    // 99 cannot pass for the expected 0 if the monitor is never opened.
    size_t boxesWhilePrinting = 99;
    presenter.openMonitor = [&](PrinterManager& job) {
        done = job.doPrint(paper);
        boxesWhilePrinting = boxes.shown().size();
    };
    presenter.print();
    EXPECT_TRUE(done);
    EXPECT_EQ(paper.pageBreaks(), 2) << "the two dives that load";
    EXPECT_EQ(boxesWhilePrinting, 0u) << "the message comes at the end";
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The dives are named newest first, so 4 May with its overflow (6) stands before 2 May with
    // its type mismatch (13), although they were damaged in the other order.
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("[frmPrint.make] These dives could not be read and were left out of the printout:"
                             "\nDive of 2024-05-04 10:00:00 (number %1): [6] %2"
                             "\nDive of 2024-05-02 10:00:00 (number %3): [13] %4")
                  .arg(tooLong)
                  .arg(AppError::overflow().description())
                  .arg(letters)
                  .arg(AppError::typeMismatch().description()));
    EXPECT_EQ(presenter.leftOut().size(), 2u);
    // The next job of the dialog names nothing that it did not leave out.
    logbook.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID <> %1").arg(first));
    boxes.clear();
    presenter.print();
    EXPECT_TRUE(boxes.shown().empty());
}

// The sample text splits into fours: 0120 0045 0120 is 12 m for 45 s with 120 s at the surface,
// and 0150 0050 0090 is 15 m for 50 s with 90 s. The computer is changed first, because the
// fixture starts with another one.
TEST_F(DialogFixture, AFreeDiveSessionRowPrintsItsPage) {
    Settings::instance().setCurrentDiveComputer(dcTARSEL);
    const int64_t book = logbook.addLogbook(QStringLiteral("Apnea"), dcTARSEL);
    // Two free dives of the session: depth in tenths, dive time and surface time in seconds.
    const int64_t dive =
        logbook.addDive(book, QStringLiteral("2024-06-01 09:00:00"), QStringLiteral("012000450120015000500090"),
                        {{QStringLiteral("DIVE_MODE"), 2}, {QStringLiteral("DIVE_TIME"), 2}});
    Settings::instance().setCurrentDiveID(static_cast<int32_t>(dive));
    presenter.load();
    presenter.clickType(Type::ProfileData);
    RecordingPageDevice paper;
    bool done = false;
    presenter.openMonitor = [&](PrinterManager& job) { done = job.doPrint(paper); };
    presenter.print();
    EXPECT_TRUE(done);
    EXPECT_NE(paper.findText(QStringLiteral("Total dives:")), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}
