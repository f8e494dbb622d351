/*
 * Fills the statistics categories from one tally, each on its first click, and tracks the title
 * and page shown. computeAllStatistics goes through the same nodeClick, so categories already
 * filled are not computed again.
 */
#include "stats/StatisticsPresenter.h"

#include "platform/AppError.h"
#include "texts/Texts.h"

StatisticsPresenter::StatisticsPresenter(StatisticsTally tally) : m_tally(std::move(tally)) {
    const std::pair<const char*, int> tree[] = {{"A0", 1952}, {"A1", 1953}, {"A2", 1954}, {"A7", 1472},
                                                {"A3", 1955}, {"A4", 1956}, {"A5", 1957}, {"A6", 1463}};
    // The page is the digit in the key: A7 gives page 7 though it stands fourth in the tree.
    for (const auto& [key, text] : tree) m_categories.push_back({QLatin1String(key), text, key[1] - '0', false});
}

void StatisticsPresenter::nodeClick(const QString& key) {
    for (Category& c : m_categories) {
        if (c.key != key) continue;
        m_title = getString(c.textId) + QLatin1Char(' ');
        if (!c.computed) {
            compute(c.page);
            // Set only after compute returns, so a category whose compute throws is tried again at
            // the next click.
            c.computed = true;
        }
        m_shownPage = c.page;
        return;
    }
    // The root, or a key that is no category: nothing changes.
}

void StatisticsPresenter::computeAllStatistics() {
    for (const Category& c : m_categories) nodeClick(c.key);
}

void StatisticsPresenter::compute(int page) {
    if (page == 0)
        m_history = m_tally.history();
    else
        m_charts[static_cast<size_t>(page)].setData(m_tally.table(page));
}

BarChartModel& StatisticsPresenter::chart(int index) {
    if (index < 1 || index >= PAGE_COUNT) throw AppError::subscript(QStringLiteral("frmStats.chartStat"));
    return m_charts[static_cast<size_t>(index)];
}

const BarChartModel& StatisticsPresenter::chart(int index) const {
    return const_cast<StatisticsPresenter*>(this)->chart(index);
}
