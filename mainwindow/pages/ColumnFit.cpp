/*
 * Gives every column its needed width first, then widens the columns to fill the list by designed
 * proportion, unless the needs already take all the room. Columns whose share would be too small
 * are fixed at their need, round by round, until the remaining shares all suffice.
 */
#include "pages/ColumnFit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace columnFit {

std::vector<int> fit(const std::vector<int>& design, const std::vector<int>& needed, int available) {
    const std::size_t n = design.size();
    std::vector<int> widths(n, 0);
    // A missing or negative need counts as 0, so `needed` may be shorter than `design`.
    for (std::size_t i = 0; i < n; ++i) widths[i] = i < needed.size() ? std::max(0, needed[i]) : 0;
    const int64_t totalNeed = std::accumulate(widths.begin(), widths.end(), int64_t{0});
    if (n == 0 || totalNeed >= available) return widths;

    // Columns held at their need; the others share what is left by design.
    std::vector<bool> held(n, false);
    // Each repeat holds at least one more column, so the loop ends. Design 100, 100, 200 with
    // needs 150, 20, 30 in 400: the first is held at 150, the others get 83 and 166, and the last
    // takes the leftover 1.
    for (;;) {
        int64_t rest = available;
        int64_t share = 0;
        std::size_t freeColumns = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (held[i]) {
                rest -= widths[i];
            } else {
                share += std::max(0, design[i]);
                ++freeColumns;
            }
        }
        if (freeColumns == 0) break;
        const auto portion = [&](std::size_t i) {
            // Columns without a designed width share equally.
            return share > 0 ? static_cast<double>(rest) * std::max(0, design[i]) / static_cast<double>(share)
                             : static_cast<double>(rest) / static_cast<double>(freeColumns);
        };
        bool raised = false;
        for (std::size_t i = 0; i < n; ++i)
            if (!held[i] && portion(i) < widths[i]) held[i] = raised = true;
        if (raised) continue;
        // Whole units, the remainder of the rounding to the last freeColumns column.
        int64_t given = 0;
        std::size_t last = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (held[i]) continue;
            widths[i] = static_cast<int>(portion(i));
            given += widths[i];
            last = i;
        }
        widths[last] += static_cast<int>(rest - given);
        break;
    }
    return widths;
}

}  // namespace columnFit
