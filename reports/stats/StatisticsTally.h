#pragma once
// Every statistics category in one pass over the dives of the query: the
// history values and the seven count tables. The window is modal and its query
// does not change while it is open, so one pass at load gives what a pass per
// category would.
//
// Every value read has a range it can hold (statisticsRange below); a value
// outside it, or not a number, is a damaged row's and is not counted where it
// would be tallied; the dive still counts in the number of dives and in the
// other categories. A category code outside its table counts nowhere and
// disturbs no other row.
//
// Totals are kept in 64 bits and only values within their ranges are added:
// at most 32,767 minutes and 9,999 litres a minute a dive, so no number of
// dives a logbook can hold (SQLite counts rows in 64 bits) brings a total
// near its end.

#include "stats/CountTable.h"
#include "stats/HistoryValues.h"
#include "stats/StatisticsRow.h"

#include <cstdint>

// The categories by the index of their page and chart.
enum StatisticsChart : int {
    CHART_DEPTH = 1,
    CHART_DIVE_MODE = 2,
    CHART_WEATHER = 3,
    CHART_SUIT = 4,
    CHART_ACTIVITY = 5,
    CHART_ERRORS = 6,
    CHART_DECO = 7,
};

// The values a dive can hold, each [low, high]. Dive time: the column's 16
// bits, never negative. Depth: 0 to 1,000 m. Water: -10 to 60 degrees Celsius.
// Consumption, from the samples' four-digit tank field and TANK_USE alike:
// 0 to 9,999 litres a minute. CNS: 0 to 1,000 per cent. Oxygen: 0 to 100 per
// cent. PPO2 limit: 0 (none) to 10 bar. The two violation flags: the 16-bit
// column's values.
namespace statisticsRange {
struct Range {
    double low, high;
    // False for not a number too.
    bool holds(double v) const { return v >= low && v <= high; }
};
inline constexpr Range DIVE_TIME{0, 32767};
inline constexpr Range DEPTH{0, 1000};
inline constexpr Range WATER_TEMPERATURE{-10, 60};
inline constexpr Range CONSUMPTION{0, 9999};
inline constexpr Range CNS{0, 1000};
inline constexpr Range OXYGEN{0, 100};
inline constexpr Range PPO2_LIMIT{0, 10};
inline constexpr Range FLAG{-32768, 32767};
}  // namespace statisticsRange

class StatisticsTally {
public:
    struct Model {
        bool air = false;  // tank data in the samples (codes 8 and 16)
        int16_t bottomTimeCode = 2;
    };

    explicit StatisticsTally(Model model);

    void add(const StatisticsRow& row);

    int64_t diveCount() const { return m_dives; }
    // Texts in the current language and unit system.
    HistoryValues history() const;
    // chart: CHART_DEPTH .. CHART_DECO; any other index gives an empty table.
    CountTable table(int chart) const;

private:
    void addConsumption(const QByteArray& sample);

    Model m_model;
    int64_t m_dives = 0;
    int64_t m_totalMinutes = 0;
    int64_t m_maxDepth = 0;
    int64_t m_minTemp = 9999;
    int64_t m_minConsumption = 9999;
    int64_t m_maxConsumption = 0;
    int64_t m_tankUseSum = 0;
    int64_t m_tankUses = 0;  // the dives whose tank use counts
    CountTable m_tables[8];
};
