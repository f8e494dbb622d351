#include "platform/DriverVersions.h"

#include <utility>

namespace driverVersions {
namespace {
Probe& current() {
    static Probe probe;
    return probe;
}
}  // namespace

Probe install(Probe probe) { return std::exchange(current(), std::move(probe)); }

std::optional<int32_t> versionOf(const QString& driverName) {
    const Probe& p = current();
    if (!p) return std::nullopt;
    try {
        return p(driverName);
    } catch (...) {
        // A driver that fails while answering counts as one that does not answer.
        return std::nullopt;
    }
}
}  // namespace driverVersions
