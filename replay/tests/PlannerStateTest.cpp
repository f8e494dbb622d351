// The dive planner without windows: the clock ticked by hand, the buttons and
// chart events forwarded, and every call on the chart and the displays read
// back in order from a recording fake.

#include "PlannerTestSupport.h"
#include "Profile.h"
#include "RecordingPlannerViews.h"
#include "model/Settings.h"
#include "planner/PlannerState.h"
#include "planner/SimulationSavedListener.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Keeps the dive ID of each notification in order, empty ones included, so a test can tell a save
// that reported nothing new from a save that did not report.
class MainFormFake : public SimulationSavedListener {
public:
    void frmSimulator_SimulationSaved(const QString& diveID) override { told << diveID; }
    QStringList told;
};

// Holds the planner together with the fakes around it. The state is declared last and so destroyed
// first, while the views it was built with and the main form it was given still exist.
class Planner : public ::testing::Test {
protected:
    // Has to run before planOf and open: planOf takes the code for its dive from the settings as
    // they are at that moment.
    void configure(int32_t code, int16_t units = 0) {
        env.store("Language", "0");
        env.store("MeasureUnit", QString::number(units));
        env.store("DiveComputer", QString::number(code));
    }
    // Code 4 with metric units is the default; a test that needs another setting calls configure
    // again before it opens the planner.
    void SetUp() override { configure(4); }

    // Opens the planner, continuing `given` when there is one, and clears the record.
    PlannerState& open(DivePtr given = nullptr) {
        // A second call in the same test replaces the planner, so the fake's pointer is set again
        // before anything can reach the old one. The main form and the given dive go in before
        // open(), which starts from them. The record is cleared last, to leave out the calls made
        // by opening.
        state = std::make_unique<PlannerState>(views);
        views.state = state.get();
        state->setMainForm(&mainForm);
        if (given) state->setCurrentDive(given);
        state->open();
        views.clear();
        return *state;
    }
    // A tick stands for 5 seconds of the dive and four ticks make one sample, so ticks(4) adds a
    // sample when the count starts on a multiple of four.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) state->tick();
    }
    // Depths are in tenths of a metre: 180 is a sample at 18 m.
    static DivePtr planOf(std::vector<float> tenths) {
        DivePtr dive = newPlan(Settings::instance().currentDiveComputer());
        addDepths(*dive, tenths);
        return dive;
    }

    TestEnvironment env;
    ScriptedMessageService boxes;
    RecordingPlannerViews views;
    MainFormFake mainForm;
    std::unique_ptr<PlannerState> state;
};

TEST_F(Planner, ANewPlanOpensPausedEmptyAndAtTheSurface) {
    // Built by hand instead of through open(), which would clear the opening calls checked here.
    // It also leaves out the main form, so opening works without one.
    state = std::make_unique<PlannerState>(views);
    views.state = state.get();
    state->open();
    EXPECT_EQ(views.calls,
              QStringList({"chart.addProfile", "tissue.addProfile", "display.addProfile", "display.resetDisplay"}));
    EXPECT_EQ(state->dive()->getSamplesCount(), 0);
    EXPECT_EQ(state->dive()->getNitroxMixture(), 21);
    EXPECT_TRUE(state->profile()->isSimulationMode());
    EXPECT_TRUE(state->profile()->wasElaborated());
    EXPECT_EQ(state->timeText(), "00:00");
    EXPECT_EQ(state->currentDepth(), 0.0f);
    EXPECT_TRUE(state->playEnabled());
    EXPECT_FALSE(state->pauseEnabled());
    EXPECT_FALSE(state->stopEnabled());
    EXPECT_FALSE(state->undoEnabled());
    EXPECT_FALSE(state->saveEnabled());
    EXPECT_TRUE(state->markerCommandsEnabled());
    EXPECT_EQ(state->speedText(), "Speed: 15 m./min");
    EXPECT_EQ(state->clockText(), "Timer: Normal");
    EXPECT_EQ(state->interval(), 1000);
    // Paused: ticks add nothing.
    views.clear();
    // Eight ticks would make two samples if the clock were running.
    ticks(8);
    EXPECT_EQ(state->tickCount(), 0);
    EXPECT_TRUE(views.calls.isEmpty());
}

