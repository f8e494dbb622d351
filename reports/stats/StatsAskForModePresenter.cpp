#include "stats/StatsAskForModePresenter.h"

#include "model/Settings.h"
#include "stats/StatisticsMode.h"

void StatsAskForModePresenter::allLogbooks(bool dontShow) { choose(statsmode::ALL_LOGBOOKS, dontShow); }

void StatsAskForModePresenter::currentLogbook(bool dontShow) { choose(statsmode::CURRENT_LOGBOOK, dontShow); }

void StatsAskForModePresenter::choose(int16_t mode, bool dontShow) {
    m_mode = mode;
    if (!dontShow) return;
    Settings& s = Settings::instance();
    s.setCurrentStatisticsMode(statsmode::settingAfterDontAsk(s.currentStatisticsMode()));
    s.save(Settings::SAVE_STATISTICS);
}
