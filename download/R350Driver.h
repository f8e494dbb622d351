#pragma once
// The download driver of the Lorvek family (codes 8 and 16), bound by name:
// libR350.so in the program folder, loaded at the first call of any of these.
// Every function raises the binding's run-time error (53, 48 or 453) when the
// library or the export is missing.

#include <QString>
#include <cstdint>

namespace R350Driver {
inline const QString FILE_NAME = QStringLiteral("libR350.so");

int32_t getVersion();
// 1 while a download runs, -1 when the driver's serial port is already open.
int32_t getDownloadStatus();
int32_t startDownload(int32_t DCPort);
int32_t getProgress();
// Each length is the number of cells the driver may write into the array before it.
int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro);
}  // namespace R350Driver
