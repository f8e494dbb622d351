#pragma once
// The views a profile host feeds, as the replay sees them: the profile chart,
// the dive computer screen, the tissue bars and the two floating windows
// (FloatingProfileView, shared with the planner). The windows wrap their
// controls in these; the tests record the calls.

#include "FloatingProfileView.h"
#include "model/Dive.h"

#include <cstdint>
#include <memory>

class Profile;

class ProfileChartView {
public:
    virtual ~ProfileChartView() = default;
    virtual void resetProfile() = 0;
    // A second add without resetProfile fails (the chart keeps one key).
    virtual void addProfile(std::shared_ptr<Profile> profile) = 0;
    virtual void updateGraph() = 0;
    virtual void Refresh() = 0;
    // Each accepted move raises the chart's DiverMovement before it returns.
    virtual void moveDiver(int16_t step) = 0;
    virtual void moveDiverNext() = 0;
    virtual void moveDiverPrevious() = 0;
    virtual int16_t getCurrentDiverPosition() const = 0;
};

class ProfileScreenView {
public:
    virtual ~ProfileScreenView() = default;
    virtual void setIcon(int16_t ascentIcon, int16_t decoStopIcon) = 0;
    virtual void addProfile(std::shared_ptr<Profile> profile) = 0;
    virtual void updateDisplay(int16_t step) = 0;
    virtual void setVisible(bool visible) = 0;
};

class ProfileTissueView {
public:
    virtual ~ProfileTissueView() = default;
    virtual void addProfile(std::shared_ptr<Profile> profile) = 0;
    virtual void updateDisplay(int16_t step) = 0;
    virtual void setVisible(bool visible) = 0;
};
