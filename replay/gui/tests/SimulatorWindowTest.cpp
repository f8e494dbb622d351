// The planner window, offscreen: its controls and opening state, the floating
// toggles with the real floating windows, the dialogs of its left toolbar, and
// a whole plan dived and saved into a temporary logbook with scripted boxes.

#include "DisplayTissue.h"
#include "PlannerTestSupport.h"
#include "Profile.h"
#include "chart/DiveGraph.h"
#include "dialog/PrinterSystem.h"
#include "FloatingTissueAdapter.h"
#include "display/DisplayControl.h"
#include "display/FloatingDisplayAdapter.h"
#include "display/frmDiveComputerDisplay.h"
#include "engine/PrinterManager.h"
#include "frmDisplayTissue.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormRegistry.h"
#include "gui/windows/frmPrint.h"
#include "planner/PlannerOpening.h"
#include "planner/frmSimulator.h"
#include "planner/frmSimulatorSave.h"
#include "planner/frmSimulatorSettings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TemporaryLogbook.h"
#include "platform/TestEnvironment.h"
#include "store/DiveModule.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Tests the planner through its public controls: buttons are triggered, the mouse is simulated on
// the chart, and the clock is advanced by calling tick() instead of waiting for the timer. The
// fixture gives each test its own settings, temporary logbook and scripted message boxes, and
// unloads the forms at the end. Dialogs are reached through hooks that the planner calls before
// showing them. Printing goes through a fake system whose single printer accepts every request.
class OnePrinter final : public PrinterSystem {
public:
    QStringList printerNames() const override { return {PDF_FILE}; }
    int currentPrinter() const override { return 0; }
    void setCurrentPrinter(int) override {}
    bool setLandscape() override { return true; }
    bool setPortrait() override { return true; }
    void showPrinterSetup() override {}
    bool prepareJob() override { return true; }
};

// The members are destroyed in reverse order, so the settings outlive the logbook and the parent
// window. The planner's callback writes to told, which is why TearDown() unloads the forms while
// the members still exist.
class SimulatorWindow : public ::testing::Test {
protected:
    // The settings are stored first and the logbook is put into use after them. A test that needs
    // another dive computer must store the code before open().
    void configure(int32_t code) {
        env.store("Language", "0");
        env.store("DiveComputer", QString::number(code));
        logbook.use();
    }
    void SetUp() override { configure(4); }
    void TearDown() override { forms::unloadAllForms(); }

    // Returns null when the planner refuses to open, so callers check the result first. If a
    // planner is already open, that one comes back and the given dive is not used.
    frmSimulator* open(DivePtr dive = nullptr) {
        frmSimulator* planner = openPlanner(
            &mainWindow, [this](const QString& id) { told << id; }, std::move(dive));
        return planner;
    }
    // Four ticks make one sample of 20 seconds, so n ticks add n / 4 samples while the planner is
    // running.
    static void ticks(frmSimulator& planner, int n) {
        for (int i = 0; i < n; ++i) planner.state().tick();
    }

    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    QWidget mainWindow;
    QStringList told;
};

