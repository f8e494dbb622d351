/*
 * Builds one SELECT over the dive and file tables and feeds each row into a tally as a
 * StatisticsRow. The number helpers decide what a Null or unreadable column becomes, and the
 * tally's range checks then decide whether it counts.
 */
#include "stats/StatisticsQuery.h"

#include "store/Database.h"
#include "store/DiveColumns.h"

#include <limits>
#include <optional>

namespace {

// The columns of DIVE the tally reads, in the order of Column.
const QLatin1String COLUMNS[] = {
    diveColumn::DIVE_TIME,
    diveColumn::MAX_DEPTH,
    diveColumn::MIN_TEMP,
    diveColumn::SAMPLE,
    diveColumn::TANK_USE,
    diveColumn::DIVE_MODE,
    diveColumn::DECO_FLAG,
    diveColumn::WEATHER,
    diveColumn::WETSUIT,
    diveColumn::ACTIVITY,
    diveColumn::VIOLATION_STOP_FLAG,
    diveColumn::ASCENT_FLAG,
    diveColumn::MAX_CNS,
    diveColumn::MIX_NITROX,
    diveColumn::PPO2,
};
// Each value is the position of its column in the SELECT, so this list and COLUMNS must change
// together; one out of step would read another column's data.
enum Column {
    DIVE_TIME,
    MAX_DEPTH,
    MIN_TEMP,
    SAMPLE,
    TANK_USE,
    DIVE_MODE,
    DECO_FLAG,
    WEATHER,
    WETSUIT,
    ACTIVITY,
    VIOLATION_STOP_FLAG,
    ASCENT_FLAG,
    MAX_CNS,
    MIX_NITROX,
    PPO2,
};

// Letters in a number column of a damaged row read as `ifDamaged`.
double number(const Recordset& rs, int column, double ifNull, double ifDamaged) {
    try {
        return rs.numberOrNull(column).value_or(ifNull);
    } catch (...) {
        // An exception from numberOrNull ends here, so the row's other columns are still read.
        return ifDamaged;
    }
}

// A choice or flag with letters counts as if it were missing.
double number(const Recordset& rs, int column, double ifNull) { return number(rs, column, ifNull, ifNull); }

// A dive time, depth or temperature with letters is damaged: not counted.
double measured(const Recordset& rs, int column) {
    // A Null becomes 0, which lies within the ranges and counts; not a number fails the tally's
    // range tests.
    return number(rs, column, 0, std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

StatisticsTally computeStatistics(const Database& db, const StatisticsScope& scope, StatisticsTally::Model model) {
    QString sql = QStringLiteral("SELECT ");
    for (size_t i = 0; i < std::size(COLUMNS); ++i) {
        if (i > 0) sql += QStringLiteral(", ");
        sql += diveColumn::TABLE + QLatin1Char('.') + COLUMNS[i];
    }
    // Both scopes keep the dive computer condition, so a current logbook that belongs to another
    // dive computer gives no rows.
    sql += QStringLiteral(" FROM %1, %2 WHERE %2.%3 = %4 AND %2.%5 = ?")
               .arg(diveColumn::TABLE, fileColumn::TABLE, fileColumn::FILE_ID, diveColumn::QUALIFIED_FILE_ID,
                    fileColumn::DIVE_MODEL);
    QVariantList params{scope.diveComputer};
    if (!scope.allLogbooks) {
        sql += QStringLiteral(" AND %1 = ?").arg(diveColumn::QUALIFIED_FILE_ID);
        // Order matters: the values bind to the question marks by position.
        params << scope.logbookID;
    }

    StatisticsTally tally(model);
    Recordset rs = db.openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        StatisticsRow row;
        row.diveTime = measured(rs, DIVE_TIME);
        row.maxDepth = measured(rs, MAX_DEPTH);
        row.minTemp = measured(rs, MIN_TEMP);
        // The tally reads the sample text only when the model has air set, so other models leave
        // it empty.
        if (model.air) row.sample = rs.utf8(SAMPLE);
        row.tankUse = number(rs, TANK_USE, 0);
        row.diveMode = number(rs, DIVE_MODE, 0);
        row.decoFlag = number(rs, DECO_FLAG, 0);
        // A missing choice must not become 0, which would count in the table's first row.
        row.weather = number(rs, WEATHER, diveColumn::NONE_CHOSEN);
        row.wetsuit = number(rs, WETSUIT, diveColumn::NONE_CHOSEN);
        row.activity = number(rs, ACTIVITY, diveColumn::NONE_CHOSEN);
        row.violationStopFlag = number(rs, VIOLATION_STOP_FLAG, 0);
        row.ascentFlag = number(rs, ASCENT_FLAG, 0);
        row.maxCns = number(rs, MAX_CNS, 0);
        row.mixNitrox = number(rs, MIX_NITROX, 0);
        row.ppo2 = number(rs, PPO2, 0);
        tally.add(row);
    }
    return tally;
}
