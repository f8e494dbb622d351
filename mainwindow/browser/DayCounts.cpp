/*
 * Keeps a vector of day and count pairs sorted by falling day number, and finds a day in it by
 * binary search. Text, either a day key or a stored date and time, is first turned into a number,
 * with -1 for text that does not parse, which add refuses. Adding, removing and looking up all
 * rely on the order and on each day standing once, so whatever changes the vector must keep both.
 */
#include "browser/DayCounts.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int kMaxCount = std::numeric_limits<int16_t>::max();

// Newest first: a greater day number stands earlier.
bool newerFirst(const std::pair<int, int16_t>& a, int day) { return a.first > day; }
}  // namespace

int DayCounts::dayNumber(QStringView dayKey) {
    if (dayKey.size() != 8) return -1;
    int n = 0;
    for (const QChar c : dayKey) {
        // Unsigned subtraction wraps for characters below '0', so the single test d > 9 rejects
        // those on both sides of the digits.
        const unsigned d = static_cast<unsigned>(c.unicode()) - u'0';
        if (d > 9) return -1;
        n = n * 10 + static_cast<int>(d);
    }
    return n;
}

int DayCounts::dayOfStored(QByteArrayView iso) {
    if (iso.size() != 19 || iso[4] != '-' || iso[7] != '-' || iso[10] != ' ' || iso[13] != ':' || iso[16] != ':')
        return -1;
    int n = 0;
    // These are the positions of the date digits, skipping the dashes: "2024-05-17 08:30:00" gives
    // 20240517, from which month 5 and day 17 are taken below.
    for (const int k : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(iso[k])) - '0';
        if (d > 9) return -1;
        n = n * 10 + static_cast<int>(d);
    }
    // The time must be digits too, as the tree's date text requires.
    for (const int k : {11, 12, 14, 15, 17, 18})
        if (static_cast<unsigned>(static_cast<unsigned char>(iso[k])) - '0' > 9) return -1;
    // A day of the calendar: a month 1 to 12, a day 1 to 31.
    const int month = n / 100 % 100, day = n % 100;
    if (month < 1 || month > 12 || day < 1 || day > 31) return -1;
    return n;
}

// Padding with zeros to eight places keeps the key readable by dayNumber, which refuses any other
// length.
QString DayCounts::dayKey(int day) { return QStringLiteral("%1").arg(day, 8, 10, QLatin1Char('0')); }

std::vector<std::pair<int, int16_t>>::iterator DayCounts::find(int day) {
    return std::lower_bound(m_days.begin(), m_days.end(), day, newerFirst);
}

std::vector<std::pair<int, int16_t>>::const_iterator DayCounts::find(int day) const {
    return std::lower_bound(m_days.begin(), m_days.end(), day, newerFirst);
}

void DayCounts::add(int day, int dives) {
    if (day < 0 || dives <= 0) return;
    // Days usually come newest first: the new one goes at the end.
    if (m_days.empty() || m_days.back().first > day) {
        // The limit is applied while the count is still an int; casting first could wrap a large
        // count to a negative one.
        m_days.emplace_back(day, static_cast<int16_t>(std::min(dives, kMaxCount)));
        return;
    }
    const auto it = find(day);
    if (it != m_days.end() && it->first == day) {
        // A count that cannot grow stays as it was.
        it->second = static_cast<int16_t>(std::min(it->second + dives, kMaxCount));
        return;
    }
    // The search returned the first entry older than the day, so inserting before it keeps the
    // order.
    m_days.insert(it, {day, static_cast<int16_t>(std::min(dives, kMaxCount))});
}

void DayCounts::remove(int day, int dives) {
    const auto it = find(day);
    if (it == m_days.end() || it->first != day) return;
    if (it->second > dives)
        it->second = static_cast<int16_t>(it->second - dives);
    else
        m_days.erase(it);
}

// The vector is taken as it is, neither sorted nor checked; the searches depend on the caller's
// order.
DayCounts DayCounts::fromNewestFirst(std::vector<std::pair<int, int16_t>> days) {
    DayCounts counts;
    counts.m_days = std::move(days);
    return counts;
}

void DayCounts::add(const DayCounts& other) {
    for (const auto& [day, dives] : other.m_days) add(day, dives);
}

void DayCounts::remove(const DayCounts& other) {
    for (const auto& [day, dives] : other.m_days) remove(day, dives);
}

int16_t DayCounts::count(int day) const {
    const auto it = find(day);
    return it != m_days.end() && it->first == day ? it->second : int16_t{0};
}

QStringList DayCounts::keys() const {
    QStringList out;
    out.reserve(static_cast<qsizetype>(m_days.size()));
    for (const auto& d : m_days) out << dayKey(d.first);
    return out;
}

std::optional<int> DayCounts::dayAfter(int day) const {
    // The days newer than `day` stand before it; the nearest is the last of them.
    const auto it = std::lower_bound(m_days.begin(), m_days.end(), day, newerFirst);
    // No entry is newer than the day. With 20240503 and 20240501 held, dayAfter(20240501) gives
    // 20240503 and dayAfter(20240503) gives nothing.
    if (it == m_days.begin()) return std::nullopt;
    return std::prev(it)->first;
}

std::optional<int> DayCounts::dayBefore(int day) const {
    const auto it = std::lower_bound(m_days.begin(), m_days.end(), day, newerFirst);
    auto at = it;
    // The day itself is stepped over when held; otherwise the search already stands on the nearest
    // older one.
    if (at != m_days.end() && at->first == day) ++at;
    if (at == m_days.end()) return std::nullopt;
    return at->first;
}
