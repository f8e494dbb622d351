#include "browser/DayCounts.h"

#include <limits>

void DayCounts::add(const QString& dayKey) {
    auto it = m_counts.find(dayKey);
    if (it == m_counts.end()) {
        m_keys << dayKey;
        m_counts.insert(dayKey, 1);
        return;
    }
    // A count that cannot grow stays as it was.
    if (it.value() < std::numeric_limits<int16_t>::max()) ++it.value();
}
