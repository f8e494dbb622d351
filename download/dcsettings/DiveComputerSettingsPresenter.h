#pragma once
// What the dive computer settings window shows and does: it holds the window's
// record `currentSettings` and the state of every control, reads the record
// into the controls, writes the controls back on "Set Data" and
// "Set Date/Time", and switches the tank rows between litre/bar and
// cubic feet/psi. It talks to no device and stores nothing.

#include "dcsettings/DcSettingsFormState.h"
#include "dcsettings/dcSettings.h"

#include <QDate>
#include <QTime>
#include <cstdint>
#include <memory>

class DiveComputerSettingsPresenter {
public:
    // The tank unit flags of setTankUnit and dcSettings::UnitTank.
    static constexpr int16_t TankLitreBar = 1;
    static constexpr int16_t TankCubicFeetPsi = 0;
    // The range of the date pickers; a record's date outside it shows the nearest end.
    static inline const QDate FirstDate{1601, 1, 1};
    static inline const QDate LastDate{9999, 12, 31};

    // The controls as the window is designed, before it shows a record.
    DiveComputerSettingsPresenter();

    // Window load: a new record, shown in the controls.
    void load();
    // "Set Data" and "Set Date/Time": the controls into the record (nothing
    // happens before the window has loaded).
    void setData();
    void setDateTime();

    // The window's record; null before load.
    dcSettings* currentSettings() { return m_current.get(); }

    void settingsToForm(const dcSettings& settings);
    void formToSettings(dcSettings& settings) const;
    void dateTimeToSettings(dcSettings& settings) const;
    void setTankUnit(int16_t unit);

    // User input, forwarded by the window.
    void chooseLitreBar() { setTankUnit(TankLitreBar); }
    void chooseCubicFeetPsi() { setTankUnit(TankCubicFeetPsi); }
    void volumeMoved(int value);
    void pressureChanged(int value);
    void o2Moved(int value);
    void setReserveAlarm(bool ticked) { m_state.reserveAlarm = ticked; }
    void setUncontrolledAscent(bool ticked) { m_state.uncontrolledAscent = ticked; }
    void setBeep(bool ticked) { m_state.beep = ticked; }
    void chooseMetres(bool metres) { m_state.depthUnit.chooseFirst(metres); }
    void chooseCelsius(bool celsius) { m_state.temperatureUnit.chooseFirst(celsius); }
    void chooseSalt(bool salt) { m_state.water.chooseFirst(salt); }
    void selectProgram(int index) { m_state.program.selectNearest(index); }
    void selectMode(int index) { m_state.mode.selectNearest(index); }
    void selectPPO2(int index) { m_state.ppo2.selectNearest(index); }
    void selectReserve100(int index) { m_state.reserve100.selectNearest(index); }
    void selectReserve50(int index) { m_state.reserve50.selectNearest(index); }
    void setDateDC(const QDate& d) {
        if (d.isValid()) m_state.dateDC = d;
    }
    void setTimeDC(const QTime& t) {
        if (t.isValid()) m_state.timeDC = t;
    }
    void setDateUser(const QDate& d) {
        if (d.isValid()) m_state.dateUser = d;
    }
    void setTimeUser(const QTime& t) {
        if (t.isValid()) m_state.timeUser = t;
    }

    const dcform::State& state() const { return m_state; }

    // A check box's caption for its value.
    static QString checkCaption(bool ticked);
    // The volume as shown: tenths of a litre as litres ("15.5", "15").
    static QString tenthsText(int value);

private:
    void setPressureValue(int value);

    dcform::State m_state;
    std::unique_ptr<dcSettings> m_current;
};
