#pragma once
// The colours the profile graph draws with, chosen per target at the start of
// every job: the printer slots of the settings on paper, the screen profile
// slots in the preview, so a colour changed in the preferences shows at the
// next job.

#include <cstdint>

class PageDevice;

struct DeviceColors {
    int32_t colorNormal = 0;
    int32_t colorGrid = 0;
    int32_t colorDeco = 0;
    int32_t colorAscent = 0;
    int32_t colorDecoAscent = 0;
    int32_t colorMOD = 0;
    int32_t colorDeepStop = 0;
};

// The classic 16-colour palette, entry 0..15.
int32_t paletteColor(int index);
DeviceColors loadDeviceColors(const PageDevice& device);
