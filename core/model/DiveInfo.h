#pragma once
// The diver's own notes on one dive. A plain holder without checks; the dive
// loader fills it from the note columns of table DIVE when asked for notes.
// wetsuit, weather and activity are positions in their lists of texts (1180,
// 1150 and 1100 onward); -1 means none chosen. A new object holds 0 in them,
// which reads as the first entry chosen.

#include <QDateTime>
#include <QString>
#include <cstdint>

class diveInfo {
public:
    diveInfo();

    QString memo() const { return m_memo; }  // MEMO, rich text
    void setMemo(const QString& v) { m_memo = v; }
    QString airTemperature() const { return m_airTemperature; }  // AIR_TEMPERATURE, as typed
    void setAirTemperature(const QString& v) { m_airTemperature = v; }
    QString weight() const { return m_weight; }  // WEIGHT, as typed
    void setWeight(const QString& v) { m_weight = v; }
    int16_t wetsuit() const { return m_wetsuit; }  // WETSUIT
    void setWetsuit(int16_t v) { m_wetsuit = v; }
    int16_t weather() const { return m_weather; }  // WEATHER
    void setWeather(int16_t v) { m_weather = v; }
    int16_t activity() const { return m_activity; }  // ACTIVITY
    void setActivity(int16_t v) { m_activity = v; }
    QString diveMaster() const { return m_diveMaster; }  // DIVEMASTER
    void setDiveMaster(const QString& v) { m_diveMaster = v; }
    QString instructor() const { return m_instructor; }  // INSTRUCTOR
    void setInstructor(const QString& v) { m_instructor = v; }
    QString point() const { return m_point; }  // POINT, coordinates of the site
    void setPoint(const QString& v) { m_point = v; }
    QString location() const { return m_location; }  // LOCATION
    void setLocation(const QString& v) { m_location = v; }
    // Not stored in the logbook; the loader leaves it at the zero date.
    QDateTime dateTime() const { return m_dateTime; }
    void setDateTime(const QDateTime& v) { m_dateTime = v; }
    QString diver() const { return m_diver; }  // DIVER
    void setDiver(const QString& v) { m_diver = v; }

    // The dive buddies (FRIEND), read and written directly.
    QString friends;

private:
    QString m_memo;
    QString m_airTemperature;
    QString m_weight;
    int16_t m_wetsuit = 0;
    int16_t m_weather = 0;
    int16_t m_activity = 0;
    QString m_diveMaster;
    QString m_instructor;
    QString m_point;
    QString m_location;
    QDateTime m_dateTime;
    QString m_diver;
};
