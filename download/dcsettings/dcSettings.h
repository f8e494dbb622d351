#pragma once
// The settings a diver sets on the dive computer itself, as an in-memory record:
// units, altitude program, water, alarms, dive mode, mix, tank data and the
// device's date and time. Nothing here is read from or written to a device, the
// settings store or the logbook: the record lives only as long as its editor.
//
// Every write stores its value unchanged, except measureUnit, which also puts
// the record back to metres, degrees Celsius and litre/bar.

#include <QDateTime>
#include <QString>
#include <cstdint>

class dcSettings {
public:
    // Takes the user's unit system from the global units object, then the
    // device defaults (so a new record is metric whatever the user's system).
    dcSettings();

    int16_t measureUnit() const { return m_measureUnit; }
    void setMeasureUnit(int16_t v);

    // The rows "PC New Date - Time" and "User Date - Time".
    QDateTime dateDC() const { return m_dateDC; }
    void setDateDC(const QDateTime& v) { m_dateDC = v; }
    QDateTime dateUser() const { return m_dateUser; }
    void setDateUser(const QDateTime& v) { m_dateUser = v; }

    int16_t PressurePsiTank() const { return m_pressurePsiTank; }
    void setPressurePsiTank(int16_t v) { m_pressurePsiTank = v; }
    float VolumeCUFTTank() const { return m_volumeCUFTTank; }
    void setVolumeCUFTTank(float v) { m_volumeCUFTTank = v; }
    // Tenths of a litre in litre/bar mode: the volume slider's own scale.
    float VolumeLTTank() const { return m_volumeLTTank; }
    void setVolumeLTTank(float v) { m_volumeLTTank = v; }
    // Both reserves are in the tank unit's pressure (bar or psi).
    int16_t Reserve50() const { return m_reserve50; }
    void setReserve50(int16_t v) { m_reserve50 = v; }
    int16_t Reserve100() const { return m_reserve100; }
    void setReserve100(int16_t v) { m_reserve100 = v; }
    int16_t FlagReserve100() const { return m_flagReserve100; }
    void setFlagReserve100(int16_t v) { m_flagReserve100 = v; }
    // 1 litre and bar, 0 cubic feet and psi.
    int16_t UnitTank() const { return m_unitTank; }
    void setUnitTank(int16_t v) { m_unitTank = v; }
    int16_t SetBeep() const { return m_setBeep; }
    void setSetBeep(int16_t v) { m_setBeep = v; }
    int16_t SetUncontrolledAscent() const { return m_setUncontrolledAscent; }
    void setSetUncontrolledAscent(int16_t v) { m_setUncontrolledAscent = v; }
    // 0 salt, 1 fresh.
    int16_t WaterType() const { return m_waterType; }
    void setWaterType(int16_t v) { m_waterType = v; }
    // 0 degrees Celsius, 1 degrees Fahrenheit.
    int16_t UnitTemperature() const { return m_unitTemperature; }
    void setUnitTemperature(int16_t v) { m_unitTemperature = v; }
    // 0 metres, 1 feet.
    int16_t UnitDepth() const { return m_unitDepth; }
    void setUnitDepth(int16_t v) { m_unitDepth = v; }
    // Index into the mode list, whose entries depend on the model code.
    int16_t diveType() const { return m_diveType; }
    void setDiveType(int16_t v) { m_diveType = v; }
    // Bar.
    float PPO2Max() const { return m_PPO2Max; }
    void setPPO2Max(float v) { m_PPO2Max = v; }
    int16_t PercO2() const { return m_percO2; }
    void setPercO2(int16_t v) { m_percO2 = v; }
    // The altitude program as a decimal index: "0" to "3" for P0 to P3.
    QString Altitude() const { return m_altitude; }
    void setAltitude(const QString& v) { m_altitude = v; }

private:
    int16_t m_measureUnit = 0;
    QDateTime m_dateDC;
    QDateTime m_dateUser;
    int16_t m_pressurePsiTank = 0;
    float m_volumeCUFTTank = 0;
    float m_volumeLTTank = 0;
    int16_t m_reserve50 = 0;
    int16_t m_reserve100 = 0;
    int16_t m_flagReserve100 = 0;
    int16_t m_unitTank = 0;
    int16_t m_setBeep = 0;
    int16_t m_setUncontrolledAscent = 0;
    int16_t m_waterType = 0;
    int16_t m_unitTemperature = 0;
    int16_t m_unitDepth = 0;
    int16_t m_diveType = 0;
    float m_PPO2Max = 0;
    int16_t m_percO2 = 0;
    QString m_altitude;
};
