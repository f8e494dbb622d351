#include "dcsettings/DiveComputerSettingsPresenter.h"

#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QStringList ProgramEntries{"P0", "P1", "P2", "P3"};
const QStringList PPO2Entries{"1.2", "1.3", "1.4", "1.5", "1.6"};
const QStringList Reserve100Bar{"80", "90", "100", "110", "120"};
const QStringList Reserve50Bar{"50", "60", "70"};
const QStringList Reserve100Psi{"1160", "1305", "1450", "1595", "1740"};
const QStringList Reserve50Psi{"725", "870", "1015"};
// The Air family has no bottom-time mode.
const QStringList AirFamilyModes{"Air", "Nitrox"};
const QStringList OtherModes{"Air", "Bottom Time", "Nitrox"};

constexpr int O2Min = 21, O2Max = 50, O2Page = 5;
constexpr int VolumeMax = 399;
constexpr int PressureMax = 3999;

// An index given as a real number, rounded with halves to even; what cannot be
// an index (not a number) selects the first entry.
long long indexFrom(double value) {
    if (std::isnan(value)) return 0;
    const double r = convert::roundHalfEven(value);
    if (r < -1e9) return -1;
    if (r > 1e9) return std::numeric_limits<int>::max();
    return static_cast<long long>(r);
}

// A date and time into a pair of pickers: one they cannot hold (no date at all)
// leaves them as they are, one beyond their range shows the nearest end.
void showDateTime(const QDateTime& value, QDate& date, QTime& time) {
    if (!value.isValid()) return;
    date = std::clamp(value.date(), DiveComputerSettingsPresenter::FirstDate, DiveComputerSettingsPresenter::LastDate);
    time = value.time();
}

// The program index stored as decimal text; a text that is no number selects
// the first program.
long long programIndex(const QString& altitude) {
    try {
        return indexFrom(convert::parseNumber(altitude));
    } catch (const AppError&) {
        return 0;
    }
}
}  // namespace

DiveComputerSettingsPresenter::DiveComputerSettingsPresenter() {
    m_state.program.entries = ProgramEntries;
    m_state.ppo2.entries = PPO2Entries;
    m_state.o2 = {O2Min, O2Max, 1, O2Page, O2Min, true};
    m_state.volume = {0, VolumeMax, 10, 10, 0, true};
    m_state.pressure = {0, PressureMax, 1, 1, 0, true};
}

void DiveComputerSettingsPresenter::load() {
    m_current = std::make_unique<dcSettings>();
    settingsToForm(*m_current);
}

void DiveComputerSettingsPresenter::setData() {
    if (m_current) formToSettings(*m_current);
}

void DiveComputerSettingsPresenter::setDateTime() {
    if (m_current) dateTimeToSettings(*m_current);
}

QString DiveComputerSettingsPresenter::checkCaption(bool ticked) {
    return ticked ? QStringLiteral("ON") : QStringLiteral("OFF");
}

QString DiveComputerSettingsPresenter::tenthsText(int value) { return QString::number(value / 10.0); }

void DiveComputerSettingsPresenter::setTankUnit(int16_t unit) {
    const bool litreBar = unit == TankLitreBar;
    m_state.tankUnit.chooseFirst(litreBar);
    m_state.reserve100.entries = litreBar ? Reserve100Bar : Reserve100Psi;
    m_state.reserve50.entries = litreBar ? Reserve50Bar : Reserve50Psi;
    // Tenths of a litre move by a whole litre; cubic feet by one.
    const int volumeStep = litreBar ? 10 : 1;
    m_state.volume.min = 0;
    m_state.volume.max = VolumeMax;
    m_state.volume.smallStep = volumeStep;
    m_state.volume.largeStep = volumeStep;
    m_state.volume.value = m_state.volume.fit(m_state.volume.value);
    // Litre/bar keeps no pressure: the slider only greys out and keeps its value.
    m_state.pressure.enabled = !litreBar;
    if (!litreBar) {
        m_state.pressure.min = 0;
        m_state.pressure.max = PressureMax;
        m_state.pressure.smallStep = 1;
        m_state.pressure.largeStep = 1;
        setPressureValue(m_state.pressure.value);
    }
    m_state.reserve100.selectNearest(0);
    m_state.reserve50.selectNearest(0);
}

