#pragma once
// What the dive planner knows and decides, without widgets: the planned dive
// and its Profile in simulation mode, the simulated clock (one tick is 5 s of
// dive time, every fourth tick adds a 20-s sample), the diver's depth, the
// enabled and pressed states of every button, the texts of the time, speed and
// clock labels and the clock's interval. frmSimulator forwards every click,
// slider move, chart event and clock tick here and draws the state; the views
// it is given are driven in a fixed order (the chart, then every display: the
// planner's screen, its tissue bars, the floating screen and the floating
// tissue bars while those are loaded).
//
// The planner never changes a dive it was given: it plans on a copy, so the
// main window's dive stays as it was shown. The clock stops itself (pauses)
// rather than add a sample past the decompression model's limit.

#include "model/Dive.h"
#include "planner/PlannerViews.h"
#include "planner/SavedSimulation.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class Profile;
class SimulationSavedListener;

class PlannerState {
public:
    // The slider ranges and start values.
    static constexpr int kVelocityMin = 1;
    static constexpr int kVelocityMax = 100;
    static constexpr int kVelocityStart = 15;
    static constexpr int kClockMin = 100;
    static constexpr int kClockMax = 1000;
    static constexpr float kDeepest = 150;  // metres

    explicit PlannerState(PlannerViews& views);
    ~PlannerState();

    // The dive to continue, before open(); a copy is planned. A free-dive
    // session cannot be continued (its samples are not depths every 20 s):
    // the planner then starts a new plan.
    void setCurrentDive(DivePtr dive);
    void setMainForm(SimulationSavedListener* mainForm) { m_mainForm = mainForm; }
    // A new plan for the configured dive computer: air, 21 % O2, the start
    // tissues of its model, no samples.
    static DivePtr newPlan(int32_t modelCode);
    // Samples the configured model computes at most (900 for codes 1 and 2, else 15000).
    static int32_t sampleLimit(int32_t modelCode);

    // The opening steps that need no window: the dive, the profile, the
    // clock, the buttons and labels, the profile handed to the views.
    void open();

    // The clock.
    void tick();
    int32_t interval() const { return 1100 - m_clock; }

    // Toolbar1 (a click on a disabled button does nothing).
    void play();
    void pause();
    void stop();
    void undo();
    void first();
    void previous();
    void next();
    void last();

    // toolbarLeft. The two-state buttons say whether they are now down.
    void diveComputerToggled(bool down);
    void tissueToggled(bool down);
    void save();
    void print() { printOrPreview(false); }
    void preview() { printOrPreview(true); }
    void depthChangeToggled(bool down);
    void settings();
    // The user closed a floating window: its button goes up and the planner's
    // own view comes back.
    void floatingDisplayClosed();
    void floatingTissueClosed();

    // The step buttons (whether each is now down) and the sliders.
    void stepUpClicked(bool down);
    void stepDownClicked(bool down);
    void velocityChanged(int metresPerMinute);
    void clockChanged(int value);

    // Chart events.
    void depthChange(float tenths, int16_t step);
    void diverMovement(int16_t step);
    void updateAllControls(int16_t step);

    // The window became the active window.
    void activated() { m_saved.bSimulationSaved = false; }

    // State the window draws.
    DivePtr dive() const { return m_dive; }
    std::shared_ptr<Profile> profile() const { return m_profile; }
    int32_t tickCount() const { return m_tickCount; }
    float currentDepth() const { return m_depth; }
    bool isRunning() const { return !m_play; }
    bool playEnabled() const { return m_play; }
    bool pauseEnabled() const { return m_pause; }
    bool stopEnabled() const { return m_stop; }
    bool undoEnabled() const { return m_undo; }
    bool saveEnabled() const { return m_save; }
    bool markerCommandsEnabled() const { return !m_depthEditing; }
    bool diveComputerDown() const { return m_displayFloating; }
    bool tissueDown() const { return m_tissueFloating; }
    bool depthChangeDown() const { return m_depthEditing; }
    bool stepUpDown() const { return m_stepUp; }
    bool stepDownDown() const { return m_stepDown; }
    bool displayHidden() const { return m_displayFloating; }
    bool tissueHidden() const { return m_tissueFloating; }
    int velocity() const { return m_velocity; }
    int clock() const { return m_clock; }
    QString timeText() const { return m_timeText; }
    QString speedText() const { return m_speedText; }
    QString clockText() const { return m_clockText; }

    // The last save (bSimulationSaved, diveID, logbookID, diveLabel).
    const SavedSimulation& saved() const { return m_saved; }

    // Called after every change the window must draw.
    std::function<void()> changed;

    // "mm:ss" of a number of ticks (minutes with at least two digits).
    static QString timeOf(int32_t ticks);

private:
    int16_t samples() const;
    void showTime();
    void saveRule();
    void updateEveryDisplay(int16_t step);
    void resetEveryDisplay();
    void printOrPreview(bool preview);
    void notify();

    PlannerViews& m_views;
    SimulationSavedListener* m_mainForm = nullptr;
    DivePtr m_given;
    DivePtr m_dive;
    std::shared_ptr<Profile> m_profile;
    int32_t m_limit = 0;
    float m_depth = 0;
    int32_t m_tickCount = 0;
    bool m_play = true;
    bool m_pause = false;
    bool m_stop = false;
    bool m_undo = false;
    bool m_save = false;
    bool m_displayFloating = false;
    bool m_tissueFloating = false;
    bool m_depthEditing = false;
    bool m_stepUp = false;
    bool m_stepDown = false;
    int m_velocity = kVelocityStart;
    int m_clock = kClockMin;
    QString m_timeText = QStringLiteral("00:00");
    QString m_speedText;
    QString m_clockText;
    SavedSimulation m_saved;
};