TEST_F(Planner, AGivenDiveOf30SamplesContinuesFromItsLastDepthOnACopy) {
    // The last depth differs from the other 29, so the start depth of 12.3 m can come only from
    // the final sample.
    std::vector<float> tenths(30, 180.0f);
    tenths.back() = 123.0f;
    DivePtr given = planOf(tenths);
    open(given);
    // 30 samples of four ticks are 120 ticks, and 120 times 5 seconds is 10:00.
    EXPECT_EQ(state->tickCount(), 120);
    EXPECT_EQ(state->timeText(), "10:00");
    EXPECT_TRUE(state->undoEnabled());
    EXPECT_TRUE(state->saveEnabled());
    EXPECT_FLOAT_EQ(state->currentDepth(), 12.3f);
    EXPECT_NE(state->dive(), given);

    // The main window's dive stays as it was, through ticks, an edit and a save.
    state->play();
    // Two more samples, which bring the copy to 32. The pause further down is needed because save
    // refuses to work while the clock runs.
    ticks(8);
    state->depthChange(50, 2);
    state->pause();
    views.saveAnswer = {true, "77", "3", "2026-12-17 10:00:00"};
    state->save();
    EXPECT_EQ(state->dive()->getSamplesCount(), 32);
    ASSERT_EQ(given->getSamplesCount(), 30);
    EXPECT_FLOAT_EQ(given->getSampleDepth(2), 18.0f);
    EXPECT_FLOAT_EQ(given->getSampleDepth(30), 12.3f);
    // Saving writes deep stops into the planner's dive; the caller's dive must keep its 0.
    EXPECT_EQ(given->getDeepStop1(), 0.0f);
}

TEST_F(Planner, ASampleTickComputesAndUpdatesTheChartEveryDisplayAndTheMarkerInOrder) {
    open();
    state->play();
    state->stepDownClicked(true);
    ticks(3);
    // At 15 m/min a tick of 5 seconds moves the diver 1.25 m. Between samples just the depth
    // reading follows; the chart and the tissue view wait for the fourth tick.
    EXPECT_EQ(views.calls,
              QStringList({"display.updateDepth(1.25)", "display.updateDepth(2.5)", "display.updateDepth(3.75)"}));
    EXPECT_EQ(state->timeText(), "00:15");
    views.clear();
    state->tick();
    ASSERT_EQ(state->dive()->getSamplesCount(), 1);
    EXPECT_FLOAT_EQ(state->dive()->getSampleDepth(1) * 10, 50.0f);
    // The profile was computed before the chart drew it.
    EXPECT_FLOAT_EQ(views.chartProfile->getDepth(1), 5.0f);
    // The displays are updated twice per sample: once directly, and again after the marker has
    // moved to it.
    EXPECT_EQ(views.calls, QStringList({"chart.updateGraph", "display.updateDisplay(1)", "tissue.updateDisplay(1)",
                                        "chart.moveDiver(1)", "display.updateDisplay(1)", "tissue.updateDisplay(1)"}));
    // The diver is at 5 m, and stopping needs the surface.
    EXPECT_FALSE(state->stopEnabled());

    // With both floating windows loaded they follow, after the planner's own views.
    state->diveComputerToggled(true);
    state->tissueToggled(true);
    views.clear();
    ticks(3);
    // The descent goes on from the sample's 5 m, so the next tick reads 6.25.
    EXPECT_EQ(views.calls.first(), "display.updateDepth(6.25)");
    EXPECT_EQ(views.calls.at(1), "floatingDisplay.updateDepth(6.25)");
    views.clear();
    state->tick();
    EXPECT_EQ(views.calls, QStringList({"chart.updateGraph", "display.updateDisplay(2)", "tissue.updateDisplay(2)",
                                        "floatingDisplay.updateDisplay(2)", "floatingTissue.updateDisplay(2)",
                                        "chart.moveDiver(2)", "display.updateDisplay(2)", "tissue.updateDisplay(2)",
                                        "floatingDisplay.updateDisplay(2)", "floatingTissue.updateDisplay(2)"}));
}

