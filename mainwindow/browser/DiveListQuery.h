#pragma once
// Narrow reads of the dive-list query (Settings.currentFilter): the same rows,
// only the columns a reader needs, optionally one logbook's or one dive's. The
// query is "SELECT * FROM DIVE", its conditions and its order; a narrow read
// names its columns in place of "*", so SQLite can answer from an index and
// never reads the notes, the picture or the sample text it was not asked for.

#include <QString>

namespace diveListQuery {

// `columns` of the rows of `recordSource` that also meet `condition` (empty:
// every row), in the record source's order when `ordered` (otherwise in
// whatever order SQLite reads them). `index` names an index of DIVE to read
// the rows by (empty: SQLite chooses). A record source of another form is read
// from outside, as a whole.
QString select(const QString& recordSource, const QString& columns, const QString& condition = QString(),
               bool ordered = true, const QString& index = QString());

}  // namespace diveListQuery