TEST_F(SimulatorWindow, OpensCentredPausedWithItsControlsLocalised) {
    frmSimulator* planner = open();
    ASSERT_NE(planner, nullptr);
    EXPECT_EQ(planner->windowTitle(), "Dive Simulator");
    EXPECT_EQ(planner->size(), QSize(777, 503));
    EXPECT_TRUE(planner->isVisible());
    EXPECT_TRUE(forms::isFormLoaded("frmSimulator"));
    ASSERT_NE(planner->DiveComputerDisplay1(), nullptr);
    EXPECT_EQ(planner->DiveComputerDisplay1()->classIdentifier(), "VUMO.DisplayKavo");
    EXPECT_EQ(planner->DiveComputerDisplay1()->objectName(), "DiveComputerDisplay1");
    EXPECT_TRUE(planner->DiveGraph1()->SimulationMode());

    // For each toolbar key, the state and the tooltip expected right after opening, when nothing
    // is running and nothing can be stopped, undone or saved.
    const struct {
        const char* key;
        bool enabled;
        const char* tip;
    } buttons[] = {{"play", true, "Play"},
                   {"pause", false, "Pause"},
                   {"stop", false, "Interrupt"},
                   {"undo", false, "Cancel previous"},
                   {"FIRST", true, "Start Dive"},
                   {"LAST", true, "End of Dive"},
                   {"DIVE_COMPUTER", true, "Remove/Reinstate Dive Computer mirror display"},
                   {"TISSUE", true, "Remove/Reinstate tissue saturation display"},
                   {"SAVE", false, "Save Simulation"},
                   {"PRINT", true, "Print Simulation"},
                   {"PREVIEW", true, "Preview Simulation"},
                   {"DEPTH_CHANGE", true, "Edit the profile graph"},
                   {"SETTINGS", true, "Simulation settings"}};
    for (const auto& b : buttons) {
        QAction* a = planner->button(b.key);
        // An ASSERT, because a missing button would otherwise be dereferenced on the next line.
        ASSERT_NE(a, nullptr) << b.key;
        EXPECT_EQ(a->isEnabled(), b.enabled) << b.key;
        EXPECT_EQ(a->toolTip(), b.tip) << b.key;
    }
    EXPECT_EQ(planner->lblRealTime()->text(), "00:00");
    EXPECT_EQ(planner->lblTimer()->text(), "Speed: 15 m./min");
    EXPECT_EQ(planner->lblModTimer()->text(), "Timer: Normal");
    EXPECT_EQ(planner->sliderVelocity()->toolTip(), "Speed of diver movements");
    EXPECT_EQ(planner->btnStepDown()->toolTip(), "Descent");
    // The timer runs although the dive has not been started: holding the dive still is up to the
    // state, not the timer.
    EXPECT_TRUE(planner->Timer1().isActive());
    EXPECT_EQ(planner->Timer1().interval(), 1000);

    // The panes: the column ends at the screen, the chart and the frame fill the rest.
    const int column = planner->verticalSplitter()->x();
    EXPECT_EQ(planner->DiveComputerDisplay1()->x(), 0);
    EXPECT_EQ(planner->DisplayTissue1()->y(),
              planner->DiveComputerDisplay1()->y() + planner->DiveComputerDisplay1()->height());
    EXPECT_GT(planner->DiveGraph1()->x(), column);
    EXPECT_EQ(planner->frameSimulator()->y() + planner->frameSimulator()->height(), planner->height());

    // The label and the interval must agree: ten times the speed turns 1000 ms into 100 ms.
    planner->sliderModTimer()->setValue(1000);
    EXPECT_EQ(planner->Timer1().interval(), 100);
    EXPECT_EQ(planner->lblModTimer()->text(), "Timer: 10x");

    // A second opening only brings it forward.
    EXPECT_EQ(open(newPlan(4)), planner);
    EXPECT_EQ(planner->state().dive()->getSamplesCount(), 0);
}

TEST_F(SimulatorWindow, AnUnknownDiveComputerIsRefusedWithAMessage) {
    configure(4);
    // Replaces the valid code with one the planner does not know; the refusal must leave no form
    // loaded and show exactly one message.
    env.store("DiveComputer", "3");
    EXPECT_EQ(open(), nullptr);
    EXPECT_FALSE(forms::isFormLoaded("frmSimulator"));
    EXPECT_EQ(boxes.texts(), QStringList({"Choose your dive computer"}));
}

