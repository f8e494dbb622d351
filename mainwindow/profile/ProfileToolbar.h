#pragma once
// The profile toolbar of the main window's profile page (tblProfile) and of
// the profile window (toolbarLeft): the two toggles, print, preview, the
// planner (main window only) and the four replay keys, in this order.

#include <QString>
#include <functional>

class QAction;
class QToolBar;
class ProfileReplay;

namespace profileToolbar {
// Fills the bar; `clicked` gets the key and, for the toggles, whether it is pressed.
void build(QToolBar* bar, bool withSimulator, std::function<void(const QString& key, bool pressed)> clicked);
// The button of a key, or nullptr.
QAction* button(const QToolBar* bar, const QString& key);
// The toggles' states and pictures as the replay has them.
void drawToggles(QToolBar* bar, const ProfileReplay& replay);
}  // namespace profileToolbar
