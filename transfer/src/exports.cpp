// The sixteen exports and the one download state they share. Nothing is thrown
// across this boundary: every export catches what its body might raise.
#include "r750/R750.h"

#include "frames.h"
#include "log.h"
#include "protocol.h"
#include "ring.h"
#include "state.h"
#include "translate.h"
#include "transport.h"

// Default visibility and C linkage let dlsym find each export under its plain name, whatever
// visibility the rest of the library is built with.
#define R750_EXPORT extern "C" __attribute__((visibility("default")))

namespace r750 {
namespace {

// Built on first use, so onLoad can rely on it even while other statics of the library may not be
// initialised yet.
DownloadState& state() {
    static DownloadState s;
    return s;
}

constexpr int32_t VERSION = 108;

// Runs an export's body and turns an exception into the return value 0. Logging could throw as
// well, so it has its own try: an exception leaving this noexcept function would end the host
// process.
template <class F>
int32_t guarded(const char* name, F body) noexcept {
    try {
        return body();
    } catch (...) {
        try {
            LogError("[%s] unexpected failure\n", name);
        } catch (...) {
        }
        return 0;
    }
}

// Replaces the state with a default one and reopens the log, which empties R750.log. An attach
// through DllMain repeats what onLoad did at load time, so it discards a download in progress.
void attach() {
    state() = DownloadState{};
    logOpen();
}

// Runs when the library is loaded: the attach of the process.
__attribute__((constructor)) void onLoad() {
    try {
        attach();
    } catch (...) {
    }
}

// Runs when the library is unloaded: the port and the log file are released so a
// later load starts clean.
__attribute__((destructor)) void onUnload() {
    closePortQuietly(state().trsPort);
    logClose();
}

}  // namespace
}  // namespace r750

using namespace r750;

R750_EXPORT int32_t DllMain(void*, uint32_t reason, void*) {
    return guarded("DllMain", [&] {
        // Other reasons, detach included, change nothing; the releasing is done in onUnload.
        if (reason == R750_PROCESS_ATTACH) attach();
        return 1;
    });
}

R750_EXPORT int32_t StartBSL(int32_t port) {
    return guarded("StartBSL", [&] {
        LogDebug("[StartBSL] port %d\n", port);
        TrsPort record;
        TrsInit(record, port);
        const int result = callBootstrapLoader(record);
        TrsClose(record);
        return result;
    });
}

R750_EXPORT int32_t getVersion() { return VERSION; }

// Idle, finished and failed all read as 0. A host calls getProgress while this gives 1, then asks
// DimensioneProfili whether there is a result.
R750_EXPORT int32_t getDownloadStatus() { return state().downloadStatus == STATUS_DOWNLOADING ? 1 : 0; }

// Translates the image as it stands, without looking at the download status. The 0 returned is no
// cell count; the sizes come from DimensioneProfili and DimensioneFree.
R750_EXPORT int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut,
                                    int32_t lenPro, int32_t* arrayFree, int32_t lenFree) {
    return guarded("downloadProfile", [&] {
        CellSink stor(arrayDatiStorici, lenStor);
        CellSink pro(arrayProfiliOut, lenPro);
        CellSink free(arrayFree, lenFree);
        translateAll(state().eepromImage, state().iDCType, stor, pro, free);
        return 0;
    });
}

// Opens the port but receives nothing yet; getProgress does that. Model code, block address and
// image stay as they were, so EsisteSeriale has to come first: the zero model code it sets makes
// progressStep look for the start of the stream.
R750_EXPORT int32_t startDownload(int32_t port) {
    return guarded("startDownload", [&] {
        DownloadState& s = state();
        LogDebug("[startDownload] port %d\n", port);
        if (s.trsPort.handle != INVALID_HANDLE) TrsClose(s.trsPort);
        if (TrsInit(s.trsPort, port) == 1) {
            s.downloadStatus = STATUS_DOWNLOADING;
            return 1;
        }
        s.downloadStatus = STATUS_ERROR;
        return 0;
    });
}

R750_EXPORT int32_t getProgress() {
    return guarded("getProgress", [&] { return static_cast<int32_t>(progressStep(state())); });
}

R750_EXPORT int32_t DataDim(int32_t, int32_t, int32_t) { return 0; }

// Tries the port with a record of its own and closes it again. The model code and image are reset
// only if it opened; a failed try keeps the earlier data.
R750_EXPORT int32_t EsisteSeriale(int32_t port) {
    return guarded("EsisteSeriale", [&] {
        LogDebug("[EsisteSeriale] port %d\n", port);
        TrsPort record;
        if (TrsInit(record, port) != 1) return 0;
        TrsClose(record);
        DownloadState& s = state();
        s.iDCType = 0;
        s.eepromImage.fill(0x55);
        return 1;
    });
}

// Gives 0 until getProgress has marked the download finished, and again after stopDownload, so ask
// for the size before stopping.
R750_EXPORT int32_t DimensioneProfili() {
    return guarded("DimensioneProfili", [&] {
        const DownloadState& s = state();
        if (s.downloadStatus != STATUS_FINISHED) return 0;
        return profileCells(s.eepromImage, s.iDCType);
    });
}

R750_EXPORT int32_t DimensioneFree() {
    return guarded("DimensioneFree", [&] { return freeCells(state().eepromImage, state().iDCType); });
}

// Model code and image are kept, so downloadProfile can still translate them once the port is
// closed.
R750_EXPORT int32_t stopDownload() {
    return guarded("stopDownload", [&] {
        DownloadState& s = state();
        TrsClose(s.trsPort);
        s.blockAddress = 0;
        s.downloadStatus = STATUS_IDLE;
        return 0;
    });
}

R750_EXPORT int32_t getTransmissionStatus() { return 0; }

R750_EXPORT int32_t getSyncroStatus() { return 0; }

// Reads 32 bytes into local memory, apart from the shared download state. When the read fails the
// result is 0 and the outputs keep their values; null outputs are skipped.
R750_EXPORT int32_t getDCType(int32_t port, int32_t* p10, int32_t* p11, int32_t* p12, int32_t* p13, int32_t* p14) {
    return guarded("getDCType", [&] {
        LogDebug("[getDCType] port %d\n", port);
        TrsPort record;
        TrsInit(record, port);
        uint8_t memory[32] = {};
        int32_t result = 0;
        if (BurstRead(record, memory, sizeof memory) == 1) {
            int32_t* out[5] = {p10, p11, p12, p13, p14};
            for (int i = 0; i < 5; ++i)
                if (out[i]) *out[i] = memory[10 + i];
            result = memory[1];
        }
        TrsClose(record);
        return result;
    });
}

R750_EXPORT int32_t getVersionEx(int32_t* a, int32_t* b, int32_t* c, int32_t* d) {
    const int32_t values[4] = {0, 2, VERSION, 1};
    int32_t* out[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        if (out[i]) *out[i] = values[i];
    return 0;
}
