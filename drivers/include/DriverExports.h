#pragma once
// The five exports of the Kavo and R350 drivers (libKavo.so, libR350.so): the
// drivers define them through these declarations and the program binds them
// by these types (download/KavoFamilyDriver), so the two cannot disagree.
// Every result is a 32-bit signed integer; arrays cross as the caller's arrays
// of 32-bit signed cells, and the driver writes no more cells than the length
// passed after each.

#include <cstdint>

namespace driverExports {
using GetVersion = int32_t();
using GetDownloadStatus = int32_t();
using StartDownload = int32_t(int32_t DCPort);
using GetProgress = int32_t();
using DownloadProfile = int32_t(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro);
}  // namespace driverExports

// The libraries are built with hidden visibility; these five alone are shown.
#define VUMO_DRIVER_EXPORT __attribute__((visibility("default")))

extern "C" {
VUMO_DRIVER_EXPORT driverExports::GetVersion getVersion;
VUMO_DRIVER_EXPORT driverExports::GetDownloadStatus getDownloadStatus;
VUMO_DRIVER_EXPORT driverExports::StartDownload startDownload;
VUMO_DRIVER_EXPORT driverExports::GetProgress getProgress;
VUMO_DRIVER_EXPORT driverExports::DownloadProfile downloadProfile;
}
