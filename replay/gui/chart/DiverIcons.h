#pragma once
// The six diver icons of the chart's marker, drawn by the program: 28 x 13
// pixels on a transparent background, a diver swimming to the right.

#include <QPixmap>

namespace diverIcons {
inline constexpr int Count = 6;
inline constexpr int WidthPixels = 28;
inline constexpr int HeightPixels = 13;
// Icon 1 to 6; any other number (a damaged setting) gives icon 1.
QPixmap icon(int number);
// The icon the settings choose (Settings.currentDiverIcon).
QPixmap current();
}  // namespace diverIcons
