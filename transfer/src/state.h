// The one download a process runs, shared by every export.
#pragma once

#include "image.h"
#include "transport.h"

#include <cstdint>

namespace r750 {

enum DownloadStatus : int32_t {
    STATUS_IDLE = 0,
    STATUS_DOWNLOADING = 1,
    STATUS_FINISHED = 2,
    STATUS_ERROR = 3,
};

struct DownloadState {
    int32_t downloadStatus = STATUS_IDLE;
    int32_t iDCType = 0;
    Image eepromImage{};
    uint32_t blockAddress = 0;
    uint32_t eepromSize = 0;
    TrsPort trsPort{};
};

}  // namespace r750
