/*
 * Runs the planned dive as a small state machine around one Dive copy and one Profile that the
 * views share. open() builds both, and the commands that touch the dive do nothing before that.
 * While the clock runs, tick() moves the depth and on each fourth tick stores a sample, recomputes
 * the Profile and only then updates the views, which would otherwise show old results. The button
 * flags are changed by the commands themselves, and notify() lets the window redraw them. A
 * cleared m_play is what marks the clock as running.
 */
#include "planner/PlannerState.h"

#include "Profile.h"
#include "model/Internationalization.h"
#include "model/ModelCodes.h"
#include "model/SampleClock.h"
#include "model/Settings.h"
#include "planner/SimulationSavedListener.h"
#include "platform/NumberText.h"
#include "texts/Texts.h"

#include <algorithm>

namespace {
// Texts of the labels.
constexpr int32_t kSpeedTag = 1859;
constexpr int32_t kTimerText = 1871;
constexpr int32_t kNormalText = 1868;
// A tick is 5 s of dive time: 4 x 5 s = 20 s, a sample.
constexpr int32_t kTickSeconds = 5;
constexpr int32_t kTicksPerSample = sampleClock::SampleSeconds / kTickSeconds;
}  // namespace

// The views are held by reference, not owned, so they must outlive this object.
PlannerState::PlannerState(PlannerViews& views) : m_views(views) {}

PlannerState::~PlannerState() = default;

// Only remembered here: a plan already open is not touched until the next open().
void PlannerState::setCurrentDive(DivePtr dive) { m_given = std::move(dive); }

DivePtr PlannerState::newPlan(int32_t modelCode) {
    auto dive = std::make_shared<Dive>();
    dive->setDiveComputer(modelCode);
    dive->setDiveTime(0);
    dive->setNitroxMixture(21);
    // The number of start tissues goes with the model: eleven for the pair, ten for the other
    // codes.
    if (isKavoPair(modelCode))
        dive->setStartTissue(std::vector<double>(11, 26.0));
    else
        dive->setStartTissue(std::vector<double>(10, 0.79));
    dive->setSAMPLES(QString());
    return dive;
}

int32_t PlannerState::sampleLimit(int32_t modelCode) { return Dive::computedSampleLimit(modelCode); }

int16_t PlannerState::samples() const { return m_dive->getSamplesCount(); }

void PlannerState::open() {
    const int32_t code = Settings::instance().currentDiveComputer();
    m_depth = 0;
    m_tickCount = 0;
    if (m_given && !m_given->isFreeDive()) {
        m_dive = std::make_shared<Dive>(*m_given);
        // The diver goes on from where the dive was left, not from the surface
        // (starting at 0 m would record an ascent that never happened).
        if (m_dive->hasSamples()) m_depth = std::clamp(m_dive->getSampleDepth(samples()), 0.0f, kDeepest);
    } else {
        // Reached both without a given dive and with a free-dive session; the depth then stays at
        // 0.
        m_dive = newPlan(code);
    }
    m_limit = sampleLimit(code);
    m_profile = std::make_shared<Profile>();
    // The dive and simulation mode are set before compute(), and the views get the Profile only
    // after it has results.
    m_profile->setCurrentDive(m_dive);
    m_profile->setSimulationMode(true);
    m_profile->compute();

    // The clock resumes at the end of the stored samples: 30 samples give 120 ticks, shown as
    // 10:00.
    m_tickCount = kTicksPerSample * samples();
    showTime();
    m_undo = m_dive->hasSamples();
    saveRule();
    // Passes the current value back through the setter to build the label in the present language
    // and depth unit; clockChanged below does the same for its label.
    velocityChanged(m_velocity);
    m_views.chartAddProfile(m_profile);
    m_views.tissueAddProfile(m_profile);
    m_views.displayAddProfile(m_profile);
    m_views.displayReset();
    clockChanged(m_clock);
    notify();
}

