// A stand-in for the transfer library R750, built as libR750.so for the download
// tests. It serves arrays a test prepares and can put the library into any state
// a real device could (busy, no port, a failed start, a long poll, no data, any
// result code), which a simulated device on a serial line cannot all produce.
// Besides the exports of the driver contract it exports fake_* controls.
#include "FakeDriverCommon.h"

namespace {
struct State : FakeDriverState {
    State() { version = 108; }
    int32_t esiste = 1;
    int32_t sizeProfiles = -1;  // -1: the size of the prepared array
    int32_t sizeFree = -1;
    int32_t lengths[3] = {0, 0, 0};
    std::vector<int32_t> history = std::vector<int32_t>(13, 0);
    std::vector<int32_t> profiles;
    std::vector<int32_t> freeSamples;
};
State s;
}  // namespace

FakeDriverState& fakeState() { return s; }

EXPORT void fake_reset() { s = State{}; }
EXPORT void fake_setEsisteSeriale(int32_t v) { s.esiste = v; }
EXPORT void fake_setSizes(int32_t profiles, int32_t freeCells) {
    s.sizeProfiles = profiles;
    s.sizeFree = freeCells;
}
EXPORT void fake_setArrays(const int32_t* history, const int32_t* profiles, int32_t nProfiles,
                           const int32_t* freeSamples, int32_t nFree) {
    s.history.assign(history, history + 13);
    s.profiles.assign(profiles, profiles + nProfiles);
    s.freeSamples.assign(freeSamples, freeSamples + nFree);
}
EXPORT int32_t fake_length(int32_t which) { return s.lengths[which]; }

EXPORT int32_t getDownloadStatus() {
    called("getDownloadStatus");
    if (!s.running) return s.statusBeforeStart;
    return s.progressCalls < s.polls ? 1 : 0;
}
EXPORT int32_t EsisteSeriale(int32_t port) {
    called("EsisteSeriale");
    s.lastPort = port;
    return s.esiste;
}
EXPORT int32_t startDownload(int32_t port) {
    called("startDownload");
    s.lastPort = port;
    s.running = s.start == 1;
    return s.start;
}
EXPORT int32_t DimensioneProfili() {
    called("DimensioneProfili");
    return s.sizeProfiles >= 0 ? s.sizeProfiles : static_cast<int32_t>(s.profiles.size());
}
EXPORT int32_t DimensioneFree() {
    called("DimensioneFree");
    return s.sizeFree >= 0 ? s.sizeFree : static_cast<int32_t>(s.freeSamples.size());
}
EXPORT int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro,
                               int32_t* arrayFree, int32_t lenFree) {
    called("downloadProfile");
    s.lengths[0] = lenStor;
    s.lengths[1] = lenPro;
    s.lengths[2] = lenFree;
    copyInto(arrayDatiStorici, lenStor, s.history);
    copyInto(arrayProfiliOut, lenPro, s.profiles);
    copyInto(arrayFree, lenFree, s.freeSamples);
    return s.result;
}
EXPORT int32_t stopDownload() {
    called("stopDownload");
    s.running = false;
    s.progressCalls = 0;
    return 0;
}
EXPORT int32_t getSyncroStatus() { return 0; }
EXPORT int32_t getTransmissionStatus() { return 0; }
