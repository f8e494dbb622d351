/*
 * Starts from the write rules of the configured dive computer, then sets the points on which the
 * Kavo and Lorvek stores differ.
 */
#include "KavoRow.h"

#include "model/Settings.h"

namespace kavoRow {

diveRow::WriteRules rules(KavoFamily family, int32_t fileID) {
    diveRow::WriteRules r;
    r.fileID = fileID;
    r.family = diveRow::rulesFor(Settings::instance().currentDiveComputer());
    // Must follow the line above, which replaces the whole family member.
    r.family.tsr = diveRow::TsrColumn::Tsr;
    r.unsetTankPressureIsZero = family == KavoFamily::Lorvek;
    r.sampleLayout = family == KavoFamily::Lorvek ? sampleText::Layout::Air : sampleText::Layout::Ordinary;
    r.fieldRule = sampleText::FieldRule::overflowError(QStringLiteral("DownloadKavo.storeProfiles"));
    return r;
}

}  // namespace kavoRow
