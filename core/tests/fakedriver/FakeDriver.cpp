// A tiny driver library for the binding tests: two exports, each a counter the
// tests can watch, so they see the library loaded once and kept.
#include <cstdint>

namespace {
int32_t calls = 0;
}

extern "C" __attribute__((visibility("default"))) int32_t getVersion() { return 104; }
extern "C" __attribute__((visibility("default"))) int32_t callCount() { return ++calls; }
