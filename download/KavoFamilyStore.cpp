/*
 * Runs the shared row store with Kavo-family callbacks: one reads the records into dives, one
 * writes a dive's row, one words the error. The write rules are built once, before the store
 * starts, so the rows of one store share a file ID and format.
 */
#include "KavoFamilyStore.h"

#include "DiveRowStore.h"
#include "KavoRecordReader.h"
#include "KavoRow.h"
#include "platform/ErrorText.h"

namespace kavoFamilyStore {

bool store(KavoFamily family, const std::vector<int32_t>& profiles, Database& db, int32_t newFileID, int16_t nDives,
           ProgressIndicator& progressDownload, DownloadHost& host, StoreSummary& summary) {
    const diveRow::WriteRules rules = kavoRow::rules(family, newFileID);
    // The callbacks borrow this function's locals by reference, so they must not be kept beyond
    // this call.
    return diveRowStore::store(
        db, nDives, progressDownload, host,
        [&](const std::function<void()>& afterRecord) {
            return kavoRecords::readRecords(family, profiles, nDives, afterRecord);
        },
        [&](RowWriter& row, const Dive& dive) { diveRow::write(row, dive, rules); },
        [family](int16_t line, const CaughtError& e) {
            // The Lorvek box names no step.
            return family == KavoFamily::Kavo ? QStringLiteral("[DM.SP]: line '") + QString::number(line) +
                                                    QStringLiteral("' - ") + errorText::errorNumber(e)
                                              : QStringLiteral("[DM.SP]:  ") + errorText::errorNumber(e);
        },
        summary);
}

}  // namespace kavoFamilyStore
