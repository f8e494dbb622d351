/*
 * Logs calls and answers the shared exports from the one state that fakeState() returns. The polls
 * counted in getProgress are what each fake's getDownloadStatus compares with `polls` to decide
 * whether the download is still running.
 */
#include "FakeDriverCommon.h"

#include <algorithm>

void called(const char* name) {
    FakeDriverState& s = fakeState();
    ++s.calls[name];
    if (!s.order.empty()) s.order += ' ';
    s.order += name;
}

void copyInto(int32_t* dst, int32_t len, const std::vector<int32_t>& src) {
    // Stops at the shorter of the two; cells of dst beyond src keep what the caller put there.
    for (int32_t i = 0; i < len && static_cast<size_t>(i) < src.size(); ++i) dst[i] = src[static_cast<size_t>(i)];
}

EXPORT void fake_setVersion(int32_t v) { fakeState().version = v; }
EXPORT void fake_setBusy(int32_t v) { fakeState().statusBeforeStart = v; }
EXPORT void fake_setStart(int32_t v) { fakeState().start = v; }
EXPORT void fake_setPolls(int32_t v) { fakeState().polls = v; }
EXPORT void fake_setResult(int32_t v) { fakeState().result = v; }
// A name that was never called is added to the map with 0, so the answer is 0.
EXPORT int32_t fake_calls(const char* name) { return fakeState().calls[name]; }
EXPORT int32_t fake_lastPort() { return fakeState().lastPort; }
// The pointer is good only until the next logged call or reset changes the string.
EXPORT const char* fake_order() { return fakeState().order.c_str(); }

EXPORT int32_t getVersion() {
    called("getVersion");
    return fakeState().version;
}
EXPORT int32_t getProgress() {
    called("getProgress");
    FakeDriverState& s = fakeState();
    ++s.progressCalls;
    // With 3 polls the answers are 33, 66 and 100, and further calls stay at 100.
    return s.polls > 0 ? std::min(100, s.progressCalls * 100 / s.polls) : 100;
}
