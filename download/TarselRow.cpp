/*
 * Fills in write rules that depend on the file ID alone; the configured dive computer is not
 * consulted.
 */
#include "TarselRow.h"

namespace tarselRow {

diveRow::WriteRules rules(int32_t fileID) {
    diveRow::WriteRules r;
    r.fileID = fileID;
    r.family = {diveRow::StartTissues::TenTimes100, true, diveRow::TsrColumn::PersonalFactor};
    r.freeSessions = true;
    r.fieldRule = sampleText::FieldRule::overflowError(QStringLiteral("DownloadTARSEL.storeProfiles"));
    return r;
}

}  // namespace tarselRow
