/*
 * Stands in for the planner's chart, displays, floating windows and dialogs, so that a test can
 * compare one ordered list of calls. Both floating windows write to the list and the load flags of
 * the views object itself, where a test can read or set them. An accepted chart move goes back
 * into the planner through `state` when that is set, so calls the planner makes in answer land
 * after the move that caused them. Dialog and print calls are recorded before their hooks run, so
 * what a hook triggers follows them too.
 */
#pragma once
// A PlannerViews that records every call as text, in order, and plays the
// chart's part: it accepts a marker move to 0..samples while the marker shows
// and reports it back to the planner as DiverMovement, as the chart does.

#include "Profile.h"
#include "planner/PlannerState.h"
#include "planner/PlannerViews.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// A floating window that records into the views' list under its name; the
// window is loaded from its first show until a test says otherwise.
class RecordingFloatingWindow final : public FloatingProfileView {
public:
    // The list and the flag are held by reference and must outlive the window; the views class
    // declares both ahead of its windows.
    RecordingFloatingWindow(const char* name, QStringList& calls, bool& loaded)
        : m_name(QLatin1String(name)), m_calls(calls), m_loaded(loaded) {}
    bool isLoaded() const override { return m_loaded; }
    void show() override {
        m_loaded = true;
        log(QStringLiteral("show"));
    }
    // The latest host to add a profile becomes the owner, and unload does not clear it. Before the
    // first call the owner is null, so isOwnedBy(nullptr) is true.
    void addProfile(const void* host, std::shared_ptr<Profile>) override {
        owner = host;
        log(QStringLiteral("addProfile"));
    }
    bool isOwnedBy(const void* host) const override { return host == owner; }
    void updateDisplay(const void*, int16_t step) override { log(QStringLiteral("updateDisplay(%1)").arg(step)); }
    void updateDepth(const void*, float m) override { log(QStringLiteral("updateDepth(%1)").arg(double(m))); }
    void resetDisplay(const void*) override { log(QStringLiteral("resetDisplay")); }
    void refresh(const void*) override { log(QStringLiteral("Refresh")); }
    void hide() override { log(QStringLiteral("hide")); }
    void unload() override {
        m_loaded = false;
        log(QStringLiteral("unload"));
    }
    const void* owner = nullptr;

private:
    // The prefix tells the two windows apart in the shared list, as in "floatingTissue.show".
    void log(const QString& call) { m_calls << m_name + QLatin1Char('.') + call; }
    QString m_name;
    QStringList& m_calls;
    bool& m_loaded;
};

class RecordingPlannerViews : public PlannerViews {
public:
    PlannerState* state = nullptr;
    QStringList calls;
    // Chart.
    std::shared_ptr<Profile> chartProfile;
    int16_t position = 0;
    bool markerShown = true;
    bool editing = false;
    // Floating windows.
    bool floatingDisplayLoaded = false;
    bool floatingTissueLoaded = false;
    // Dialogs: what they answer, and what runs while they are open.
    SaveOutcome saveAnswer;
    bool settingsAnswer = false;
    // Hooks left empty are skipped.
    std::function<void(DivePtr)> whileSaveOpen;
    std::function<void(DivePtr)> whileSettingsOpen;
    std::function<void()> whilePrinting;
    std::vector<std::shared_ptr<Profile>> printed;

    // Without a profile there are 0 points; a profile that is set must have a current dive.
    int16_t points() const { return chartProfile ? chartProfile->getCurrentDive()->getSamplesCount() : int16_t{0}; }
    void clear() { calls.clear(); }

    // Replaces the profile only: the position and the marker keep their old values here.
    void chartAddProfile(std::shared_ptr<Profile> p) override {
        chartProfile = std::move(p);
        calls << "chart.addProfile";
    }
    void chartUpdateGraph() override {
        calls << "chart.updateGraph";
        markerShown = points() > 0 && !editing;
    }
    void chartRefresh() override { calls << "chart.Refresh"; }
    void chartMoveDiver(int16_t step) override {
        calls << QStringLiteral("chart.moveDiver(%1)").arg(step);
        // With 4 samples, step 4 is accepted and step 5 is recorded but goes no further. The
        // position is stored before the planner is told, so a planner that asks for it during
        // diverMovement gets the new step.
        if (!markerShown || step < 0 || step > points()) return;
        position = step;
        if (state) state->diverMovement(step);
    }
    // Recorded as a moveDiver to the neighbouring step, even when that step is then refused at
    // either end.
    void chartMoveDiverNext() override { chartMoveDiver(static_cast<int16_t>(position + 1)); }
    void chartMoveDiverPrevious() override { chartMoveDiver(static_cast<int16_t>(position - 1)); }
    int16_t chartDiverPosition() const override { return position; }
    void chartSetDiverOn(bool on) override {
        calls << QStringLiteral("chart.setDiverOn(%1)").arg(on);
        markerShown = on;
    }
    void chartSetDepthChange(bool on) override {
        calls << QStringLiteral("chart.setDepthChange(%1)").arg(on);
        editing = on;
        // Ending the edit shows the marker even on a dive without samples; chartUpdateGraph is
        // what hides it in that case.
        markerShown = !on;
    }

    void displayAddProfile(std::shared_ptr<Profile>) override { calls << "display.addProfile"; }
    void displayReset() override { calls << "display.resetDisplay"; }
    void displayUpdate(int16_t step) override { calls << QStringLiteral("display.updateDisplay(%1)").arg(step); }
    void displayUpdateDepth(float m) override { calls << QStringLiteral("display.updateDepth(%1)").arg(double(m)); }
    void displaySetVisible(bool v) override { calls << QStringLiteral("display.Visible(%1)").arg(v); }

    void tissueAddProfile(std::shared_ptr<Profile>) override { calls << "tissue.addProfile"; }
    void tissueUpdate(int16_t step) override { calls << QStringLiteral("tissue.updateDisplay(%1)").arg(step); }
    void tissueRefresh() override { calls << "tissue.Refresh"; }
    void tissueSetVisible(bool v) override { calls << QStringLiteral("tissue.Visible(%1)").arg(v); }

    FloatingProfileView& floatingDisplay() override { return m_floatingDisplay; }
    FloatingProfileView& floatingTissue() override { return m_floatingTissue; }

    void relayout() override { calls << "layout"; }

    SaveOutcome runSaveDialog(DivePtr dive) override {
        calls << "saveDialog";
        if (whileSaveOpen) whileSaveOpen(dive);
        // Read after the hook, so the hook can still change the answer.
        return saveAnswer;
    }
    bool runSettingsDialog(DivePtr dive) override {
        calls << "settingsDialog";
        if (whileSettingsOpen) whileSettingsOpen(dive);
        return settingsAnswer;
    }
    void printProfile(std::shared_ptr<Profile> profile, bool preview) override {
        calls << (preview ? QStringLiteral("preview") : QStringLiteral("print"));
        // Previews and prints share this list, and the hook already finds the profile in it.
        printed.push_back(profile);
        if (whilePrinting) whilePrinting();
    }

private:
    RecordingFloatingWindow m_floatingDisplay{"floatingDisplay", calls, floatingDisplayLoaded};
    RecordingFloatingWindow m_floatingTissue{"floatingTissue", calls, floatingTissueLoaded};
};
