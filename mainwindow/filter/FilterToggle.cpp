/*
 * Decides whether the dive filter ends up on or off and keeps the frame's state in step. Each path
 * through toggle() sets that state, even an unchanged one, since the toolbar button may already
 * have flipped.
 */
#include "filter/FilterToggle.h"

#include "frame/MainFramePresenter.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"

namespace filterToggle {

bool toggle(MainFramePresenter& frame, std::optional<bool> buttonDown, const FilterToggleHooks& hooks) {
    const bool wasOn = frame.isFilterOn();
    // Without a button state the wish is the opposite of the current one.
    const bool down = buttonDown.value_or(!wasOn);
    if (hooks.storePendingEdits && !hooks.storePendingEdits()) {
        // Nothing changes; the button shows the filter state again.
        frame.setFilterOn(wasOn);
        return wasOn;
    }
    if (down) {
        if (hooks.showFilterDialog && hooks.showFilterDialog()) {
            if (hooks.applyFilter) hooks.applyFilter();
            frame.setFilterOn(true);
            return true;
        }
        frame.setFilterOn(wasOn);
        return wasOn;
    }
    // Stored before applyFilter runs, because that hook works from the current filter in Settings.
    Settings::instance().setCurrentFilter(Settings::instance().unfilteredQuery());
    if (hooks.applyFilter) hooks.applyFilter();
    frame.setFilterOn(false);
    return false;
}

std::optional<bool> tankControlsFor(int32_t modelCode) {
    if (!isKnownDiveComputer(modelCode)) return std::nullopt;
    return isAirFamily(modelCode);
}

}  // namespace filterToggle
