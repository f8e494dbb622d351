#include "SafetyStop.h"

void SafetyStop::arm(float depth) {
    if (depth > ARMING_DEPTH) {
        m_armed = 1;
        m_count = SAMPLES_OWED;
    }
}

int16_t SafetyStop::countDown(float depth) {
    if (m_armed == 0 || !(depth > BAND_TOP && depth < BAND_BOTTOM)) return 0;
    --m_count;
    const auto minutes = static_cast<int16_t>(m_count / 3 + 1);
    if (m_count < 1) m_armed = 0;
    return minutes;
}
