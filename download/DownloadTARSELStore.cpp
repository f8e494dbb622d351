/*
 * Turns the fetched cells into dive rows by handing diveRowStore::store three callbacks: one reads
 * the records, one writes a dive under the Tarsel rules for the new file, one words an error.
 */
#include "DiveRowStore.h"
#include "DownloadTARSEL.h"
#include "TarselRecordReader.h"
#include "TarselRow.h"
#include "platform/ErrorText.h"

bool DownloadTARSEL::storeProfiles(Database& db, int32_t newFileID, int16_t& nDives,
                                   ProgressIndicator& progressDownload) {
    const diveRow::WriteRules rules = tarselRow::rules(newFileID);
    return diveRowStore::store(
        db, nDives, progressDownload, m_host,
        [&](const std::function<void()>& afterRecord) {
            // The captures are references, so nDives is read when the callback runs, not when it
            // is made.
            return tarselRecords::readRecords(m_profiles, m_history, m_freeSamples, nDives, afterRecord);
        },
        [&](RowWriter& row, const Dive& dive) { diveRow::write(row, dive, rules); },
        [](int16_t line, const CaughtError& e) {
            return QStringLiteral("[TS.DM.SP]: line '") + QString::number(line) + QStringLiteral("' - ") +
                   errorText::errorNumber(e);
        },
        m_storeSummary);
}
