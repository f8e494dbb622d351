#pragma once
// The five exports of the Kavo and R350 drivers (libKavo.so, libR350.so).
// Arrays are the host's: the driver writes no more than the lengths passed.

#include <cstdint>

// The libraries are built with hidden visibility; these five alone are shown.
#define VUMO_DRIVER_EXPORT __attribute__((visibility("default")))

extern "C" {
VUMO_DRIVER_EXPORT int32_t getVersion();
VUMO_DRIVER_EXPORT int32_t getDownloadStatus();
VUMO_DRIVER_EXPORT int32_t startDownload(int32_t DCPort);
VUMO_DRIVER_EXPORT int32_t getProgress();
VUMO_DRIVER_EXPORT int32_t downloadProfile(uint32_t* arrayDatiStorici, int32_t lenStor, uint32_t* arrayProfiliOut,
                                           int32_t lenPro);
}
