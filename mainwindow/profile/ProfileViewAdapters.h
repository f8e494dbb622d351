#pragma once
// The real controls behind the replay's views: the chart DiveGraph, a dive
// computer screen and the tissue bars. The two shared floating windows are
// driven through their own adapters, as the planner drives them.

#include "FloatingTissueAdapter.h"
#include "display/DisplayControl.h"
#include "display/FloatingDisplayAdapter.h"
#include "profile/ProfileViews.h"

#include <QPointer>

class DisplayTissue;
class DiveGraph;

class ChartAdapter : public ProfileChartView {
public:
    explicit ChartAdapter(DiveGraph* chart) : m_chart(chart) {}
    void resetProfile() override;
    void addProfile(std::shared_ptr<Profile> profile) override;
    void updateGraph() override;
    void Refresh() override;
    void moveDiver(int16_t step) override;
    void moveDiverNext() override;
    void moveDiverPrevious() override;
    int16_t getCurrentDiverPosition() const override;

private:
    DiveGraph* m_chart;
};

// The host's own screen; it may come later than the host (the main window
// creates it when it loads) or never (a model code without a screen).
class ScreenAdapter : public ProfileScreenView {
public:
    void setControl(DisplayControl* control) { m_control = control; }
    DisplayControl* control() const { return m_control; }
    void setIcon(int16_t ascentIcon, int16_t decoStopIcon) override;
    void addProfile(std::shared_ptr<Profile> profile) override;
    void updateDisplay(int16_t step) override;
    void setVisible(bool visible) override;

private:
    QPointer<DisplayControl> m_control;
};

class TissueAdapter : public ProfileTissueView {
public:
    explicit TissueAdapter(DisplayTissue* bars) : m_bars(bars) {}
    void addProfile(std::shared_ptr<Profile> profile) override;
    void updateDisplay(int16_t step) override;
    void setVisible(bool visible) override;

private:
    DisplayTissue* m_bars;
};
