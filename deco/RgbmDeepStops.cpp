#include "RgbmDeepStops.h"

#include "platform/Convert.h"

void RgbmDeepStops::diveStart(float recordedDeepStop1, float recordedDeepStop2) {
    m_recorded1 = convert::toInt16(recordedDeepStop1);
    m_recorded2 = convert::toInt16(recordedDeepStop2);
    // Counted from the whole metres held, not from the record's value: a stop
    // recorded between 0 and 0.5 m is held as 0 m and is no deep stop.
    m_recordedCount = 0;
    if (m_recorded1 > 0) m_recordedCount = 1;
    // Two whenever the second is set, whatever the first is.
    if (m_recorded2 > 0) m_recordedCount = 2;
}

void RgbmDeepStops::reset() {
    m_sum = 0;
    m_number = 0;
    m_mean = 0;
    m_savedK = 0;
    m_listCount = 0;
    m_inForce = 0;
    m_lastMean = 0;
}

void RgbmDeepStops::workOutList(int16_t k) {
    const int32_t ceiling = 3 * k;
    m_lastMean = m_mean;
    m_list[1] = convert::toInt16((static_cast<double>(m_mean) - ceiling) / 2.0);
    m_listCount = 1;
    // Halve toward the ceiling until a stop is no deeper than 12 m; the list
    // never grows past its closing entry, whatever depths a damaged record holds.
    while (m_list[static_cast<size_t>(m_listCount)] > MEAN_FLOOR && m_listCount < LIST_CAPACITY) {
        const double next = (static_cast<double>(m_list[static_cast<size_t>(m_listCount)]) - ceiling) / 2.0;
        ++m_listCount;
        m_list[static_cast<size_t>(m_listCount)] = convert::toInt16(next);
    }
    m_list[static_cast<size_t>(m_listCount)] = 0;
    --m_listCount;
    m_inForce = m_listCount;
}

int16_t RgbmDeepStops::sampleStep(float depth, int16_t k, bool plannerMode) {
    if (depth > MEAN_FLOOR) {
        m_sum = static_cast<float>(static_cast<double>(m_sum) + depth);
        ++m_number;
    }
    if (m_number > 0) m_mean = static_cast<float>(static_cast<double>(m_sum) / m_number);

    int16_t flag = 1;
    if (!plannerMode) {
        if (m_recordedCount >= 1 && near(m_recorded1, depth)) flag = 0;
        if (m_recordedCount >= 2 && near(m_recorded2, depth)) flag = 0;
    } else {
        if (m_mean > m_lastMean || k != m_savedK) workOutList(k);
        for (int16_t e = 1; e <= m_inForce; ++e)
            if (near(m_list[static_cast<size_t>(e)], depth)) flag = 0;
    }
    m_savedK = k;
    return flag;
}

int16_t RgbmDeepStops::getDeepStop1(bool plannerMode) const {
    if (plannerMode) return m_inForce >= 1 ? m_list[1] : int16_t{-1};
    return m_recordedCount != 0 ? m_recorded1 : int16_t{-1};
}

int16_t RgbmDeepStops::getDeepStop2(bool plannerMode) const {
    if (plannerMode) return m_inForce >= 2 ? m_list[2] : int16_t{-1};
    return m_recordedCount == 2 ? m_recorded2 : int16_t{-1};
}
