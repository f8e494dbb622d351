#pragma once
// Dives per day ("yyyymmdd" -> count), keys kept in the order they were first
// added: the order of the dive-list query, newest day first.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class DayCounts {
public:
    // `dayKey` is eight digits; anything else is not counted.
    void add(const QString& dayKey);
    int16_t count(const QString& dayKey) const;
    bool contains(const QString& dayKey) const { return count(dayKey) > 0; }
    const QStringList& keys() const { return m_keys; }
    int size() const { return static_cast<int>(m_keys.size()); }
    void clear() {
        m_keys.clear();
        m_counts.clear();
        m_position.clear();
    }

private:
    // Days are counted by their number: a whole tree of dives is added at every build.
    static int dayNumber(const QString& dayKey);

    QStringList m_keys;
    std::vector<int16_t> m_counts;  // by position in m_keys
    QHash<int, int> m_position;     // day number -> position
};
