#include "R750Driver.h"

#include "platform/DriverLibrary.h"
#include "r750/R750.h"

// Each export is bound by the type the library declares it with, so the
// binding and the library cannot disagree. Naming the export in decltype
// references no symbol: the program still links without the library.
#define R750_BOUND(name) driverLibrary::function<decltype(&::name)>(R750Driver::FILE_NAME, #name)

namespace R750Driver {

int32_t getVersion() { return R750_BOUND(getVersion)(); }
int32_t getDownloadStatus() { return R750_BOUND(getDownloadStatus)(); }
int32_t EsisteSeriale(int32_t port) { return R750_BOUND(EsisteSeriale)(port); }
int32_t startDownload(int32_t port) { return R750_BOUND(startDownload)(port); }
int32_t getProgress() { return R750_BOUND(getProgress)(); }
int32_t DimensioneProfili() { return R750_BOUND(DimensioneProfili)(); }
int32_t DimensioneFree() { return R750_BOUND(DimensioneFree)(); }
int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro,
                        int32_t* arrayFree, int32_t lenFree) {
    return R750_BOUND(downloadProfile)(arrayDatiStorici, lenStor, arrayProfiliOut, lenPro, arrayFree, lenFree);
}
int32_t stopDownload() { return R750_BOUND(stopDownload)(); }
int32_t getSyncroStatus() { return R750_BOUND(getSyncroStatus)(); }
int32_t getTransmissionStatus() { return R750_BOUND(getTransmissionStatus)(); }
}  // namespace R750Driver
#undef R750_BOUND
