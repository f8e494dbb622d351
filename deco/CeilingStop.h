#pragma once
// The ceiling-stop search both tissue models run after every sample. Only the
// M-value differs between them, so the model passes its own: `mValue(c, stop)`
// is compartment c's limit at stop index `stop`.
//
// The ceiling moves at most one stop a sample: one deeper when a compartment
// has reached the M-value of the present stop; else, below the surface, it
// stays when one has reached the M-value of the stop above it, and otherwise
// rises one. `controlling` ends marking the compartments at or above the
// M-value of the stop above the ceiling found (of the present stop when it
// went deeper); the deco schedule works out its stops from them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace ceilingStop {

template <size_t N, typename MValue>
void find(const std::array<float, N>& tissue, std::array<int16_t, N>& controlling, int16_t& stop,
          const MValue& mValue) {
    // Marks the compartments at or above the M-value of `at`; true when any is.
    auto mark = [&](int32_t at) {
        bool any = false;
        for (size_t c = 0; c < N; ++c) {
            controlling[c] = tissue[c] >= mValue(c, at) ? 1 : 0;
            any = any || controlling[c] != 0;
        }
        return any;
    };
    if (mark(stop)) {
        ++stop;
        return;
    }
    if (stop == 0) return;
    if (mark(stop - 1)) return;
    --stop;
    if (stop > 0) mark(stop - 1);
}

}  // namespace ceilingStop
