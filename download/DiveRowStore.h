#pragma once
// The store that every download class ends with: the records become Dives
// first (so a damaged record leaves the logbook untouched), then each dive is
// written as a row of DIVE. A row refused for its start (a dive the logbook
// already holds) is counted; any other refusal (a read-only file, a full disk,
// a file in use) ends the store through its error box, since the dive is not
// in the logbook. The counts go to the caller, who shows them once the rows are
// committed. What differs by family is passed in: how the records are read,
// how a row is filled, and the text of the error box.

#include "CaughtError.h"
#include "StoreSummary.h"
#include "model/Dive.h"

#include <QString>
#include <cstdint>
#include <functional>

class Database;
class DownloadHost;
class ProgressIndicator;
class RowWriter;

namespace diveRowStore {

// Reads the downloaded records; `afterRecord` runs after each (the progress bar).
using ReadDives = std::function<DiveCollection(const std::function<void()>& afterRecord)>;
using FillRow = std::function<void(RowWriter& row, const Dive& dive)>;
// The error box's text for an error at step `line`.
using ErrorText = std::function<QString(int16_t line, const CaughtError& error)>;

// Closes `db` whatever the outcome. True with `summary` filled; false after the
// error box, or without a box when the program was asked to end during the
// store (platform/EndRequest.h), the rows of this call then being the caller's
// to roll back.
bool store(Database& db, int16_t nDives, ProgressIndicator& progressDownload, DownloadHost& host,
           const ReadDives& readDives, const FillRow& fillRow, const ErrorText& errorText, StoreSummary& summary);

}  // namespace diveRowStore