void DiveComputerSettingsPresenter::settingsToForm(const dcSettings& s) {
    const bool litreBar = s.UnitTank() == TankLitreBar;
    if (!m_state.tankUnit.first && litreBar) setTankUnit(TankLitreBar);
    // A record in cubic feet and psi is shown under its own unit too, so its
    // values never appear on the litre/bar scale.
    if (!m_state.tankUnit.second && !litreBar) setTankUnit(TankCubicFeetPsi);

    if (litreBar) {
        m_state.volume.value = m_state.volume.fit(s.VolumeLTTank());
        setPressureValue(0);
    } else {
        m_state.volume.value = m_state.volume.fit(s.VolumeCUFTTank());
        setPressureValue(s.PressurePsiTank());
    }
    m_state.volumeText = tenthsText(m_state.volume.value);
    m_state.pressureText = QString::number(m_state.pressure.value);

    m_state.reserveAlarm = s.FlagReserve100() == 1;

    const int32_t model = Settings::instance().currentDiveComputer();
    m_state.mode.entries = isAirFamily(model) ? AirFamilyModes : OtherModes;
    m_state.mode.selectNearest(s.diveType());

    m_state.o2.value = m_state.o2.fit(s.PercO2());
    m_state.o2Text = QString::number(m_state.o2.value);

    // Single precision, as the record keeps it: 1.3f * 10 - 12 is just above 1.
    const float ppo2Index = s.PPO2Max() * 10.0f - 12.0f;
    m_state.ppo2.selectNearest(indexFrom(ppo2Index));

    m_state.depthUnit.chooseFirst(s.UnitDepth() == 0);
    m_state.temperatureUnit.chooseFirst(s.UnitTemperature() == 0);
    m_state.program.selectNearest(programIndex(s.Altitude()));
    m_state.water.chooseFirst(s.WaterType() == 0);
    m_state.uncontrolledAscent = s.SetUncontrolledAscent() == 1;
    m_state.beep = s.SetBeep() == 1;

    showDateTime(s.dateDC(), m_state.dateDC, m_state.timeDC);
    showDateTime(s.dateUser(), m_state.dateUser, m_state.timeUser);
}

void DiveComputerSettingsPresenter::formToSettings(dcSettings& s) const {
    s.setUnitTank(m_state.tankUnit.second ? TankCubicFeetPsi : TankLitreBar);
    // The volume goes into the litre field whatever the unit: the cubic-feet
    // field is never written from the window.
    s.setVolumeLTTank(static_cast<float>(m_state.volume.value));
    s.setPressurePsiTank(static_cast<int16_t>(m_state.pressure.value));
    s.setFlagReserve100(m_state.reserveAlarm ? 1 : 0);
    // The lists hold only whole numbers that fit; an empty selection (never
    // after a record has been shown) leaves the field as it was.
    if (m_state.reserve100.selected >= 0) s.setReserve100(convert::textToInt16(m_state.reserve100.selectedText()));
    if (m_state.reserve50.selected >= 0) s.setReserve50(convert::textToInt16(m_state.reserve50.selectedText()));
    s.setDiveType(static_cast<int16_t>(m_state.mode.selected));
    s.setPercO2(static_cast<int16_t>(m_state.o2.value));
    if (m_state.ppo2.selected >= 0) s.setPPO2Max(static_cast<float>(convert::parseNumber(m_state.ppo2.selectedText())));
    s.setUnitDepth(m_state.depthUnit.first ? 0 : 1);
    s.setUnitTemperature(m_state.temperatureUnit.first ? 0 : 1);
    s.setAltitude(QString::number(m_state.program.selected));
    s.setWaterType(m_state.water.first ? 0 : 1);
    s.setSetUncontrolledAscent(m_state.uncontrolledAscent ? 1 : 0);
    s.setSetBeep(m_state.beep ? 1 : 0);
}

void DiveComputerSettingsPresenter::dateTimeToSettings(dcSettings& s) const {
    s.setDateDC(QDateTime(m_state.dateDC, m_state.timeDC));
    s.setDateUser(QDateTime(m_state.dateUser, m_state.timeUser));
}

void DiveComputerSettingsPresenter::volumeMoved(int value) {
    m_state.volume.value = m_state.volume.fit(value);
    // Litre/bar counts tenths of a litre; cubic feet are shown as they are.
    const QString text =
        m_state.tankUnit.second ? QString::number(m_state.volume.value) : tenthsText(m_state.volume.value);
    m_state.volumeText = text;
    m_state.volumeTip = text;
}

void DiveComputerSettingsPresenter::pressureChanged(int value) { setPressureValue(value); }

// Every change of the pressure slider, by the user or by the window, shows in its text.
void DiveComputerSettingsPresenter::setPressureValue(int value) {
    m_state.pressure.value = m_state.pressure.fit(value);
    m_state.pressureText = QString::number(m_state.pressure.value);
}

void DiveComputerSettingsPresenter::o2Moved(int value) {
    m_state.o2.value = m_state.o2.fit(value);
    m_state.o2Text = QString::number(m_state.o2.value);
}
