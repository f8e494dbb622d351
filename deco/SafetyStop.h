#pragma once
// The safety-stop counter both tissue models run: after a sample deeper than
// 10 m without decompression obligation, nine 20-s samples between 3.5 m and
// 5 m (bounds excluded) are owed; the screens show the minutes left.

#include <cstdint>

class SafetyStop {
public:
    static constexpr float ARMING_DEPTH = 10.0f;
    static constexpr float BAND_TOP = 3.5f;
    static constexpr float BAND_BOTTOM = 5.0f;
    static constexpr int16_t SAMPLES_OWED = 9;

    // Each run starts disarmed with its count at 0.
    void reset() {
        m_armed = 0;
        m_count = 0;
    }
    // Right after the oxygen clock: every sample deeper than 10 m arms it again from 9.
    void arm(float depth);
    // A sample with a decompression obligation cancels the stop.
    void disarm() { m_armed = 0; }
    // A sample without obligation: the safety minutes it shows (0 when none is running).
    int16_t countDown(float depth);

    bool isArmed() const { return m_armed != 0; }
    int16_t count() const { return m_count; }

private:
    int16_t m_armed = 0;
    int16_t m_count = 0;
};
