/*
 * Converts window measures between twips and whole pixels: 150 twips are 10 pixels.
 */
#include "platform/Twips.h"

#include "platform/Convert.h"

namespace twips {
int toPixels(double value) { return convert::toInt32(value / PerPixel); }
int fromPixels(int pixels) { return pixels * PerPixel; }
}  // namespace twips
