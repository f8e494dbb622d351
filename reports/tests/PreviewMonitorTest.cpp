// The preview's zoom, scrolling and page buttons, and the monitor's single run.
#include "PrintTestSupport.h"
#include "engine/PrinterManager.h"
#include "monitor/PrintMonitorPresenter.h"
#include "platform/ScriptedMessageService.h"
#include "preview/PreviewPresenter.h"

#include <gtest/gtest.h>

namespace {

struct PreviewFixture : ::testing::Test {
    PreviewFixture() {
        job.addProfile(profileOf(squareDive(20, 30), false));
        presenter.setPrinterManager(job, picture);
        presenter.makeZoom();
    }
    PrintEnvironment env;
    ScriptedMessageService boxes;
    PrinterManager job;
    RecordingPageDevice picture{15000, 11000, false};
    PreviewPresenter presenter{16838, 11906};  // A4 landscape
};

}  // namespace

TEST_F(PreviewFixture, TheJobIsDrawnOnceAtFullSizeAndShownAt100) {
    EXPECT_EQ(PreviewPresenter::zoomEntries().size(), 20);
    EXPECT_EQ(PreviewPresenter::zoomEntries().first(), QStringLiteral("10"));
    EXPECT_EQ(PreviewPresenter::zoomEntries().last(), QStringLiteral("200"));
    EXPECT_EQ(presenter.zoomPercent(), 100);
    EXPECT_TRUE(presenter.isZoomShown());
    EXPECT_DOUBLE_EQ(presenter.zoomWidth(), 16838);
    EXPECT_DOUBLE_EQ(presenter.zoomHeight(), 11906);
    const size_t drawn = picture.ops().size();
    EXPECT_GT(drawn, 0u);
    presenter.zoomOut();
    EXPECT_EQ(presenter.zoomPercent(), 90);
    EXPECT_EQ(picture.ops().size(), drawn);  // a zoom only re-copies the page
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PreviewFixture, ZoomStopsAtBothEndsOfTheList) {
    for (int i = 0; i < 30; ++i) presenter.zoomIn();
    EXPECT_EQ(presenter.zoomPercent(), 200);
    presenter.selectZoom(0);
    EXPECT_DOUBLE_EQ(presenter.zoomWidth(), 1683.8f);
    presenter.zoomOut();
    EXPECT_EQ(presenter.zoomPercent(), 10);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PreviewFixture, OneProfileHasNoPrecedingOrSubsequentPage) {
    presenter.first();
    presenter.previous();
    presenter.next();
    presenter.last();
    EXPECT_EQ(boxes.texts(), (QStringList{"No more preceding dives.", "No more preceding dives.",
                                          "No more subsequent dives.", "No more subsequent dives."}));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Information"));
    EXPECT_EQ(boxes.shown()[0].style & MsgStyle::IconMask, MsgStyle::Information);
    EXPECT_EQ(presenter.currentIndex(), 1);
}

TEST_F(PreviewFixture, ScrollBarsMoveTheCopyInsideItsFrame) {
    presenter.setFrameSize(9000, 6000);
    EXPECT_DOUBLE_EQ(presenter.zoomTop(), -10);
    presenter.setVScroll(50);
    EXPECT_NEAR(presenter.zoomTop() + presenter.zoomHeight(), 6000 - 10, 0.01);
    presenter.setHScroll(25);
    EXPECT_NEAR(presenter.zoomLeft(), 25 * ((9000 - 16838) / 50.0) - 10, 0.01);
    presenter.makeZoom();  // a new copy starts at the top-left again
    EXPECT_EQ(presenter.vScroll(), 0);
    EXPECT_DOUBLE_EQ(presenter.zoomTop(), -10);
}

TEST(Preview, ACopyTooLargeShowsTheMessageAndASmallerZoomWorksAgain) {
    PrintEnvironment env;
    ScriptedMessageService boxes;
    PrinterManager job;
    RecordingPageDevice picture(34000, 23000, false);
    PreviewPresenter presenter(34000, 23000);
    presenter.setPrinterManager(job, picture);
    presenter.selectZoom(19);
    EXPECT_FALSE(presenter.isZoomShown());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("[frmPreview.makeZoom: Pic_zoom value too high]\n[0]"));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::OkOnly);
    EXPECT_EQ(boxes.shown()[0].title, ApplicationTitle);
    presenter.zoomOut();
    EXPECT_TRUE(presenter.isZoomShown());
    // A statistics job holds no profiles: no page either way.
    boxes.clear();
    presenter.next();
    presenter.first();
    EXPECT_EQ(boxes.texts(), (QStringList{"No more subsequent dives.", "No more preceding dives."}));
}