TEST_F(Planner, DepthsAreClampedTo0And150Metres) {
    struct Case {
        float lastTenths;
        int speed;
        bool down;
        float expected;
    } cases[] = {{1490, 100, true, 150}, {30, 100, false, 0}, {1495, 1, true, 149.583333f}, {0, 15, false, 0}};
    for (const Case& c : cases) {
        open(planOf({c.lastTenths}));
        state->velocityChanged(c.speed);
        if (c.down)
            state->stepDownClicked(true);
        else
            state->stepUpClicked(true);
        state->play();
        state->tick();
        EXPECT_FLOAT_EQ(state->currentDepth(), c.expected) << c.lastTenths << " at " << c.speed;
    }
}

// One tick down reaches 1.25 m, and the seven level ticks complete two samples there. The half
// tenth must survive in the dive; rounding belongs to the row's text.
TEST_F(Planner, SampleDepthsAreStoredUnrounded) {
    open();
    state->play();
    state->stepDownClicked(true);
    state->tick();
    state->stepDownClicked(false);
    ticks(7);
    ASSERT_EQ(state->dive()->getSamplesCount(), 2);
    EXPECT_FLOAT_EQ(state->dive()->getSampleDepth(1) * 10, 12.5f);
    EXPECT_FLOAT_EQ(state->dive()->getSampleDepth(2) * 10, 12.5f);
}

TEST_F(Planner, StepButtonsAreNeverBothDown) {
    open();
    state->stepDownClicked(true);
    // Pressing up while down is held releases down. Letting go of up then does not bring down
    // back, so the diver stays level.
    state->stepUpClicked(true);
    EXPECT_TRUE(state->stepUpDown());
    EXPECT_FALSE(state->stepDownDown());
    state->stepUpClicked(false);
    EXPECT_FALSE(state->stepUpDown());
    EXPECT_FALSE(state->stepDownDown());
}

TEST_F(Planner, TheClockSliderSetsTheLabelAndTheInterval) {
    struct Case {
        int value;
        const char* label;
        int interval;
    } cases[] = {
        {100, "Timer: Normal", 1000}, {1000, "Timer: 10x", 100}, {250, "Timer: 2x", 850}, {500, "Timer: 5x", 600}};
    open();
    for (const Case& c : cases) {
        state->clockChanged(c.value);
        EXPECT_EQ(state->clockText(), c.label);
        EXPECT_EQ(state->interval(), c.interval);
    }
}

TEST_F(Planner, StopAtTheSurfaceDropsThePartSampleAndKeepsTheLabel) {
    open();
    state->play();
    // Seven ticks are one full sample and three ticks of the next.
    ticks(7);
    ASSERT_EQ(state->dive()->getSamplesCount(), 1);
    EXPECT_TRUE(state->stopEnabled());
    state->stop();
    EXPECT_EQ(state->tickCount(), 4);
    // Stopping takes the count from 7 back to 4 but leaves the label at 7 times 5 seconds. The
    // label catches up with the next tick, when the count of 5 gives 00:25.
    EXPECT_EQ(state->timeText(), "00:35");
    EXPECT_TRUE(state->playEnabled());
    EXPECT_FALSE(state->pauseEnabled());
    EXPECT_FALSE(state->stopEnabled());
    EXPECT_TRUE(state->undoEnabled());
    EXPECT_TRUE(state->saveEnabled());
    state->play();
    state->tick();
    EXPECT_EQ(state->timeText(), "00:25");
}

TEST_F(Planner, StopIsRefusedUnderWater) {
    open();
    state->play();
    state->stepDownClicked(true);
    // The diver is at 6.25 m after five ticks.
    ticks(5);
    EXPECT_FALSE(state->stopEnabled());
    state->pause();
    EXPECT_FALSE(state->stopEnabled());
    // The call itself has to refuse as well as the button: the part sample's tick is kept and the
    // count stays at 5.
    state->stop();
    EXPECT_EQ(state->tickCount(), 5);
    EXPECT_EQ(state->timeText(), "00:25");
}

// Two ticks are less than a sample, so stopping returns the count to 0. Save stays off because the
// dive is empty, while undo comes on regardless.
TEST_F(Planner, StopWithoutSamplesLeavesSaveDisabled) {
    open();
    state->play();
    ticks(2);
    state->stop();
    EXPECT_EQ(state->tickCount(), 0);
    EXPECT_FALSE(state->saveEnabled());
    EXPECT_TRUE(state->undoEnabled());
}