TEST_F(SimulatorWindow, BothViewsFloatingDockTheToolbarAndClosingOneBringsItsViewBack) {
    DivePtr plan = newPlan(4);
    // Depths are given in tenths of a metre: 10, 20 and 20 m.
    addDepths(*plan, {100, 200, 200});
    frmSimulator* planner = open(plan);
    ASSERT_NE(planner, nullptr);
    // Kept from before anything floats, to check later that the chart first grows and then returns
    // to exactly this width.
    const int chartWidth = planner->DiveGraph1()->width();
    planner->button("DIVE_COMPUTER")->trigger();
    ASSERT_NE(frmDiveComputerDisplay::loaded(), nullptr);
    EXPECT_FALSE(planner->DiveComputerDisplay1()->isVisible());
    // A floating window knows its host by address; the planner identifies itself with its state
    // object.
    EXPECT_TRUE(frmDiveComputerDisplay::loaded()->isOwner(&planner->state()));
    planner->button("TISSUE")->trigger();
    EXPECT_TRUE(forms::isFormLoaded("frmDisplayTissue"));
    EXPECT_FALSE(planner->DisplayTissue1()->isVisible());
    EXPECT_EQ(planner->toolbarLeft()->orientation(), Qt::Vertical);
    EXPECT_GT(planner->DiveGraph1()->width(), chartWidth);

    // The user closes the floating screen: its button comes up, the screen comes back.
    frmDiveComputerDisplay::loaded()->close();
    // Closed windows are deleted through posted events. No event loop runs in a test, so those
    // deletions are carried out explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(planner->button("DIVE_COMPUTER")->isChecked());
    EXPECT_TRUE(planner->DiveComputerDisplay1()->isVisible());
    EXPECT_EQ(planner->toolbarLeft()->orientation(), Qt::Horizontal);
    EXPECT_EQ(planner->DiveGraph1()->width(), chartWidth);

    // Releasing TISSUE hides the floating bars, which stay loaded.
    planner->button("TISSUE")->trigger();
    EXPECT_TRUE(forms::isFormLoaded("frmDisplayTissue"));
    EXPECT_TRUE(planner->DisplayTissue1()->isVisible());

    // Closing the planner unloads the floating windows.
    planner->button("DIVE_COMPUTER")->trigger();
    planner->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmDiveComputerDisplay::loaded(), nullptr);
    EXPECT_FALSE(forms::isFormLoaded("frmDisplayTissue"));
    EXPECT_FALSE(forms::isFormLoaded("frmSimulator"));
}

TEST_F(SimulatorWindow, AFloatingWindowFollowsOnlyTheHostThatFedItLast) {
    // The planner drives the two floating windows the way the profile hosts
    // do: once another host has given them its dive, the planner's steps no
    // longer reach them (the bars used to take them whatever they showed).
    DivePtr plan = newPlan(4);
    addDepths(*plan, {100, 200, 200});
    frmSimulator* planner = open(plan);
    ASSERT_NE(planner, nullptr);
    planner->button("DIVE_COMPUTER")->trigger();
    planner->button("TISSUE")->trigger();
    // Uses loaded(), which gives the window the planner has opened, so the null check below means
    // something.
    frmDisplayTissue* bars = frmDisplayTissue::loaded();
    ASSERT_NE(bars, nullptr);
    ASSERT_TRUE(bars->isOwner(&planner->state()));

    DivePtr other = newPlan(4);
    // Five samples against the planner's three: step 5 and its 30 m cannot come from the planner,
    // whose last step is 3 at 20 m.
    addDepths(*other, {100, 150, 200, 250, 300});
    auto profile = std::make_shared<Profile>();
    profile->setCurrentDive(other);
    profile->compute();
    // Only the address matters; it stands for a host other than the planner.
    int otherHost = 0;
    FloatingTissueAdapter tissue;
    FloatingDisplayAdapter display;
    tissue.showFor(&otherHost, profile, 5);
    display.showFor(&otherHost, profile, 5);
    // Makes sure the other host has really taken over, otherwise the checks after the planner's
    // steps would prove nothing.
    ASSERT_EQ(bars->DisplayTissue1->lastStep(), 5);
    // The depth as the floating screen shows it now; the text must be the same after the planner
    // has moved.
    const QString depth = frmDiveComputerDisplay::loaded()
                              ->DiveComputerDisplay->screen()
                              .state()
                              .at(QStringLiteral("lblDigitDepth"))
                              .caption;

    // Going to the first step and then to the last makes the planner update its views twice, and
    // either update would show if it got through.
    planner->state().first();
    planner->state().last();
    EXPECT_EQ(bars->DisplayTissue1->lastStep(), 5);
    EXPECT_EQ(frmDiveComputerDisplay::loaded()
                  ->DiveComputerDisplay->screen()
                  .state()
                  .at(QStringLiteral("lblDigitDepth"))
                  .caption,
              depth);
    EXPECT_EQ(planner->DiveGraph1()->getCurrentDiverPosition(), 3);  // the planner did step
}