TEST(Preview, ADrawingFailureShowsOneErrorBoxAndKeepsThePartialPage) {
    PrintEnvironment env;
    ScriptedMessageService boxes;
    PrinterManager job;
    job.addProfile(profileOf(squareDive(20, 30), false));
    RecordingPageDevice picture(15000, 11000, false);
    int ops = 0;
    picture.beforeOp = [&ops](const RecordingPageDevice::Op&) {
        if (++ops == 40) throw AppError(ErrorNumber::Overflow, QStringLiteral("x"), QStringLiteral("Overflow"));
    };
    PreviewPresenter presenter(16838, 11906);
    presenter.setPrinterManager(job, picture);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("[frmPreview.setPrinterManager]")));
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(QStringLiteral("\n[6]Overflow")));
    EXPECT_EQ(boxes.shown()[0].style & MsgStyle::IconMask, MsgStyle::Critical);
    EXPECT_EQ(picture.ops().size(), 39u);
}

TEST_F(PreviewFixture, PrintSendsThePreviewedJobToTheMonitorAgainAndAgain) {
    int runs = 0;
    presenter.openMonitor = [&](PrinterManager& sent) {
        EXPECT_EQ(&sent, &job);
        ++runs;
    };
    presenter.print();
    presenter.print();
    EXPECT_EQ(runs, 2);
}

TEST(PrintMonitor, RunsTheJobOnceAndClosesAfterIt) {
    PrintEnvironment env;
    ScriptedMessageService boxes;
    PrinterManager job;
    job.addProfile(profileOf(squareDive(20, 30), false));
    int devices = 0, closes = 0;
    PrintMonitorPresenter monitor(job, [&devices] {
        ++devices;
        return std::make_unique<RecordingPageDevice>();
    });
    monitor.close = [&closes] { ++closes; };
    EXPECT_EQ(monitor.label(), QStringLiteral("Printing in progress... please wait."));
    monitor.activate();
    monitor.activate();  // re-activated after a box the job opened: no second run
    EXPECT_EQ(devices, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(monitor.wasDone());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(PrintMonitor, AFailedJobShows2015ThenCloses) {
    PrintEnvironment env;
    ScriptedMessageService boxes;
    PrinterManager job;
    DivePtr dive = squareDive(20, 30);
    dive->setAltitude(9);
    job.addDive(dive);
    QStringList order;
    PrintMonitorPresenter monitor(job, [] { return std::make_unique<RecordingPageDevice>(); });
    monitor.close = [&order, &boxes] { order << QStringLiteral("close after %1 box").arg(boxes.shown().size()); };
    monitor.activate();
    EXPECT_FALSE(monitor.wasDone());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Printing not completed successfully."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Warning!"));
    EXPECT_EQ(order, (QStringList{"close after 1 box"}));
    EXPECT_FALSE(job.printerWorkTerminate);  // the job's event goes back to its owner
}

TEST(PrintMonitor, APdfFileThatCouldNotBeWrittenIsNamedBelow2015) {
    // At the start (no file can be made beside it) or at the end (the file did
    // not reach the disk complete): the diver is told which file and why.
    PrintEnvironment env;
    const AppError notWritten(ErrorNumber::FileNotWritten, QStringLiteral("Printer"),
                              QStringLiteral("The PDF file '/d/keep.pdf' could not be written: No space left"));
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "at the start" : "at the end");
        ScriptedMessageService boxes;
        PrinterManager job;
        job.addProfile(profileOf(squareDive(18, 30), false));
        PrintMonitorPresenter monitor(job, [&]() -> std::unique_ptr<PageDevice> {
            if (atStart) throw notWritten;
            auto device = std::make_unique<RecordingPageDevice>();
            device->onDeliver = [&] { throw notWritten; };
            return device;
        });
        monitor.activate();
        EXPECT_FALSE(monitor.wasDone());
        EXPECT_EQ(boxes.texts(),
                  QStringList{QStringLiteral("Printing not completed successfully.\n") + notWritten.description()});
    }
}

TEST(PrintMonitor, APrinterThatCannotStartIsAFailedJob) {
    PrintEnvironment env;
    ScriptedMessageService boxes;
    PrinterManager job;
    bool closed = false;
    PrintMonitorPresenter monitor(job, []() -> std::unique_ptr<PageDevice> {
        throw AppError(482, QStringLiteral("Printer"), QStringLiteral("Printer error"));
    });
    monitor.close = [&closed] { closed = true; };
    monitor.activate();
    EXPECT_EQ(boxes.texts(), (QStringList{"Printing not completed successfully."}));
    EXPECT_TRUE(closed);
}
