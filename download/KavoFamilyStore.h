#pragma once
// storeProfiles of DownloadKavo and DownloadLORVEK: the shared row store
// (DiveRowStore) with the Kavo-family reader, row filler and error box.

#include "KavoFamily.h"
#include "StoreSummary.h"

#include <cstdint>
#include <vector>

class Database;
class DownloadHost;
class ProgressIndicator;

namespace kavoFamilyStore {

// Closes `db` whatever the outcome. True with `summary` filled; false after the error box.
bool store(KavoFamily family, const std::vector<int32_t>& profiles, Database& db, int32_t newFileID, int16_t nDives,
           ProgressIndicator& progressDownload, DownloadHost& host, StoreSummary& summary);

}  // namespace kavoFamilyStore