// Converts chart coordinates in twips to widget pixels. Adding 0.5 before the cast rounds to the
// nearest pixel, so 38 twips (2.53) become 3; this holds for coordinates that are not negative.
QPoint pixelsOf(float xTwips, float yTwips) {
    return QPoint(static_cast<int>(xTwips / 15 + 0.5f), static_cast<int>(yTwips / 15 + 0.5f));
}

TEST_F(SimulatorWindow, ADepthDraggedOnTheChartChangesThatSampleAndADragOutlivesNoNewSample) {
    DivePtr plan = newPlan(4);
    addDepths(*plan, {100, 200, 200});
    frmSimulator* planner = open(plan);
    ASSERT_NE(planner, nullptr);
    DiveGraph* chart = planner->DiveGraph1();
    planner->button("DEPTH_CHANGE")->trigger();
    EXPECT_FALSE(planner->button("LAST")->isEnabled());
    const ChartLayout& l = chart->model().layout();
    // Point i + 1 belongs to sample i, so three samples reach index 4, and pointX[2] is sample 1.
    ASSERT_GE(l.pointX.size(), 5u);
    // Sample 1 dragged down to the depth of sample 2.
    QTest::mousePress(chart, Qt::LeftButton, {}, pixelsOf(l.pointX[2] + 30, l.pointY[2] + 30));
    ASSERT_TRUE(chart->model().dragging());
    QTest::mouseRelease(chart, Qt::LeftButton, {}, pixelsOf(l.pointX[2], l.pointY[3]));
    const DivePtr planned = planner->state().dive();
    // A range rather than an exact 20 m, since the mouse moves in whole pixels. Any value above 15
    // m shows that the sample has left its 10 m.
    EXPECT_GT(planned->getSampleDepth(1), 15.0f);
    EXPECT_LE(planned->getSampleDepth(1), 20.0f);
    // The planner edits its own copy, so the dive passed to open() keeps its depth.
    EXPECT_FLOAT_EQ(plan->getSampleDepth(1), 10.0f);

    // A drag under way when the clock adds a sample ends without a change.
    const float before = planned->getSampleDepth(2);
    const ChartLayout& now = chart->model().layout();
    QTest::mousePress(chart, Qt::LeftButton, {}, pixelsOf(now.pointX[3] + 30, now.pointY[3] + 30));
    ASSERT_TRUE(chart->model().dragging());
    planner->button("play")->trigger();
    // Four ticks complete one sample, which takes the plan from 3 to 4 and ends the drag.
    ticks(*planner, 4);
    EXPECT_EQ(planned->getSamplesCount(), 4);
    EXPECT_FALSE(chart->model().dragging());
    // Released near the top of the chart, where a drag still alive would make sample 2 much
    // shallower.
    QTest::mouseRelease(chart, Qt::LeftButton, {}, pixelsOf(now.pointX[3], 300));
    // Compared exactly: the value must be untouched, not merely close.
    EXPECT_EQ(planned->getSampleDepth(2), before);
}

TEST_F(SimulatorWindow, SettingsCancelledByTheCloseBoxChangesNothing) {
    frmSimulator* planner = open();
    ASSERT_NE(planner, nullptr);
    planner->beforeSettingsShown = [](frmSimulatorSettings& dialog) {
        // The hook runs before the dialog is shown, so the close is queued and happens once the
        // dialog handles events. With the dialog as context, the call is dropped if the dialog
        // goes first.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
    };
    planner->button("SETTINGS")->trigger();
    EXPECT_EQ(planner->state().dive()->getNitroxMixture(), 21);
    EXPECT_FALSE(forms::isFormLoaded("frmSimulatorSettings"));
}

