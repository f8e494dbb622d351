#pragma once
// Every mode a dive computer screen shows, as one sample of a test dive: air,
// nitrox, safety stop, deep stop, decompression, gauge, stop dive and, on the
// Tarsel family, a free-dive session at the surface and under water. The
// screenshots draw them; the tests measure them.

#include "FakeProfile.h"
#include "model/ModelCodes.h"

#include <tuple>
#include <vector>

struct ScreenMode {
    const char* name;
    DiveSpec dive;
    StepValues values;
    int16_t step;
    int16_t deepStop1 = -1;
    std::tuple<int16_t, int16_t, int16_t> freeSample = {0, 0, 0};  // vRis, decoStop, deco
};

inline std::vector<ScreenMode> screenModes(int32_t code) {
    const bool tarsel = code == dcTARSEL || code == dcTarselBrevan;
    const int32_t gauge = tarsel ? 3 : 2;
    StepValues air;
    air.depth = 18.4f, air.maxDepth = 21.3f, air.noDecTime = 27, air.cns = 10, air.velocity = 2;
    air.tankPressure = 156, air.consumption = 18;
    StepValues nitrox = air;
    nitrox.cns = 25;
    StepValues safety = air;
    safety.depth = 4.8f, safety.safetyTime = 3, safety.velocity = 1;
    StepValues deep = air;
    deep.depth = 15.2f, deep.verticalDeep = 0, deep.velocity = 3;
    StepValues deco = air;
    deco.depth = 5.6f, deco.decoFlag = deco.tappa = 2, deco.decoTime = 4, deco.ascentTime = 9, deco.velocity = 4;
    deco.maxDepth = 42.7f;
    StepValues surface;
    surface.depth = 0;
    StepValues under = air;
    under.depth = 12.6f;
    std::vector<ScreenMode> modes{
        {"air", {0, 0, 0, 1, 24}, air, 40},
        {"nitrox", {1, 0, 1, 0, 22, 32}, nitrox, 40},
        {"safetystop", {}, safety, 95},
        {"deepstop", {}, deep, 70, 15},
        {"deco", {0, 0, 0, 2, 19}, deco, 120},
        {"gauge", {gauge}, air, 37},
        {"stopdive", {0, 1}, air, 40},
        // A nitrox dive in decompression and at a safety stop: CNS and O2 beside the stop.
        {"nitrox-deco", {1, 0, 1, 0, 22, 32}, deco, 120},
        {"nitrox-safetystop", {1, 0, 1, 0, 22, 32}, safety, 95},
    };
    if (code == dcLORVEK) modes[0].dive.tankVolume = 150;
    if (tarsel) {
        modes.push_back({"freedive-surface", {2}, surface, 6, -1, {3, 160, 184}});
        modes.push_back({"freedive-underwater", {2}, under, 9, -1, {3, 172, 184}});
    }
    return modes;
}

// The profile of a mode's test dive, 130 samples long.
inline std::shared_ptr<Profile> screenModeProfile(const ScreenMode& m) {
    DiveSpec longer = m.dive;
    longer.samples = 130;
    DivePtr dive = makeDive(longer);
    const auto& [vRis, decoStop, deco] = m.freeSample;
    if (dive->isFreeDive()) dive->setSample(m.step, 0, vRis, decoStop, deco);
    return makeProfile(dive, {{m.step, m.values}}, m.deepStop1);
}
