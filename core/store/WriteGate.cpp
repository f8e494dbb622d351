#include "store/WriteGate.h"

#include <utility>

namespace writeGate {
namespace {
Check& installed() {
    static Check check;
    return check;
}
}  // namespace

Check install(Check check) { return std::exchange(installed(), std::move(check)); }

bool allowsWriting(const QString& path) { return !installed() || installed()(path); }

}  // namespace writeGate
