#include "R750Driver.h"

#include "platform/DriverLibrary.h"

namespace R750Driver {
namespace {
using NoArg = int32_t (*)();
using PortArg = int32_t (*)(int32_t);
using Fetch = int32_t (*)(int32_t*, int32_t, int32_t*, int32_t, int32_t*, int32_t);

template <typename F>
F bound(const char* name) {
    return driverLibrary::function<F>(FILE_NAME, name);
}
}  // namespace

int32_t getVersion() { return bound<NoArg>("getVersion")(); }
int32_t getDownloadStatus() { return bound<NoArg>("getDownloadStatus")(); }
int32_t EsisteSeriale(int32_t port) { return bound<PortArg>("EsisteSeriale")(port); }
int32_t startDownload(int32_t port) { return bound<PortArg>("startDownload")(port); }
int32_t getProgress() { return bound<NoArg>("getProgress")(); }
int32_t DimensioneProfili() { return bound<NoArg>("DimensioneProfili")(); }
int32_t DimensioneFree() { return bound<NoArg>("DimensioneFree")(); }
int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro,
                        int32_t* arrayFree, int32_t lenFree) {
    return bound<Fetch>("downloadProfile")(arrayDatiStorici, lenStor, arrayProfiliOut, lenPro, arrayFree, lenFree);
}
int32_t stopDownload() { return bound<NoArg>("stopDownload")(); }
int32_t getSyncroStatus() { return bound<NoArg>("getSyncroStatus")(); }
int32_t getTransmissionStatus() { return bound<NoArg>("getTransmissionStatus")(); }
}  // namespace R750Driver
