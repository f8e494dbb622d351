#pragma once
// Dives per day ("yyyymmdd" -> count), keys kept in the order they were first
// added: the order of the dive-list query, newest day first.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

class DayCounts {
public:
    void add(const QString& dayKey);
    int16_t count(const QString& dayKey) const { return m_counts.value(dayKey, 0); }
    bool contains(const QString& dayKey) const { return m_counts.contains(dayKey); }
    const QStringList& keys() const { return m_keys; }
    int size() const { return static_cast<int>(m_keys.size()); }
    void clear() {
        m_keys.clear();
        m_counts.clear();
    }

private:
    QStringList m_keys;
    QHash<QString, int16_t> m_counts;
};
