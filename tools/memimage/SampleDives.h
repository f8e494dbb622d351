#pragma once
// Plausible dives of every model of the two families, varied by index so that
// every cell differs from dive to dive.

#include "MemoryImage.h"

namespace memimage {

// A dive of the model (codes 1, 2, 4, 64 of the Kavo family; 8, 16 of the
// Lorvek family) with the cells that model keeps: codes 1 and 2 eleven tissues;
// codes 4 and 64 the RGBM cells, ten tissues and the deep-stop word; codes 8 and
// 16 also the tank cells and a tank value in every sample.
ImageDive sampleDive(int32_t modelCode, int32_t index, int32_t sampleCount);

// A device of the model holding diveCount dives (oldest first) and its totals.
DeviceImage sampleImage(int32_t modelCode, int32_t diveCount, int32_t samplesPerDive = 30);

}  // namespace memimage