TEST_F(SimulatorWindow, PreviewShowsASnapshotJobWithoutAMarkerWhileTheClockRunsOn) {
    DivePtr plan = newPlan(4);
    addDepths(*plan, {100, 200});
    frmSimulator* planner = open(plan);
    ASSERT_NE(planner, nullptr);
    OnePrinter printers;
    // The planner keeps a bare pointer, so the printers object must live until the preview has
    // returned.
    planner->printers = &printers;
    // Counts the previews, because the checks inside the callback would be skipped unnoticed if it
    // never ran.
    int shown = 0;
    planner->beforePrint = [&](frmPrint& dialog) {
        dialog.openPreview = [&](PrinterManager& job) {
            ++shown;
            // The clock runs on under the preview; the job keeps the plan as it was.
            ticks(*planner, 8);
            EXPECT_EQ(planner->state().dive()->getSamplesCount(), 4);
            EXPECT_EQ(job.profileCount(), 1);
            // -1 stands for no diver position, so the job carries no marker.
            EXPECT_EQ(job.iDivePosition, -1);
            EXPECT_EQ(job.mode(), job.PROFILE_MODE);
            EXPECT_EQ(job.profileAt(0)->getCurrentDive()->getSamplesCount(), 2);
            EXPECT_NE(job.profileAt(0)->getCurrentDive(), planner->state().dive());
        };
    };
    // Started first, as ticks add samples only while the planner is running.
    planner->button("play")->trigger();
    planner->button("PREVIEW")->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(forms::isFormLoaded("frmPrint"));
}

TEST_F(SimulatorWindow, APlanDivedAndSavedIntoANewLogbookReachesTheMainWindow) {
    frmSimulator* planner = open();
    ASSERT_NE(planner, nullptr);
    planner->button("play")->trigger();
    planner->btnStepDown()->click();
    // 80 ticks make 20 samples of 20 seconds, that is 400 seconds or 06:40 on the clock.
    ticks(*planner, 4 * 20);
    EXPECT_EQ(planner->state().dive()->getSamplesCount(), 20);
    EXPECT_EQ(planner->lblRealTime()->text(), "06:40");
    // Under water the dive cannot end.
    EXPECT_FALSE(planner->button("stop")->isEnabled());
    // Triggered although it is disabled; play staying disabled shows that the dive is still
    // running.
    planner->button("stop")->trigger();
    EXPECT_FALSE(planner->button("play")->isEnabled());

    planner->btnStepUp()->click();
    EXPECT_FALSE(planner->btnStepDown()->isChecked());
    // The limit keeps a diver who never surfaces from hanging the test; the ASSERT below then
    // reports it.
    for (int i = 0; i < 1000 && planner->state().currentDepth() > 0; ++i) planner->state().tick();
    ASSERT_EQ(planner->state().currentDepth(), 0.0f);
    EXPECT_TRUE(planner->button("stop")->isEnabled());
    planner->button("stop")->trigger();
    EXPECT_TRUE(planner->button("SAVE")->isEnabled());
    const DivePtr planned = planner->state().dive();
    const int16_t n = planned->getSamplesCount();
    // After the stop no part of a sample is left over: the tick count is exactly four for each
    // sample.
    EXPECT_EQ(planner->state().tickCount(), 4 * n);

    planner->beforeSaveShown = [this](frmSimulatorSave& dialog) {
        // Queued to run while the dialog is open. Each scripted reply is queued just before the
        // action that asks for it: the logbook name before NEW, the Yes before OK.
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            boxes.queueInput("Plans");
            dialog.toolButton("NEW")->trigger();
            boxes.queueAnswer(MsgResult::Yes);
            emit dialog.btnOk()->Click();
        });
    };
    planner->button("SAVE")->trigger();
    ASSERT_TRUE(planner->bSimulationSaved());
    // The callback must be told once, with the ID of the saved dive.
    EXPECT_EQ(told, QStringList({planner->diveID()}));
    EXPECT_EQ(planner->logbookID(), QString::number(logbook.fileIDOf("Plans")));

    // Read back from the logbook, so the comparison covers what was stored and not what the
    // planner holds in memory.
    DivePtr back = loadDive(planner->diveID().toInt(), false);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->getSamplesCount(), n);
    // Samples count from 1 to n inclusive. The tolerance is half of the tenth of a metre in which
    // depths are set.
    for (int16_t i = 1; i <= n; ++i) EXPECT_NEAR(back->getSampleDepth(i), planned->getSampleDepth(i), 0.05) << i;
    // Exactly one row: a single dive was saved, and it is marked as a simulation.
    EXPECT_EQ(logbook.dives("IS_SIMUL"), (QList<QStringList>{{"1"}}));
}

}  // namespace
