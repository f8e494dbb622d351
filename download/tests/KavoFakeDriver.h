#pragma once
// The controls of the fake libKavo.so and libR350.so: those of every fake
// driver (fakeDriver), and the arrays of the Kavo-family contract.

#include "DownloadTestSupport.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace fakeKavoDriver {
using namespace fakeDriver;
inline const QString KAVO = QStringLiteral("libKavo.so");
inline const QString R350 = QStringLiteral("libR350.so");

void setArrays(const QString& file, const std::vector<int32_t>& history, const std::vector<int32_t>& profiles);
}  // namespace fakeKavoDriver

// Kavo-family and Lorvek-family records as the drivers hand them over.
namespace kavoCells {
struct Record {
    std::vector<int32_t> header = std::vector<int32_t>(52, 0);
    std::vector<std::vector<int32_t>> samples;  // 4 or 5 cells each
};
// A record of the year 9 (2009), 14 July 10:30, with the given samples.
Record record(int sampleCount, int cellsPerSample, int32_t seed = 0);
void append(std::vector<int32_t>& out, const Record& r);
}  // namespace kavoCells
