#pragma once
// The real controls behind the replay's views: the chart DiveGraph, a dive
// computer screen, the tissue bars and the two shared floating windows.

#include "display/DisplayControl.h"
#include "display/frmDiveComputerDisplay.h"
#include "frmDisplayTissue.h"
#include "profile/ProfileViews.h"

#include <QObject>
#include <QPointer>
#include <functional>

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

// The floating display window as one host sees it. `closed` is told when the
// window goes away while this host had shown it.
class FloatingDisplayAdapter : public QObject, public FloatingProfileView {
    Q_OBJECT
public:
    bool isLoaded() const override;
    void showFor(const void* host, std::shared_ptr<Profile> profile, int16_t step) override;
    bool isOwnedBy(const void* host) const override;
    void updateFrom(const void* host, int16_t step) override;
    void hide() override;
    void unload() override;
    std::function<void()> closed;

private:
    QPointer<frmDiveComputerDisplay> m_watched;
};

class FloatingTissueAdapter : public QObject, public FloatingProfileView {
    Q_OBJECT
public:
    bool isLoaded() const override;
    void showFor(const void* host, std::shared_ptr<Profile> profile, int16_t step) override;
    bool isOwnedBy(const void* host) const override;
    void updateFrom(const void* host, int16_t step) override;
    void hide() override;
    void unload() override;
    std::function<void()> closed;

private:
    QPointer<frmDisplayTissue> m_watched;
};
