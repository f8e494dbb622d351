#include "SafetyStop.h"

#include "model/SampleClock.h"

void SafetyStop::arm(float depth) {
    if (depth > ARMING_DEPTH) {
        m_armed = 1;
        m_count = SAMPLES_OWED;
    }
}

int16_t SafetyStop::countDown(float depth) {
    if (m_armed == 0 || !(depth > BAND_TOP && depth < BAND_BOTTOM)) return 0;
    --m_count;
    // The minutes the samples still owed span, the one begun counted whole.
    const auto minutes = static_cast<int16_t>(sampleClock::minutesOf(m_count) + 1);
    if (m_count < 1) m_armed = 0;
    return minutes;
}
