#pragma once
// What the statistics window shows, without the window: the category tree
// (root "statistics", then A0 history, A1 depth, A2 dive mode, A7 deco, A3
// weather, A4 suit, A5 activity, A6 errors), the title of the shown category,
// which page is shown, the history texts and the seven charts. A category is
// filled the first time it is shown and kept for the window's life.

#include "chart/BarChartModel.h"
#include "stats/HistoryValues.h"
#include "stats/StatisticsTally.h"

#include <QString>
#include <array>
#include <vector>

class StatisticsPresenter {
public:
    static constexpr const char* ROOT_KEY = "statistics";
    static constexpr int ROOT_TEXT = 1951;
    static constexpr int PAGE_COUNT = 8;

    struct Category {
        QString key;
        int textId = 0;
        int page = 0;  // the last character of the key
        bool computed = false;
    };

    explicit StatisticsPresenter(StatisticsTally tally);

    const std::vector<Category>& categories() const { return m_categories; }

    // A click on a category shows its page (filling it the first time); the root does nothing.
    void nodeClick(const QString& key);
    // Shows every category in tree order; the errors page is the one left shown.
    void computeAllStatistics();

    // The shown category's text followed by one blank; empty before the first click.
    const QString& title() const { return m_title; }
    int shownPage() const { return m_shownPage; }

    const HistoryValues& history() const { return m_history; }
    // Charts 1 to 7; an index outside that range raises the subscript error (9).
    BarChartModel& chart(int index);
    const BarChartModel& chart(int index) const;

private:
    void compute(int page);

    StatisticsTally m_tally;
    std::vector<Category> m_categories;
    QString m_title;
    int m_shownPage = -1;
    HistoryValues m_history;
    std::array<BarChartModel, PAGE_COUNT> m_charts;  // index 0 unused: page 0 has no chart
};
