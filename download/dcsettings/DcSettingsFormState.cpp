/*
 * Brings wanted values into the range a slider or list can hold.
 */
#include "dcsettings/DcSettingsFormState.h"

#include "platform/Convert.h"

#include <algorithm>
#include <cmath>

namespace dcform {

int SliderState::fit(double wanted) const {
    // Not a number compares false with both limits, so the range checks below would not stop it.
    if (std::isnan(wanted)) return min;
    const double r = convert::roundHalfEven(wanted);
    if (r <= min) return min;
    if (r >= max) return max;
    return static_cast<int>(r);
}

void ListState::selectNearest(long long wanted) {
    if (entries.isEmpty()) {
        selected = -1;
        return;
    }
    // With three entries, 7 selects index 2 and -5 selects 0.
    selected = static_cast<int>(std::clamp<long long>(wanted, 0, entries.size() - 1));
}

}  // namespace dcform