TEST_F(Planner, PlayAndPauseSetTheButtons) {
    open(planOf({100}));
    state->play();
    EXPECT_FALSE(state->playEnabled());
    EXPECT_TRUE(state->pauseEnabled());
    // Undo and save would change or write the dive the clock is adding to, so both are off while
    // it runs and return with the pause.
    EXPECT_FALSE(state->undoEnabled());
    EXPECT_FALSE(state->saveEnabled());
    EXPECT_FALSE(state->stopEnabled());  // the diver is at 10 m
    state->pause();
    EXPECT_TRUE(state->playEnabled());
    EXPECT_FALSE(state->pauseEnabled());
    EXPECT_TRUE(state->undoEnabled());
    EXPECT_TRUE(state->saveEnabled());
}

TEST_F(Planner, UndoOfTheOnlySampleEmptiesEveryView) {
    open();
    state->diveComputerToggled(true);
    state->tissueToggled(true);
    state->play();
    state->stepDownClicked(true);
    // Sample 1 falls on tick 4 at 5 m; ticks 5 and 6 take the diver on to 7.5 m.
    ticks(6);
    state->pause();
    views.clear();
    state->undo();
    // Undo takes off one sample's worth of ticks, 6 - 4 = 2, and the depth goes back to the
    // removed sample's 5 m.
    EXPECT_EQ(state->tickCount(), 2);
    EXPECT_FLOAT_EQ(state->currentDepth(), 5.0f);
    EXPECT_EQ(state->dive()->getSamplesCount(), 0);
    EXPECT_EQ(state->timeText(), "00:10");
    EXPECT_FALSE(state->saveEnabled());
    // With no sample left there is no step to show, so the screens are reset, the tissue views go
    // to step 0, and the marker is put on 0. The floating windows come after the planner's own
    // views.
    EXPECT_EQ(views.calls,
              QStringList({"chart.updateGraph", "chart.Refresh", "chart.setDiverOn(0)", "display.resetDisplay",
                           "tissue.updateDisplay(0)", "tissue.Refresh", "floatingDisplay.resetDisplay",
                           "floatingTissue.updateDisplay(0)", "floatingTissue.Refresh"}));
}

TEST_F(Planner, UndoWithoutSamplesReturnsToTheStart) {
    open();
    state->play();
    state->stepDownClicked(true);
    // Three ticks are too few for undo to subtract four, so it goes back to 0 in count, depth and
    // time alike.
    ticks(3);
    state->pause();
    state->undo();
    EXPECT_EQ(state->tickCount(), 0);
    EXPECT_EQ(state->currentDepth(), 0.0f);
    EXPECT_EQ(state->timeText(), "00:00");
}

TEST_F(Planner, AfterUndoTheMarkerStandsOnTheNewLastSample) {
    open(planOf(std::vector<float>(30, 150.0f)));
    views.chartUpdateGraph();
    state->last();
    EXPECT_EQ(views.position, 30);
    views.clear();
    state->undo();
    EXPECT_EQ(state->dive()->getSamplesCount(), 29);
    // The marker stood on sample 30, which no longer exists. Left there it would point past the
    // end of the dive.
    EXPECT_EQ(views.position, 29);
    EXPECT_EQ(views.calls,
              QStringList({"chart.updateGraph", "display.updateDisplay(29)", "tissue.updateDisplay(29)",
                           "chart.moveDiver(29)", "display.updateDisplay(29)", "tissue.updateDisplay(29)"}));
    // A marker before the end stays where it is.
    state->first();
    state->next();
    // From the start the two steps lead to 2, far from the end. The next undo leaves 28 samples,
    // so the marker's place is still valid.
    state->next();
    views.clear();
    state->undo();
    EXPECT_EQ(views.calls.at(3), "chart.moveDiver(2)");
}

TEST_F(Planner, FirstLastPreviousAndNextMoveTheMarker) {
    open(planOf({50, 100, 150, 100}));
    views.chartUpdateGraph();
    state->last();
    EXPECT_EQ(views.position, 4);
    state->previous();
    EXPECT_EQ(views.position, 3);
    // The marker's range starts at 0, one place before sample 1, so from the first position a
    // single step forward reaches the first sample.
    state->first();
    EXPECT_EQ(views.position, 0);
    state->next();
    EXPECT_EQ(views.position, 1);
    // Moving the marker brings the displays along to the same step, the tissue view last.
    EXPECT_EQ(views.calls.last(), "tissue.updateDisplay(1)");
}

