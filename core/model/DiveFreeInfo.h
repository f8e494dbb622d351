#pragma once
// One free-dive session of the Tarsel family (codes 32 and 128): a run of short
// breath-hold dives with their surface intervals, the session's alarm settings
// and, for one session of a download, the depth profile of the whole session.
// The download fills it and writes the session into the dive's sample text
// through it; the loader does not rebuild it (a loaded session lives in its
// decoded samples). Positions are 16-bit and start at 1.

#include <QString>
#include <cstdint>
#include <vector>

class diveFreeInfo {
public:
    static constexpr int32_t MAX_COUNT = 32767;

    // The session length in whole minutes: from the profile when one is stored
    // (15 points a minute), else from the free dives' dive and surface seconds
    // (their sum is 16-bit: beyond 32767 seconds an overflow error).
    int16_t getDiveTime() const;
    // MaxDepth in tenths of a metre; each time given as seconds part, then minutes part.
    // A time beyond 32767 seconds or a 32768th free dive is an overflow error (6)
    // and leaves the session as it was.
    void addFreeDive(float MaxDepth, int16_t diveTimeSec, int16_t diveTimeMin, int16_t surfTimeSec,
                     int16_t surfTimeMin);
    int16_t getSamplesCount() const { return static_cast<int16_t>(m_maxDepth.size()); }
    // Metres. A position outside 1..count is a subscript error (9).
    float getFreeDiveMaxDepth(int16_t i) const;
    int16_t getFreeDiveDiveTime(int16_t i) const;  // seconds
    int16_t getFreeDiveSurfTime(int16_t i) const;  // seconds

    // apf: depths in tenths of a metre from index 0. Replaces any stored profile.
    void addProfileFree(const std::vector<int32_t>& apf);
    // "*", four digits a point (tenths of a metre), "*"; empty without a profile.
    QString getProfileFreeDB() const;
    // The inverse of getProfileFreeDB. The empty text removes the profile; any
    // other text not of that form is a type mismatch (13) and changes nothing.
    void setProfileFreeDB(const QString& s);
    bool hasProfileFree() const { return m_hasProfile; }
    // The stored profile in metres, position 0 first.
    const std::vector<float>& profileFree() const { return m_profile; }

    float alDepthValue() const { return m_alDepthValue; }
    void setAlDepthValue(float v) { m_alDepthValue = v; }
    int16_t alDepthAlarm() const { return m_alDepthAlarm; }
    void setAlDepthAlarm(int16_t v) { m_alDepthAlarm = v; }
    int16_t diveTimeAlarmValue() const { return m_diveTimeAlarmValue; }
    void setDiveTimeAlarmValue(int16_t v) { m_diveTimeAlarmValue = v; }
    int16_t diveTimeAlarm() const { return m_diveTimeAlarm; }
    void setDiveTimeAlarm(int16_t v) { m_diveTimeAlarm = v; }
    int16_t surfTimeAlarmValue() const { return m_surfTimeAlarmValue; }
    void setSurfTimeAlarmValue(int16_t v) { m_surfTimeAlarmValue = v; }
    int16_t surfTimeAlarm() const { return m_surfTimeAlarm; }
    void setSurfTimeAlarm(int16_t v) { m_surfTimeAlarm = v; }
    float maxDepthAlarmValue() const { return m_maxDepthAlarmValue; }
    void setMaxDepthAlarmValue(float v) { m_maxDepthAlarmValue = v; }
    int16_t maxDepthAlarm() const { return m_maxDepthAlarm; }
    void setMaxDepthAlarm(int16_t v) { m_maxDepthAlarm = v; }
    int16_t sessionTime() const { return m_sessionTime; }
    void setSessionTime(int16_t v) { m_sessionTime = v; }

private:
    size_t index(int16_t i, const char* member) const;

    std::vector<float> m_maxDepth;    // tenths of a metre, as given
    std::vector<int16_t> m_diveTime;  // seconds
    std::vector<int16_t> m_surfTime;  // seconds
    std::vector<float> m_profile;     // metres
    bool m_hasProfile = false;

    float m_alDepthValue = 0;
    int16_t m_alDepthAlarm = 0;
    int16_t m_diveTimeAlarmValue = 0;
    int16_t m_diveTimeAlarm = 0;
    int16_t m_surfTimeAlarmValue = 0;
    int16_t m_surfTimeAlarm = 0;
    float m_maxDepthAlarmValue = 0;
    int16_t m_maxDepthAlarm = 0;
    int16_t m_sessionTime = 0;
};
