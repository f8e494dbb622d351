#include "planner/SimulatorSettingsPresenter.h"

#include "platform/Convert.h"
#include "platform/MessageService.h"

#include <algorithm>
#include <cmath>

const QStringList& SimulatorSettingsPresenter::ppo2Entries() {
    static const QStringList entries{QStringLiteral("1.2"), QStringLiteral("1.3"), QStringLiteral("1.4"),
                                     QStringLiteral("1.5"), QStringLiteral("1.6")};
    return entries;
}

int SimulatorSettingsPresenter::ppo2IndexOf(float ppo2) {
    // Older rows keep the limit in tenths of a bar (12 to 16), newer ones in bar.
    const float index = ppo2 > 10.0f ? ppo2 - 12.0f : ppo2 * 10.0f - 12.0f;
    if (!std::isfinite(index)) return -1;
    const double whole = convert::roundHalfEven(static_cast<double>(index));
    if (whole < 0 || whole >= ppo2Entries().size()) return -1;
    return static_cast<int>(whole);
}

void SimulatorSettingsPresenter::notify() {
    if (changed) changed();
}

void SimulatorSettingsPresenter::done() {
    if (hide) hide();
}

void SimulatorSettingsPresenter::addDive(DivePtr cDive) {
    m_dive = std::move(cDive);
    if (!m_dive) return;
    const int16_t altitude = m_dive->getAltitude();
    if (altitude >= 0 && altitude <= 3) m_altitude = altitude;
    // The slider cannot stand outside its range: a mix beyond it shows at the nearest end.
    m_percO2 = std::clamp<int>(m_dive->getNitroxMixture(), MIN_O2, MAX_O2);
    if (!m_dive->isNitrox()) {
        optionAirClick();
        return;
    }
    // A limit that names no entry leaves the list where loading put it ("1.4").
    if (const int index = ppo2IndexOf(m_dive->getPPO2()); index >= 0) m_ppo2Index = index;
    optionNitroxClick();
}

void SimulatorSettingsPresenter::optionAirClick() {
    m_nitrox = false;
    notify();
}

void SimulatorSettingsPresenter::optionNitroxClick() {
    m_nitrox = true;
    notify();
}

void SimulatorSettingsPresenter::altitudeClick(int option) {
    if (option < 0 || option > 3) return;
    m_altitude = option;
    notify();
}

void SimulatorSettingsPresenter::percO2Change(int value) {
    if (!isGasEnabled()) return;
    m_percO2 = std::clamp(value, MIN_O2, MAX_O2);
    notify();
}

void SimulatorSettingsPresenter::ppo2Change(int index) {
    if (!isGasEnabled() || index < 0 || index >= ppo2Entries().size()) return;
    m_ppo2Index = index;
    notify();
}

void SimulatorSettingsPresenter::ok() {
    if (!m_dive) {
        activate();
        return;
    }
    if (m_nitrox) {
        m_dive->setDiveMode(1);
        m_dive->setNitroxMixture(static_cast<int16_t>(m_percO2));
        m_dive->setPPO2(ppo2Entries()[m_ppo2Index].toFloat());
    } else {
        // The PPO2 limit stays as it was: an air dive does not use it.
        m_dive->setDiveMode(0);
        m_dive->setNitroxMixture(21);
    }
    m_dive->setAltitude(static_cast<int16_t>(m_altitude));
    m_isOk = true;
    done();
}

void SimulatorSettingsPresenter::cancel() {
    m_isOk = false;
    done();
}

void SimulatorSettingsPresenter::activate() {
    if (m_dive) return;
    msgBox(QStringLiteral("[frmSimulatorSetting.Form_Activate] Dive not set"), MsgStyle::Critical);
    m_isOk = false;
    done();
}
