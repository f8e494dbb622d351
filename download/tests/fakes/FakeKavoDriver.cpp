// A stand-in for the Kavo and R350 drivers, built as libKavo.so and libR350.so
// for the download tests. It serves the arrays a test prepares and can put the
// driver into states a simulated device cannot easily produce (an old version,
// busy, a refused start, any result code). Besides the five exports of the
// driver contract it exports fake_* controls.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
struct State {
    int32_t version = 210;
    int32_t statusBeforeStart = 0;
    int32_t start = 1;
    int32_t polls = 3;
    int32_t result = 0;
    bool running = false;
    int32_t progressCalls = 0;
    int32_t lastPort = 0;
    int32_t lengths[2] = {0, 0};
    std::vector<int32_t> history;
    std::vector<int32_t> profiles;
    std::map<std::string, int32_t> calls;
    std::string order;
};
State s;

void called(const char* name) {
    ++s.calls[name];
    if (!s.order.empty()) s.order += ' ';
    s.order += name;
}

void copyInto(int32_t* dst, int32_t len, const std::vector<int32_t>& src) {
    for (int32_t i = 0; i < len && static_cast<size_t>(i) < src.size(); ++i) dst[i] = src[static_cast<size_t>(i)];
}
}  // namespace

EXPORT void fake_reset() { s = State{}; }
EXPORT void fake_setVersion(int32_t v) { s.version = v; }
EXPORT void fake_setBusy(int32_t v) { s.statusBeforeStart = v; }
EXPORT void fake_setStart(int32_t v) { s.start = v; }
EXPORT void fake_setPolls(int32_t v) { s.polls = v; }
EXPORT void fake_setResult(int32_t v) { s.result = v; }
EXPORT void fake_setArrays(const int32_t* history, int32_t nHistory, const int32_t* profiles, int32_t nProfiles) {
    s.history.assign(history, history + nHistory);
    s.profiles.assign(profiles, profiles + nProfiles);
}
EXPORT int32_t fake_lastPort() { return s.lastPort; }
EXPORT int32_t fake_length(int32_t which) { return s.lengths[which]; }
EXPORT const char* fake_order() { return s.order.c_str(); }

EXPORT int32_t getVersion() {
    called("getVersion");
    return s.version;
}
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
EXPORT int32_t getProgress() {
    called("getProgress");
    ++s.progressCalls;
    return s.polls > 0 ? std::min(100, s.progressCalls * 100 / s.polls) : 100;
}
EXPORT int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro) {
    called("downloadProfile");
    s.lengths[0] = lenStor;
    s.lengths[1] = lenPro;
    copyInto(arrayDatiStorici, lenStor, s.history);
    copyInto(arrayProfiliOut, lenPro, s.profiles);
    return s.result;
}
