#include "KavoFamilyDriver.h"

#include "platform/DriverLibrary.h"

namespace {
using NoArg = int32_t (*)();
using PortArg = int32_t (*)(int32_t);
using Fetch = int32_t (*)(int32_t*, int32_t, int32_t*, int32_t);
}  // namespace

int32_t KavoFamilyDriver::getVersion() const { return driverLibrary::function<NoArg>(FILE_NAME, "getVersion")(); }
int32_t KavoFamilyDriver::getDownloadStatus() const {
    return driverLibrary::function<NoArg>(FILE_NAME, "getDownloadStatus")();
}
int32_t KavoFamilyDriver::startDownload(int32_t DCPort) const {
    return driverLibrary::function<PortArg>(FILE_NAME, "startDownload")(DCPort);
}
int32_t KavoFamilyDriver::getProgress() const { return driverLibrary::function<NoArg>(FILE_NAME, "getProgress")(); }
int32_t KavoFamilyDriver::downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut,
                                          int32_t lenPro) const {
    return driverLibrary::function<Fetch>(FILE_NAME, "downloadProfile")(arrayDatiStorici, lenStor, arrayProfiliOut,
                                                                        lenPro);
}
