/*
 * Runs the steps before the statistics are shown: settle the mode, read the dives of that scope
 * into a tally and report the outcome. The mode comes first because it fixes the scope of the
 * query, and a cancelled mode returns before the database is opened.
 */
#include "stats/StatisticsLoad.h"

#include "model/Settings.h"
#include "platform/MessageService.h"
#include "stats/StatisticsMode.h"
#include "stats/StatisticsQuery.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

StatisticsLoad loadStatistics(const std::function<int16_t()>& askMode, bool reportEmpty) {
    const Settings& settings = Settings::instance();
    StatisticsLoad load;
    const statsmode::Decision decision =
        statsmode::decide(settings.currentStatisticsMode(), settings.currentLogbookID());
    load.statsMode = decision.ask ? askMode() : decision.mode;
    // The outcome is still Cancelled from its initialiser.
    if (load.statsMode == statsmode::CANCELLED) return load;

    const StatisticsScope scope{statsmode::coversAllLogbooks(load.statsMode), settings.currentLogbookID(),
                                settings.currentDiveComputer()};
    const StatisticsTally::Model model{settings.isCurrentDiveComputerAir(), settings.getBottomTimeCode()};
    Database db = Workspace::defaultWorkspace().openDatabase(settings.databaseName());
    StatisticsTally tally = computeStatistics(db, scope, model);
    db.close();
    // The dive count includes dives with damaged values, so Empty means the query gave no rows.
    if (tally.diveCount() == 0) {
        load.outcome = StatisticsLoad::Outcome::Empty;
        if (reportEmpty) msgBox(getString(3021), MsgStyle::Information, getString(1004));
        return load;
    }
    load.outcome = StatisticsLoad::Outcome::Ready;
    load.tally = std::move(tally);
    return load;
}
