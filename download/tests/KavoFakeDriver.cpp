/*
 * Builds sample dive records and hands cell arrays to a fake driver: record makes one, append
 * flattens it, and setArrays passes the finished arrays to the named library.
 */
#include "KavoFakeDriver.h"

#include "platform/DriverLibrary.h"

namespace fakeKavoDriver {
void setArrays(const QString& file, const std::vector<int32_t>& history, const std::vector<int32_t>& profiles) {
    driverLibrary::function<void (*)(const int32_t*, int32_t, const int32_t*, int32_t)>(file, "fake_setArrays")(
        history.data(), static_cast<int32_t>(history.size()), profiles.data(), static_cast<int32_t>(profiles.size()));
}
}  // namespace fakeKavoDriver

namespace kavoCells {
Record record(int sampleCount, int cellsPerSample, int32_t seed) {
    Record r;
    auto& h = r.header;
    h[0] = 9;
    h[1] = 7;
    h[2] = 14;
    h[3] = 10;
    // Seeds from 0 up change only the minute, within 30 to 59; seeds 1 and 31 both give 31.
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
    // No separator is written: 2 samples of 4 cells make 52 + 8 = 60 cells, with the sample count
    // in cell 51.
    out.insert(out.end(), r.header.begin(), r.header.end());
    for (const auto& s : r.samples) out.insert(out.end(), s.begin(), s.end());
}
}  // namespace kavoCells
