#include "KavoFakeDriver.h"

#include "platform/DriverLibrary.h"

namespace fakeKavoDriver {
namespace {
template <typename F>
F fn(const QString& file, const char* name) {
    return driverLibrary::function<F>(file, name);
}
using SetInt = void (*)(int32_t);
}  // namespace

void reset(const QString& file) { fn<void (*)()>(file, "fake_reset")(); }
void setVersion(const QString& file, int32_t v) { fn<SetInt>(file, "fake_setVersion")(v); }
void setBusy(const QString& file, int32_t v) { fn<SetInt>(file, "fake_setBusy")(v); }
void setStart(const QString& file, int32_t v) { fn<SetInt>(file, "fake_setStart")(v); }
void setPolls(const QString& file, int32_t v) { fn<SetInt>(file, "fake_setPolls")(v); }
void setResult(const QString& file, int32_t v) { fn<SetInt>(file, "fake_setResult")(v); }
void setArrays(const QString& file, const std::vector<int32_t>& history, const std::vector<int32_t>& profiles) {
    fn<void (*)(const int32_t*, int32_t, const int32_t*, int32_t)>(file, "fake_setArrays")(
        history.data(), static_cast<int32_t>(history.size()), profiles.data(), static_cast<int32_t>(profiles.size()));
}
int32_t lastPort(const QString& file) { return fn<int32_t (*)()>(file, "fake_lastPort")(); }
int32_t length(const QString& file, int32_t which) { return fn<int32_t (*)(int32_t)>(file, "fake_length")(which); }
QString order(const QString& file) { return QString::fromLatin1(fn<const char* (*)()>(file, "fake_order")()); }
}  // namespace fakeKavoDriver

namespace kavoCells {
Record record(int sampleCount, int cellsPerSample, int32_t seed) {
    Record r;
    auto& h = r.header;
    h[0] = 9;
    h[1] = 7;
    h[2] = 14;
    h[3] = 10;
    h[4] = 30 + seed % 30;
    h[5] = 3 * sampleCount;
    h[6] = 185;
    h[7] = 18;
    h[28] = 21;
    h[29] = 14;
    h[51] = sampleCount;
    for (int i = 0; i < sampleCount; ++i) {
        std::vector<int32_t> s{10 * i + 5, i % 4, 0, 0};
        if (cellsPerSample == 5) s.push_back(100 + i);
        r.samples.push_back(s);
    }
    return r;
}
void append(std::vector<int32_t>& out, const Record& r) {
    out.insert(out.end(), r.header.begin(), r.header.end());
    for (const auto& s : r.samples) out.insert(out.end(), s.begin(), s.end());
}
}  // namespace kavoCells
