/*
 * Chooses the graph's colours for a job from the settings, by whether the target is a printer, and
 * adds the fixed ones from a 16-entry palette.
 */
#include "engine/DeviceColors.h"

#include "model/Settings.h"
#include "page/PageDevice.h"

#include <array>

int32_t paletteColor(int index) {
    static constexpr std::array<int32_t, 16> palette = {
        rgbColor(0, 0, 0),       rgbColor(0, 0, 128),   rgbColor(0, 128, 0),   rgbColor(0, 128, 128),
        rgbColor(128, 0, 0),     rgbColor(128, 0, 128), rgbColor(128, 128, 0), rgbColor(192, 192, 192),
        rgbColor(128, 128, 128), rgbColor(0, 0, 255),   rgbColor(0, 255, 0),   rgbColor(0, 255, 255),
        rgbColor(255, 0, 0),     rgbColor(255, 0, 255), rgbColor(255, 255, 0), rgbColor(255, 255, 255),
    };
    // at() throws std::out_of_range for an index outside 0..15; a negative one turns into a huge
    // size_t and throws too.
    return palette.at(static_cast<size_t>(index));
}

DeviceColors loadDeviceColors(const PageDevice& device) {
    const Settings& s = Settings::instance();
    DeviceColors c;
    if (device.isPrinter()) {
        c.colorNormal = s.getPrinterColor(0);
        // Slots do not follow the order of these lines: 1 is ascent, 2 is deco and 3 is both.
        c.colorDeco = s.getPrinterColor(2);
        c.colorAscent = s.getPrinterColor(1);
        c.colorDecoAscent = s.getPrinterColor(3);
        c.colorGrid = paletteColor(11);
    } else {
        c.colorNormal = s.getProfileColor(0);
        c.colorDeco = s.getProfileColor(2);
        c.colorAscent = s.getProfileColor(1);
        c.colorDecoAscent = s.getProfileColor(3);
        c.colorGrid = paletteColor(7);
    }
    c.colorMOD = paletteColor(12);
    c.colorDeepStop = paletteColor(0);
    return c;
}
