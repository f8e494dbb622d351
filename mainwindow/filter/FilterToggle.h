#pragma once
// Switching the dive filter on and off, without widgets. The FILTER button of
// the toolbar is flipped by the toolbar before the toggle runs; the menu item
// flips it here. Both ways store the diver's pending edits first: a filter
// that requeries the rows must never drop what was typed, so when the store
// fails nothing changes. The on state lives in the frame presenter, which the
// window draws as the button, the menu check and the status panel.

#include <cstdint>
#include <functional>
#include <optional>

class MainFramePresenter;

struct FilterToggleHooks {
    // Stores the pending edits of the bound dive row; false (after telling
    // the user) when they could not be stored.
    std::function<bool()> storePendingEdits;
    // Shows a fresh filter dialog modally and unloads it; its isOk.
    std::function<bool()> showFilterDialog;
    // Runs Settings.currentFilter in the window (requery, tree, calendar).
    std::function<void()> applyFilter;
};

namespace filterToggle {

// `buttonDown`: the toolbar button's state after the toolbar flipped it, or
// none when the menu asks (the button is then flipped from the filter state).
// Returns whether a filter is on afterwards.
bool toggle(MainFramePresenter& frame, std::optional<bool> buttonDown, const FilterToggleHooks& hooks);

// Which tank controls a filter leaves for the configured model code: true for
// the Air family (8, 16), false for the other known codes, none for an
// unknown code (the controls are left as they are).
std::optional<bool> tankControlsFor(int32_t modelCode);

}  // namespace filterToggle
