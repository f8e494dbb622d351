#pragma once
// Statement texts of the program are written in the dialect of the logbook's
// original engine. This is the one place that turns them into SQLite's:
//   * date literals #mm/dd/yyyy hh:mm# (month first, optional seconds, optional
//     time) become the ISO text the DATETIME columns hold, 'yyyy-mm-dd hh:mm:ss';
//   * "ADD COLUMN name short" and "ADD COLUMN name bit" become a 16-bit whole
//     number column and a never-Null yes/no column defaulting to No.
// Nothing inside a quoted text or a [bracketed] name is touched, so a value
// that a user typed can never turn into statement syntax here.

#include <QDateTime>
#include <QString>

namespace jetSql {

QString translate(const QString& jetText);

// The literal that statement texts use for a date: #mm/dd/yyyy hh:mm#, month
// first, seconds dropped; "NULL" for a date that is not valid.
QString dateLiteral(const QDateTime& value);

// The ISO text a DATETIME column holds, and the reverse (an invalid QDateTime
// when the text is not a date). Dates come back in UTC: see zeroDateTime().
QString isoText(const QDateTime& value);
QDateTime fromIsoText(const QString& text);

}  // namespace jetSql
