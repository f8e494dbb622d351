#include "dcsettings/dcSettings.h"

#include "model/Internationalization.h"

namespace {
// The device keeps whole seconds; dropping the milliseconds lets a value go
// through the date and time pickers and come back unchanged.
QDateTime nowToTheSecond() {
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}
}  // namespace

dcSettings::dcSettings() {
    setMeasureUnit(Internationalization::instance().measureUnit());
    setAltitude(QStringLiteral("1"));
    setPercO2(21);
    setPPO2Max(1.2f);
    setFlagReserve100(0);
    setWaterType(0);
    setSetUncontrolledAscent(0);
    setSetBeep(0);
    setReserve100(80);
    setReserve50(50);
    setVolumeLTTank(0);
    setVolumeCUFTTank(0);
    setPressurePsiTank(0);
    setDateUser(nowToTheSecond());
    setDateDC(nowToTheSecond());
}

void dcSettings::setMeasureUnit(int16_t v) {
    m_measureUnit = v;
    // Whatever system is written, the device units start metric and litre/bar.
    m_unitDepth = 0;
    m_unitTemperature = 0;
    m_unitTank = 1;
}
