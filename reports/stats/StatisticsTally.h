#pragma once
// Every statistics category in one pass over the dives of the query: the
// history values and the seven count tables. The window is modal and its query
// does not change while it is open, so one pass at load gives what a pass per
// category would.
//
// Totals are kept in 64 bits: a logbook passes 32,767 minutes long before it
// passes any sensible size. A category code outside its table counts nowhere
// and disturbs no other row. A dive time, depth or temperature that no dive
// can have (negative, deeper than 1,000 m, water outside -10..60 degrees
// Celsius, not a number) is a damaged row's and is not counted; the dive
// still counts in the number of dives and in the other categories.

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
    CountTable m_tables[8];
};
