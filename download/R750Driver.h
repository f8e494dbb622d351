#pragma once
// The transfer library of the Tarsel family (codes 32 and 128), bound by name:
// libR750.so in the program folder, loaded at the first call of any of these.
// Every function raises the binding's run-time error (53, 48 or 453) when the
// library or the export is missing; the library itself never throws.

#include <QString>
#include <cstdint>

namespace R750Driver {
inline const QString FILE_NAME = QStringLiteral("libR750.so");

int32_t getVersion();
int32_t getDownloadStatus();
int32_t EsisteSeriale(int32_t port);
int32_t startDownload(int32_t port);
int32_t getProgress();
int32_t DimensioneProfili();
int32_t DimensioneFree();
// Each length is the number of cells the library may write into the array before it.
int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro,
                        int32_t* arrayFree, int32_t lenFree);
int32_t stopDownload();
// Declared by the contract; the download never calls them.
int32_t getSyncroStatus();
int32_t getTransmissionStatus();
}  // namespace R750Driver
