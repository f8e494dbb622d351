#pragma once
// What the planner's settings dialog shows and does: the gas of the planned
// dive (air, or nitrox with its O2 percentage and PPO2 limit) and its altitude
// program P0 to P3. OK writes the choices straight into the planner's Dive;
// Cancel and the close box leave it untouched. The window draws this state and
// forwards its clicks; tests drive the presenter directly.

#include "model/Dive.h"

#include <QStringList>
#include <cstdint>
#include <functional>

class SimulatorSettingsPresenter {
public:
    static constexpr int MIN_O2 = 21;
    static constexpr int MAX_O2 = 50;
    // The PPO2 list and the entry chosen when a dive names none of them.
    static const QStringList& ppo2Entries();
    static constexpr int DEFAULT_PPO2_INDEX = 2;  // "1.4"

    // The state loading leaves: Nitrox, "1.4", P0, isOk false, no dive.
    SimulatorSettingsPresenter() = default;

    // Takes the planner's dive (shared, never copied) and shows its settings.
    void addDive(DivePtr cDive);
    DivePtr getCurrentDive() const { return m_dive; }
    // True only after OK.
    bool isOk() const { return m_isOk; }

    // What the window shows.
    bool isNitroxSelected() const { return m_nitrox; }
    bool isAirSelected() const { return !m_nitrox; }
    int altitudeOption() const { return m_altitude; }  // 0..3: optionP0..optionP3
    int percO2() const { return m_percO2; }
    int ppo2Index() const { return m_ppo2Index; }
    // Frame3, Frame4 and cmbPPO2Max: usable on a nitrox dive only.
    bool isGasEnabled() const { return m_nitrox; }

    // Input forwarded by the window.
    void optionAirClick();
    void optionNitroxClick();
    void altitudeClick(int option);
    void percO2Change(int value);
    void ppo2Change(int index);
    void ok();
    void cancel();
    // The close box or system menu: the same as Cancel.
    void closeRequest() { cancel(); }
    // The dialog was shown: without a dive it says so and hides again.
    void activate();

    // Hooks the window sets: redraw, hide (the modal show returns).
    std::function<void()> changed;
    std::function<void()> hide;

    // The list index of a stored PPO2 limit (in bar, or in tenths of a bar above
    // 10); -1 when it names no entry of the list.
    static int ppo2IndexOf(float ppo2);

private:
    void notify();
    void done();

    DivePtr m_dive;
    bool m_isOk = false;
    bool m_nitrox = true;
    int m_altitude = 0;
    int m_percO2 = MIN_O2;
    int m_ppo2Index = DEFAULT_PPO2_INDEX;
};
