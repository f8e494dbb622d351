/*
 * Forwards calls to the driver's exports, looking each one up by name through bound and calling it
 * with the pointer type declared here.
 */
#include "R350Driver.h"

#include "platform/DriverLibrary.h"

namespace R350Driver {
namespace {
using NoArg = int32_t (*)();
using PortArg = int32_t (*)(int32_t);
using Fetch = int32_t (*)(int32_t*, int32_t, int32_t*, int32_t);

// F must match the export's real signature: the lookup has only a name, so the compiler cannot
// catch a mismatch.
template <typename F>
F bound(const char* name) {
    return driverLibrary::function<F>(FILE_NAME, name);
}
}  // namespace

int32_t getVersion() { return bound<NoArg>("getVersion")(); }
int32_t getDownloadStatus() { return bound<NoArg>("getDownloadStatus")(); }
int32_t startDownload(int32_t DCPort) { return bound<PortArg>("startDownload")(DCPort); }
int32_t getProgress() { return bound<NoArg>("getProgress")(); }
int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro) {
    return bound<Fetch>("downloadProfile")(arrayDatiStorici, lenStor, arrayProfiliOut, lenPro);
}
}  // namespace R350Driver