QString PlannerState::timeOf(int32_t ticks) {
    // Widened to 64 bits before multiplying so a large count cannot overflow. 250 ticks are 1250
    // seconds, shown as 20:50.
    const int64_t seconds = int64_t{ticks} * kTickSeconds;
    const int64_t minutes = seconds / 60;
    const int64_t rest = seconds - 60 * minutes;
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

void PlannerState::showTime() { m_timeText = timeOf(m_tickCount); }

// A plan without samples cannot be saved. pause(), stop() and undo() apply this rule again, since
// the samples may have changed since it was last set.
void PlannerState::saveRule() { m_save = m_dive && m_dive->hasSamples(); }

// The floating windows are asked each time whether they are loaded, because they can come and go
// while the planner is open.
void PlannerState::updateEveryDisplay(int16_t step) {
    m_views.displayUpdate(step);
    m_views.tissueUpdate(step);
    if (m_views.floatingDisplay().isLoaded()) m_views.floatingDisplay().updateDisplay(this, step);
    if (m_views.floatingTissue().isLoaded()) m_views.floatingTissue().updateDisplay(this, step);
}

void PlannerState::resetEveryDisplay() {
    m_views.displayReset();
    if (m_views.floatingDisplay().isLoaded()) m_views.floatingDisplay().resetDisplay(this);
}

void PlannerState::notify() {
    if (changed) changed();
}

// Ticks that arrive while the plan is paused or stopped are dropped.
void PlannerState::tick() {
    if (!m_dive || m_play) return;
    // Looks one tick ahead, so only the tick that would complete a sample is refused. With 900
    // samples as the limit the count still goes from 3600 to 3603, and the next call pauses
    // without counting.
    if ((m_tickCount + 1) % kTicksPerSample == 0 && samples() >= m_limit) {
        // The model computes no more samples: the dive stops here.
        pause();
        return;
    }
    ++m_tickCount;
    // At 15 metres a minute a tick moves the diver 1.25 m, so a sample spans 5 m. With neither
    // step button down the depth holds.
    const double perTick = m_velocity / 12.0;  // metres a minute, 12 ticks a minute
    if (m_stepDown) {
        m_depth = static_cast<float>(m_depth + perTick);
        if (m_depth > kDeepest) m_depth = kDeepest;
    } else if (m_stepUp) {
        m_depth = static_cast<float>(m_depth - perTick);
        if (m_depth < 0) m_depth = 0;
    }
    showTime();
    if (m_tickCount % kTicksPerSample == 0) {
        // Samples are stored in tenths of a metre while m_depth is in metres.
        m_dive->addSample(m_depth * 10.0f, 0, 0, 0, 0);
        m_profile->compute();
        m_views.chartUpdateGraph();
        const int16_t n = samples();
        updateEveryDisplay(n);
        m_views.chartMoveDiver(n);
    } else {
        // Between samples the Profile has nothing new to compute, so only the depth readout
        // follows the diver.
        m_views.displayUpdateDepth(m_depth);
        if (m_views.floatingDisplay().isLoaded()) m_views.floatingDisplay().updateDepth(this, m_depth);
    }
    // Reaching 0 m enables Stop and leaving it disables the button again.
    m_stop = m_depth == 0;
    notify();
}

// Undo and Save are off while the clock runs, so samples are neither taken back nor saved under
// it.
void PlannerState::play() {
    if (!m_dive || !m_play) return;
    m_play = false;
    m_pause = true;
    m_undo = false;
    m_save = false;
    m_stop = m_depth == 0;
    notify();
}

// Serves the button and also tick() at the sample limit; the m_pause check makes a second call
// harmless.
void PlannerState::pause() {
    if (!m_dive || !m_pause) return;
    m_play = true;
    m_pause = false;
    m_undo = true;
    saveRule();
    m_stop = m_depth == 0;
    notify();
}

void PlannerState::stop() {
    // Only at the surface: a dive cannot end under water.
    if (!m_dive || !m_stop || m_depth != 0) return;
    // Drops the ticks of a sample not yet completed: 14 becomes 12, so the next sample again takes
    // four full ticks.
    m_tickCount = (m_tickCount / kTicksPerSample) * kTicksPerSample;
    m_play = true;
    m_pause = false;
    m_stop = false;
    m_undo = true;
    saveRule();
    notify();
}

void PlannerState::undo() {
    if (!m_dive || !m_undo) return;
    // Less than one sample's worth of ticks, or no samples at all, simply goes back to the start.
    if (m_tickCount - kTicksPerSample < 0 || !m_dive->hasSamples()) {
        m_tickCount = 0;
        m_depth = 0;
    } else {
        // Ticks of a started sample stay: 14 ticks with 3 samples become 10 with 2.
        m_tickCount -= kTicksPerSample;
        m_depth = m_dive->getSampleDepth(samples());
        m_dive->removeSample(samples());
    }
    showTime();
    m_profile->compute();
    m_views.chartUpdateGraph();
    const int16_t n = samples();
    // With no samples left there is no step to show, so the views are reset and the marker is
    // switched off.
    if (n == 0) {
        m_views.chartRefresh();
        m_views.chartSetDiverOn(false);
        m_views.displayReset();
        // Bars of the surface before the dive: nothing loaded any more.
        m_views.tissueUpdate(0);
        m_views.tissueRefresh();
        if (m_views.floatingDisplay().isLoaded()) m_views.floatingDisplay().resetDisplay(this);
        if (m_views.floatingTissue().isLoaded()) {
            m_views.floatingTissue().updateDisplay(this, 0);
            m_views.floatingTissue().refresh(this);
        }
    } else {
        updateEveryDisplay(n);
        // The marker may stand on the sample just taken back.
        m_views.chartMoveDiver(std::min<int16_t>(m_views.chartDiverPosition(), n));
    }
    saveRule();
    notify();
}

// The four marker commands are blocked during depth editing, matching markerCommandsEnabled().
void PlannerState::first() {
    if (m_dive && !m_depthEditing) m_views.chartMoveDiver(0);
}
void PlannerState::previous() {
    if (m_dive && !m_depthEditing) m_views.chartMoveDiverPrevious();
}
void PlannerState::next() {
    if (m_dive && !m_depthEditing) m_views.chartMoveDiverNext();
}
void PlannerState::last() {
    if (m_dive && !m_depthEditing) m_views.chartMoveDiver(samples());
}

// The floating window shares the planner's Profile, so it follows later computations. With samples
// present it starts at the chart marker's step.
void PlannerState::diveComputerToggled(bool down) {
    if (!m_dive) return;
    if (down) {
        FloatingProfileView& window = m_views.floatingDisplay();
        window.show();
        window.addProfile(this, m_profile);
        if (m_dive->hasSamples()) window.updateDisplay(this, m_views.chartDiverPosition());
        m_views.displaySetVisible(false);
    } else {
        if (m_views.floatingDisplay().isLoaded()) m_views.floatingDisplay().hide();
        m_views.displaySetVisible(true);
    }
    // displayHidden() answers from this flag, so it is set before notify() and relayout() let the
    // window act on it.
    m_displayFloating = down;
    notify();
    m_views.relayout();
}

// Works as diveComputerToggled() does, for the tissue bars.
void PlannerState::tissueToggled(bool down) {
    if (!m_dive) return;
    if (down) {
        FloatingProfileView& window = m_views.floatingTissue();
        window.show();
        window.addProfile(this, m_profile);
        if (m_dive->hasSamples()) window.updateDisplay(this, m_views.chartDiverPosition());
        m_views.tissueSetVisible(false);
    } else {
        if (m_views.floatingTissue().isLoaded()) m_views.floatingTissue().hide();
        m_views.tissueSetVisible(true);
    }
    m_tissueFloating = down;
    notify();
    m_views.relayout();
}

// The check skips the relayout when the view is already back in the planner.
void PlannerState::floatingDisplayClosed() {
    if (!m_displayFloating) return;
    m_displayFloating = false;
    m_views.displaySetVisible(true);
    notify();
    m_views.relayout();
}

void PlannerState::floatingTissueClosed() {
    if (!m_tissueFloating) return;
    m_tissueFloating = false;
    m_views.tissueSetVisible(true);
    notify();
    m_views.relayout();
}

void PlannerState::save() {
    if (!m_dive || !m_save) return;
    // The deep stops live in the Profile, so they are copied to the dive before the dialog
    // receives it.
    m_dive->setDeepStop1(static_cast<float>(m_profile->getDeepStop1()));
    m_dive->setDeepStop2(static_cast<float>(m_profile->getDeepStop2()));
    const PlannerViews::SaveOutcome outcome = m_views.runSaveDialog(m_dive);
    if (outcome.bOk) {
        m_saved.bSimulationSaved = true;
        m_saved.diveID = outcome.diveID;
        m_saved.logbookID = outcome.logbookID;
        m_saved.diveLabel = outcome.diveLabel;
    }
    // Also reached after a cancelled dialog; the id is then that of the earlier save, or empty.
    if (m_mainForm) m_mainForm->frmSimulator_SimulationSaved(m_saved.diveID);
    notify();
    m_views.relayout();
}

void PlannerState::printOrPreview(bool preview) {
    if (!m_dive) return;
    // What prints is the plan as it stands now: its own copy and Profile, so
    // the clock, which keeps running under the print windows, cannot change it.
    auto copy = std::make_shared<Dive>(*m_dive);
    auto snapshot = std::make_shared<Profile>();
    snapshot->setCurrentDive(copy);
    snapshot->setSimulationMode(true);
    snapshot->compute();
    m_views.printProfile(snapshot, preview);
    m_views.relayout();
}

void PlannerState::depthChangeToggled(bool down) {
    if (!m_dive) return;
    m_views.chartSetDepthChange(down);
    // Blocks the marker commands for as long as the button is down.
    m_depthEditing = down;
    m_views.chartUpdateGraph();
    notify();
    m_views.relayout();
}

void PlannerState::settings() {
    if (!m_dive) return;
    if (m_views.runSettingsDialog(m_dive)) {
        // Changed settings can alter the results, so the screens are reset before the Profile is
        // recomputed and shown at the marker.
        resetEveryDisplay();
        updateAllControls(m_views.chartDiverPosition());
    }
    notify();
    m_views.relayout();
}

// Pressing one step button releases the other; releasing one leaves the other as it is.
void PlannerState::stepUpClicked(bool down) {
    m_stepUp = down;
    if (down) m_stepDown = false;
    notify();
}

void PlannerState::stepDownClicked(bool down) {
    m_stepDown = down;
    if (down) m_stepUp = false;
    notify();
}

void PlannerState::velocityChanged(int metresPerMinute) {
    // The speed stays in metres a minute whatever unit the label shows, because tick() calculates
    // in metres.
    m_velocity = std::clamp(metresPerMinute, kVelocityMin, kVelocityMax);
    const Internationalization& units = Internationalization::instance();
    m_speedText = getString(kSpeedTag) + QStringLiteral(": ") +
                  numberText::local(units.getDepthValue(static_cast<float>(m_velocity))) + QLatin1Char(' ') +
                  units.getDepthString() + QStringLiteral("/min");
    notify();
}

void PlannerState::clockChanged(int value) {
    m_clock = std::clamp(value, kClockMin, kClockMax);
    if (m_clock == kClockMin)
        m_clockText = getString(kTimerText) + QStringLiteral(": ") + getString(kNormalText);
    else
        m_clockText = getString(kTimerText) + QStringLiteral(": ") + QString::number(m_clock / 100) + QLatin1Char('x');
    notify();
}

// Steps count from 1, and one outside the stored samples is ignored. The depth comes in tenths of
// a metre, as setSample() takes it.
void PlannerState::depthChange(float tenths, int16_t step) {
    if (!m_dive || step < 1 || step > samples()) return;
    m_dive->setSample(step, tenths, 0, 0, 0, 0);
    updateAllControls(step);
}

// Chart moves come back here, including those the planner itself asked for.
void PlannerState::diverMovement(int16_t step) {
    if (m_dive) updateEveryDisplay(step);
}

// Recomputes first, since an edited sample affects the results the views read for the given step.
void PlannerState::updateAllControls(int16_t step) {
    if (!m_dive) return;
    m_profile->compute();
    m_views.chartUpdateGraph();
    updateEveryDisplay(step);
}