TEST_F(Planner, DepthEditingDisablesTheMarkerCommands) {
    open(planOf({50, 100, 150}));
    views.chartUpdateGraph();
    state->depthChangeToggled(true);
    EXPECT_EQ(views.calls,
              QStringList({"chart.updateGraph", "chart.setDepthChange(1)", "chart.updateGraph", "layout"}));
    EXPECT_FALSE(state->markerCommandsEnabled());
    views.clear();
    // The commands themselves do nothing in this mode, so a call that does not come from a
    // disabled button is ignored too.
    state->last();
    state->first();
    EXPECT_TRUE(views.calls.isEmpty());
    state->depthChangeToggled(false);
    EXPECT_TRUE(state->markerCommandsEnabled());
}

TEST_F(Planner, ADepthEditZeroesTheOtherValuesAndRecomputes) {
    DivePtr given = planOf({50, 100});
    // The third sample carries values other than 0 besides its depth, so the zeros expected after
    // the edit are not just what was there before.
    given->addSample(150, 3, 2, 1, 0);
    open(given);
    // The depth is in tenths of a metre and the step counts from 1: this sets the third sample to
    // 20 m.
    state->depthChange(200, 3);
    EXPECT_FLOAT_EQ(state->dive()->getSampleDepth(3), 20.0f);
    EXPECT_EQ(state->dive()->getSampleVRis(3), 0);
    EXPECT_EQ(state->dive()->getSampleDecoStop(3), 0);
    EXPECT_EQ(state->dive()->getSampleDeco(3), 0);
    // The profile is computed again before the chart redraws, so the chart already sees the edited
    // depth.
    EXPECT_FLOAT_EQ(views.chartProfile->getDepth(3), 20.0f);
    EXPECT_EQ(views.calls, QStringList({"chart.updateGraph", "display.updateDisplay(3)", "tissue.updateDisplay(3)"}));
    // Steps outside 1..samples are ignored.
    views.clear();
    // 0 and 4 lie just outside the three samples, and -1 covers a negative step. None may touch
    // the dive or redraw a view.
    for (int16_t step : {int16_t{0}, int16_t{4}, int16_t{-1}}) state->depthChange(300, step);
    EXPECT_TRUE(views.calls.isEmpty());
    EXPECT_EQ(state->dive()->getSamplesCount(), 3);
}

TEST_F(Planner, ImperialUnitsChangeOnlyTheSpeedLabel) {
    configure(4, 1);
    open();
    EXPECT_EQ(state->speedText(), "Speed: 50 ft./min");
    state->play();
    state->stepDownClicked(true);
    state->tick();
    // The label reads 50 ft./min, but the diver still moves at 15 m/min and the depth is kept in
    // metres: one tick is 1.25 m as with metric units.
    EXPECT_FLOAT_EQ(state->currentDepth(), 1.25f);
}

TEST_F(Planner, Code1StopsAt900SamplesWithoutANotice) {
    configure(1);
    // 899 samples are 3596 ticks, one sample short of the limit for code 1.
    open(planOf(std::vector<float>(899, 100.0f)));
    state->play();
    ticks(4);
    EXPECT_EQ(state->dive()->getSamplesCount(), 900);
    // These three ticks count up to 3603 with the clock still running; the limit is checked when a
    // sample is due, not earlier.
    ticks(3);
    EXPECT_FALSE(state->playEnabled());
    views.clear();
    state->tick();  // would add sample 901
    EXPECT_TRUE(state->playEnabled());
    EXPECT_EQ(state->dive()->getSamplesCount(), 900);
    // The refused tick is not counted. Tick 3604 would have completed sample 901, so the planner
    // pauses instead and leaves the count at 3603.
    EXPECT_EQ(state->tickCount(), 3603);
    EXPECT_TRUE(views.calls.isEmpty());
    // The clock is paused by now, so further ticks cannot get past the limit either.
    ticks(10);
    EXPECT_EQ(state->dive()->getSamplesCount(), 900);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Planner, ALongRgbmDiveOpensWithItsWholeTime) {
    open(planOf(std::vector<float>(2000, 100.0f)));
    EXPECT_EQ(state->tickCount(), 8000);
    // 8000 ticks are 40000 seconds. Minutes are not carried into hours, so the label grows to
    // three digits: 1452 ticks give 121:00.
    EXPECT_EQ(state->timeText(), "666:40");
    EXPECT_EQ(PlannerState::timeOf(1452), "121:00");
    EXPECT_EQ(PlannerState::timeOf(13), "01:05");
}

