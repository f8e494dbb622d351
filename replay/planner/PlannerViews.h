#pragma once
// What the dive planner drives: its chart, its own dive computer screen and
// tissue bars, the two floating windows while they are loaded, and the three
// dialogs of its left toolbar. frmSimulator implements it with the real
// controls; tests implement it with fakes that record every call in order.

#include "FloatingProfileView.h"
#include "model/Dive.h"

#include <QString>
#include <cstdint>
#include <memory>

class Profile;

class PlannerViews {
public:
    virtual ~PlannerViews() = default;

    // The profile chart. moveDiver raises DiverMovement(step) before it
    // returns when the chart accepts the move (the window forwards it to
    // PlannerState::diverMovement).
    virtual void chartAddProfile(std::shared_ptr<Profile> profile) = 0;
    virtual void chartUpdateGraph() = 0;
    virtual void chartRefresh() = 0;
    virtual void chartMoveDiver(int16_t step) = 0;
    virtual void chartMoveDiverNext() = 0;
    virtual void chartMoveDiverPrevious() = 0;
    virtual int16_t chartDiverPosition() const = 0;
    virtual void chartSetDiverOn(bool on) = 0;
    virtual void chartSetDepthChange(bool on) = 0;

    // The planner's own screen.
    virtual void displayAddProfile(std::shared_ptr<Profile> profile) = 0;
    virtual void displayReset() = 0;
    virtual void displayUpdate(int16_t step) = 0;
    virtual void displayUpdateDepth(float metres) = 0;
    virtual void displaySetVisible(bool visible) = 0;

    // The planner's own tissue bars.
    virtual void tissueAddProfile(std::shared_ptr<Profile> profile) = 0;
    virtual void tissueUpdate(int16_t step) = 0;
    virtual void tissueRefresh() = 0;
    virtual void tissueSetVisible(bool visible) = 0;

    // The two floating windows, shared with the other hosts; the planner feeds
    // them as the profile hosts do.
    virtual FloatingProfileView& floatingDisplay() = 0;
    virtual FloatingProfileView& floatingTissue() = 0;

    // The window's pane layout (it ends by moving the marker to where it stands).
    virtual void relayout() = 0;

    // The save dialog, modal, on the planned dive.
    struct SaveOutcome {
        bool bOk = false;
        QString diveID;
        QString logbookID;
        QString diveLabel;
    };
    virtual SaveOutcome runSaveDialog(DivePtr dive) = 0;
    // The settings dialog, modal, on the planned dive; true after OK.
    virtual bool runSettingsDialog(DivePtr dive) = 0;
    // The print dialog's preview or printer with a one-profile job of the
    // given profile (no marker position).
    virtual void printProfile(std::shared_ptr<Profile> profile, bool preview) = 0;
};
