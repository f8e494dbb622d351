#include "browser/DayCounts.h"

#include <limits>

int DayCounts::dayNumber(const QString& dayKey) {
    if (dayKey.size() != 8) return -1;
    int n = 0;
    for (const QChar c : dayKey) {
        const unsigned d = static_cast<unsigned>(c.unicode()) - u'0';
        if (d > 9) return -1;
        n = n * 10 + static_cast<int>(d);
    }
    return n;
}

void DayCounts::add(const QString& dayKey) {
    const int day = dayNumber(dayKey);
    if (day < 0) return;
    const auto it = m_position.constFind(day);
    if (it == m_position.cend()) {
        m_position.insert(day, static_cast<int>(m_keys.size()));
        m_keys << dayKey;
        m_counts.push_back(1);
        return;
    }
    // A count that cannot grow stays as it was.
    int16_t& count = m_counts[static_cast<size_t>(it.value())];
    if (count < std::numeric_limits<int16_t>::max()) ++count;
}

int16_t DayCounts::count(const QString& dayKey) const {
    const auto it = m_position.constFind(dayNumber(dayKey));
    return it == m_position.cend() ? int16_t{0} : m_counts[static_cast<size_t>(it.value())];
}
