#pragma once
// Window geometry is kept in twips, at a fixed 15 twips per pixel whatever the
// screen's real resolution, so stored window positions mean the same everywhere.

#include <cstdint>

namespace twips {
inline constexpr int PerPixel = 15;
// Pixels from twips, rounded to the nearest pixel with halves to even.
int toPixels(double twips);
int fromPixels(int pixels);
}  // namespace twips
