#include "DownloadTARSEL.h"

bool DownloadTARSEL::storeProfiles(Database&, int32_t, int16_t&, ProgressIndicator&) { return false; }
