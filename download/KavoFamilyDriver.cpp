/*
 * Forwards each call to the export of that name in the library FILE_NAME names, so KavoDriver and
 * R350Driver share this code. The function is requested again at every call, and no pointer is
 * kept here.
 */
#include "KavoFamilyDriver.h"

#include "DriverExports.h"
#include "platform/DriverLibrary.h"

// Each export is bound by the type the drivers define it with.
int32_t KavoFamilyDriver::getVersion() const {
    return driverLibrary::function<driverExports::GetVersion*>(FILE_NAME, "getVersion")();
}
int32_t KavoFamilyDriver::getDownloadStatus() const {
    return driverLibrary::function<driverExports::GetDownloadStatus*>(FILE_NAME, "getDownloadStatus")();
}
int32_t KavoFamilyDriver::startDownload(int32_t DCPort) const {
    return driverLibrary::function<driverExports::StartDownload*>(FILE_NAME, "startDownload")(DCPort);
}
int32_t KavoFamilyDriver::getProgress() const {
    return driverLibrary::function<driverExports::GetProgress*>(FILE_NAME, "getProgress")();
}
int32_t KavoFamilyDriver::downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut,
                                          int32_t lenPro) const {
    // The lengths pass through unchecked, so the arrays must hold at least that many cells.
    return driverLibrary::function<driverExports::DownloadProfile*>(FILE_NAME, "downloadProfile")(
        arrayDatiStorici, lenStor, arrayProfiliOut, lenPro);
}
