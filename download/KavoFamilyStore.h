#pragma once
// storeProfiles of DownloadKavo and DownloadLORVEK: every record is converted
// into a Dive first, then each dive is written as a row of DIVE; refused rows
// (a dive the logbook already holds) are counted, and a summary is shown.

#include "KavoFamily.h"

#include <cstdint>
#include <vector>

class Database;
class DownloadHost;
class ProgressIndicator;

namespace kavoFamilyStore {

// Closes `db` whatever the outcome. False after the error box.
bool store(KavoFamily family, const std::vector<int32_t>& profiles, Database& db, int32_t newFileID,
           int16_t nDives, ProgressIndicator& progressDownload, DownloadHost& host);

}  // namespace kavoFamilyStore
