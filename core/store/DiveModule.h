#pragma once
// Reading dives from the logbook database, and the two questions asked about a
// new logbook name. Each call opens the database at Settings::databaseName,
// reads, and closes it; nothing is kept between calls and nothing is written.
//
// Failures (no database, a query that fails, a value that does not convert, a
// sample field that is not a number, a DIVE_MODEL the Dive refuses) reach the
// caller as AppError; loadDive alone reports a missing or doubled dive itself.
// A Null in a numeric column reads as the column's default (0; -1 for ACTIVITY,
// WEATHER and WETSUIT), a column the query lacks as a Null. A loaded dive holds
// its decoded samples, not the sample text (Dive::SAMPLES stays empty).

#include "model/Dive.h"

#include <QString>
#include <cstdint>
#include <vector>

// The dive with that DIVE_ID, with its notes when `withInfo`; null (after a
// message box) when no row or more than one matches.
DivePtr loadDive(int32_t diveID, bool withInfo);
// The dives of one logbook, newest first; `filter` is a dive-list query whose
// conditions narrow them (empty: all dives of the logbook).
DiveCollection loadDives(int32_t logbookID, bool withInfo, const QString& filter);
// A row that loadReadableDives passed over: its DIVE_ID and DATETIME as
// stored, and why it could not be read.
struct UnreadableDive {
    QString diveID;
    QString dateTime;
    int32_t errorNumber = 0;
    QString description;
};
// loadDives, passing over each row whose values do not make a Dive (a damaged
// row) and naming it in `unreadable`, in row order; a failure of the query
// itself still reaches the caller.
DiveCollection loadReadableDives(int32_t logbookID, bool withInfo, const QString& filter,
                                 std::vector<UnreadableDive>& unreadable);
// The query loadDives runs.
QString loadDivesQuery(int32_t logbookID, const QString& filter);
// The dives of the dive's logbook and model in the 24 hours before it (bounds
// cut to the minute, both excluded), newest first.
DiveCollection loadDivesBefore(const Dive& dive, bool withInfo);
// The newest of loadDivesBefore, or null when there is none.
DivePtr getPreviousDive(const Dive& dive, bool withInfo);
// One Dive per row of `sql`, in row order. The query must give the columns of
// DIVE, DIVE_MODEL of FILE and, in a join, both FILE_ID columns.
DiveCollection loadDivesBySql(const QString& sql, bool withInfo);
// True when a logbook of the configured model has that name, letters compared
// without regard to case. The name never becomes part of a statement.
bool logbookExists(const QString& name);
// True when the name holds one of % & ' *.
bool hasForbiddenChars(const QString& name);