TEST_F(Planner, AFreeDiveSessionOpensANewPlan) {
    configure(32);
    DivePtr session = planOf({20, 30, 10});
    session->setDiveMode(2);
    // Makes sure the dive is taken for a session under this code; otherwise the test would show
    // nothing about how sessions are opened.
    ASSERT_TRUE(session->isFreeDive());
    open(session);
    // Nothing is carried over from the session, neither its samples nor its mode.
    EXPECT_EQ(state->dive()->getSamplesCount(), 0);
    EXPECT_EQ(state->tickCount(), 0);
    EXPECT_FALSE(state->dive()->isFreeDive());
}

TEST_F(Planner, SaveWritesTheDeepStopsAndAlwaysTellsTheMainWindow) {
    open();
    state->play();
    state->stepDownClicked(true);
    // 80 ticks of 1.25 m reach 100 m. With the 40 level ticks that follow, the dive has 120 ticks,
    // or 30 samples.
    ticks(4 * 20);  // down to 100 m
    state->stepDownClicked(false);
    ticks(4 * 10);
    state->pause();
    const int16_t stop1 = state->profile()->getDeepStop1();
    // A deep stop of 0 would equal the value of a dive that was never written, and the comparisons
    // below would prove nothing.
    ASSERT_GT(stop1, 0);
    DivePtr shown;
    views.whileSaveOpen = [&](DivePtr dive) {
        shown = dive;
        // The eight ticks would add two samples to the dive being saved if the clock ran; the
        // count of 30 below shows they did not.
        ticks(8);  // paused: nothing happens
    };
    // An empty answer is a dialog closed without saving.
    views.saveAnswer = {};
    views.clear();
    state->save();
    EXPECT_EQ(shown, state->dive());
    // The stops are in the dive even though the dialog was cancelled.
    EXPECT_EQ(state->dive()->getDeepStop1(), float(stop1));
    EXPECT_EQ(state->dive()->getDeepStop2(), float(state->profile()->getDeepStop2()));
    EXPECT_EQ(state->dive()->getSamplesCount(), 30);
    EXPECT_EQ(views.calls, QStringList({"saveDialog", "layout"}));
    EXPECT_EQ(mainForm.told, QStringList({""}));
    EXPECT_FALSE(state->saved().bSimulationSaved);

    views.saveAnswer = {true, "12", "4", "2026-12-17 23:40:05"};
    state->save();
    EXPECT_TRUE(state->saved().bSimulationSaved);
    EXPECT_EQ(state->saved().logbookID, "4");
    views.saveAnswer = {};
    state->save();
    // The third save is cancelled, but the ID from the second one is still held, so the main
    // window is told 12 again.
    EXPECT_EQ(mainForm.told, QStringList({"", "12", "12"}));
    state->activated();
    // Activating the window takes back the saved flag and keeps the dive ID, which later saves
    // still report.
    EXPECT_FALSE(state->saved().bSimulationSaved);
    EXPECT_EQ(state->saved().diveID, "12");
}

TEST_F(Planner, SaveIsRefusedWhileRunningOrEmpty) {
    open();
    // The first call meets an empty dive while paused, the second a running clock. Neither opens
    // the dialog or tells the main window.
    state->save();
    state->play();
    state->save();
    EXPECT_TRUE(views.calls.isEmpty());
    EXPECT_TRUE(mainForm.told.isEmpty());
}

TEST_F(Planner, SettingsConfirmedResetsEveryScreenAndRecomputesTheMarkersSample) {
    open(planOf({100, 200, 300}));
    state->diveComputerToggled(true);
    views.chartUpdateGraph();
    state->last();
    // Leaves the marker on sample 2 of 3, so the redraw can be told apart from one that goes to
    // the last sample.
    state->previous();
    views.settingsAnswer = true;
    views.whileSettingsOpen = [&](DivePtr dive) {
        ticks(4);  // paused: nothing happens
        // The dialog works on the planner's own dive, so the mixture changes in place while the
        // three samples stay.
        dive->setNitroxMixture(32);
    };
    views.clear();
    state->settings();
    EXPECT_EQ(state->dive()->getSamplesCount(), 3);
    // Confirming first clears the screens, the floating one included, then recomputes and shows
    // the marker's sample again. The floating tissue window is not loaded and gets no call.
    EXPECT_EQ(views.calls, QStringList({"settingsDialog", "display.resetDisplay", "floatingDisplay.resetDisplay",
                                        "chart.updateGraph", "display.updateDisplay(2)", "tissue.updateDisplay(2)",
                                        "floatingDisplay.updateDisplay(2)", "layout"}));
    views.settingsAnswer = false;
    views.clear();
    state->settings();
    // A cancelled dialog costs no recompute and no reset, just the layout.
    EXPECT_EQ(views.calls, QStringList({"settingsDialog", "layout"}));
}

