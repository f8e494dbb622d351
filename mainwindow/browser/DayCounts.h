#pragma once
// Dives per day ("yyyymmdd" -> count), newest day first: the order in which the
// dive-list query, sorted by date descending, meets the days. A day is held as
// its number yyyymmdd, so days compare as dates and a whole logbook's days are
// counted without a text per dive.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class DayCounts {
public:
    // The number yyyymmdd of a day key; -1 for anything but eight digits.
    static int dayNumber(QStringView dayKey);
    // The day number of a stored DATETIME ("yyyy-MM-dd hh:mm:ss"); -1 when it is not one.
    static int dayOfStored(QByteArrayView iso);
    static QString dayKey(int day);

    // Counts already newest first, each day once.
    static DayCounts fromNewestFirst(std::vector<std::pair<int, int16_t>> days);

    // One dive more on the day; a key that is not eight digits is not counted.
    void add(const QString& dayKey) { add(dayNumber(dayKey), 1); }
    void add(int day, int dives);
    // `dives` fewer on the day; a day left without dives is no longer held.
    void remove(int day, int dives = 1);
    // The counts of `other` added to these.
    void add(const DayCounts& other);
    // The counts of `other` taken from these.
    void remove(const DayCounts& other);

    int16_t count(const QString& dayKey) const { return count(dayNumber(dayKey)); }
    int16_t count(int day) const;
    bool contains(const QString& dayKey) const { return count(dayKey) > 0; }
    bool contains(int day) const { return count(day) > 0; }
    // The keys, newest day first.
    QStringList keys() const;
    int size() const { return static_cast<int>(m_days.size()); }
    bool isEmpty() const { return m_days.empty(); }
    void clear() { m_days.clear(); }
    // The nearest day with dives after (before) `day`.
    std::optional<int> dayAfter(int day) const;
    std::optional<int> dayBefore(int day) const;

    // The days with their counts, newest first.
    const std::vector<std::pair<int, int16_t>>& entries() const { return m_days; }
    bool operator==(const DayCounts& other) const { return m_days == other.m_days; }

private:
    // Days newest first with their counts; a count stops at the 16-bit limit.
    std::vector<std::pair<int, int16_t>> m_days;
    std::vector<std::pair<int, int16_t>>::iterator find(int day);
    std::vector<std::pair<int, int16_t>>::const_iterator find(int day) const;
};
