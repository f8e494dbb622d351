#include "platform/EndRequest.h"

#include <atomic>

namespace endRequest {
namespace {
std::atomic<int> g_requests{0};
// A signal handler may only touch an atomic that never takes a lock.
static_assert(std::atomic<int>::is_always_lock_free);
}  // namespace

int note() noexcept { return g_requests.fetch_add(1) + 1; }

bool pending() noexcept { return g_requests.load() > 0; }

void forget() noexcept { g_requests.store(0); }

}  // namespace endRequest
