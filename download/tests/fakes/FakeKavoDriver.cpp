// A stand-in for the Kavo and R350 drivers, built as libKavo.so and libR350.so
// for the download tests. It serves the arrays a test prepares and can put the
// driver into states a simulated device cannot easily produce (an old version,
// busy, a refused start, any result code). Besides the five exports of the
// driver contract it exports fake_* controls.
#include "DriverExports.h"
#include "FakeDriverCommon.h"

namespace {
struct State : FakeDriverState {
    State() { version = 210; }
    int32_t lengths[2] = {0, 0};
    std::vector<int32_t> history;
    std::vector<int32_t> profiles;
};
State s;
}  // namespace

FakeDriverState& fakeState() { return s; }

EXPORT void fake_reset() { s = State{}; }
EXPORT void fake_setArrays(const int32_t* history, int32_t nHistory, const int32_t* profiles, int32_t nProfiles) {
    s.history.assign(history, history + nHistory);
    s.profiles.assign(profiles, profiles + nProfiles);
}
EXPORT int32_t fake_length(int32_t which) { return s.lengths[which]; }

EXPORT int32_t getDownloadStatus() {
    called("getDownloadStatus");
    if (!s.running) return s.statusBeforeStart;
    if (s.progressCalls < s.polls) return 1;
    s.running = false;
    return 2;
}
EXPORT int32_t startDownload(int32_t port) {
    called("startDownload");
    s.lastPort = port;
    s.running = s.start == 1;
    s.statusBeforeStart = 0;
    return s.start;
}
EXPORT int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro) {
    called("downloadProfile");
    s.lengths[0] = lenStor;
    s.lengths[1] = lenPro;
    copyInto(arrayDatiStorici, lenStor, s.history);
    copyInto(arrayProfiliOut, lenPro, s.profiles);
    return s.result;
}