TEST_F(Planner, APreviewPrintsASnapshotThatTheRunningClockCannotChange) {
    open(planOf({100, 200}));
    state->play();
    // The clock keeps running during printing; eight ticks add two samples to the live dive.
    views.whilePrinting = [&] { ticks(8); };
    state->preview();
    ASSERT_EQ(views.printed.size(), 1u);
    const std::shared_ptr<Profile>& printed = views.printed.front();
    EXPECT_EQ(state->dive()->getSamplesCount(), 4);
    EXPECT_EQ(printed->getCurrentDive()->getSamplesCount(), 2);
    // The printed profile needs a dive of its own. Sharing the live one would let samples 3 and 4
    // slip into a printout in progress.
    EXPECT_NE(printed->getCurrentDive(), state->dive());
    EXPECT_NE(printed, state->profile());
    EXPECT_TRUE(printed->wasElaborated());
    EXPECT_TRUE(printed->isSimulationMode());
    EXPECT_FLOAT_EQ(printed->getDepth(2), 20.0f);
    EXPECT_EQ(views.calls.first(), "preview");
    EXPECT_EQ(views.calls.last(), "layout");
    // Removes the ticking so that print() runs without further samples.
    views.whilePrinting = nullptr;
    views.clear();
    state->print();
    EXPECT_EQ(views.calls.first(), "print");
}

TEST_F(Planner, TheFloatingTogglesMoveTheViewsOutAndBack) {
    open(planOf({100, 200}));
    views.chartUpdateGraph();
    state->last();
    views.clear();
    state->diveComputerToggled(true);
    // The floating window is shown, given the profile and brought to the marker's step 2 before
    // the embedded display is hidden; the layout comes last, when the new visibility is known.
    EXPECT_EQ(views.calls, QStringList({"floatingDisplay.show", "floatingDisplay.addProfile",
                                        "floatingDisplay.updateDisplay(2)", "display.Visible(0)", "layout"}));
    EXPECT_TRUE(state->displayHidden());
    views.clear();
    state->diveComputerToggled(false);
    EXPECT_EQ(views.calls, QStringList({"floatingDisplay.hide", "display.Visible(1)", "layout"}));
    // Pressed again: the profile is attached again, whatever was attached meanwhile.
    views.clear();
    state->tissueToggled(true);
    EXPECT_EQ(views.calls, QStringList({"floatingTissue.show", "floatingTissue.addProfile",
                                        "floatingTissue.updateDisplay(2)", "tissue.Visible(0)", "layout"}));
    // The user closes the floating window: the button comes up, the bars come back.
    views.floatingTissueLoaded = false;
    views.clear();
    state->floatingTissueClosed();
    EXPECT_FALSE(state->tissueDown());
    EXPECT_EQ(views.calls, QStringList({"tissue.Visible(1)", "layout"}));
    // Released after a close: the window stays closed.
    state->diveComputerToggled(true);
    // The fake's flag plays a window the user has closed already. Releasing the button then brings
    // the embedded display back without a hide call.
    views.floatingDisplayLoaded = false;
    views.clear();
    state->diveComputerToggled(false);
    EXPECT_EQ(views.calls, QStringList({"display.Visible(1)", "layout"}));
}

// An empty plan has no step to show, so the window gets the profile but no updateDisplay, unlike
// the plan with two samples.
TEST_F(Planner, ANewPlanFloatsItsViewsWithoutAnUpdate) {
    open();
    state->diveComputerToggled(true);
    EXPECT_EQ(views.calls,
              QStringList({"floatingDisplay.show", "floatingDisplay.addProfile", "display.Visible(0)", "layout"}));
}

}  // namespace
