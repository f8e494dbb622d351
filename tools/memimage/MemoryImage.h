#pragma once
// Memory images of Kavo-family and Lorvek-family dive computers, built from dives
// described cell by cell, and the arrays a driver must hand back for them.
// Used by the simulated devices and by the driver tests.

#include "MemoryMap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace memimage {

struct Sample {
    int32_t depth = 0;     // tenths of a metre
    int32_t vRis = 0;      // ascent-rate value
    int32_t decoStop = 0;  // deco-stop value
    int32_t deco = 0;      // deco value
    int32_t tank = 0;      // tank data, Lorvek family only
};

struct ImageDive {
    int32_t year = 2009;  // 1930 to 2029: the device keeps the year of the century
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    // Record cells 5 to 50 as the device keeps them (16-bit words). The Kavo
    // family stores no tank cells and no cell 39 (it keeps both deep stops in
    // cell 50, the first in the high byte).
    std::array<int32_t, ti::CELLE_TESTATA> cells{};
    std::vector<Sample> samples;
};

struct ImageTotals {
    int32_t totImmersioni = 0;
    int32_t totDTime = 0;
    int32_t temperaturaMin = 0;
    int32_t profonditaMax = 0;
    int32_t consMedio = 0;  // Lorvek family only
    int32_t consMax = 0;
    int32_t consMin = 0;
};

struct DeviceImage {
    ti::Famiglia famiglia = ti::Famiglia::Kavo;
    std::vector<ImageDive> dives;  // oldest first, as the device fills its slots
    ImageTotals totals;
    // Dives from this slot on have no profile pointer ("Ind. Prof."); -1: all have one.
    int32_t indProf = -1;
};

ti::Famiglia familyOf(int32_t modelCode);

// The device memory. Throws std::length_error when the dives do not fit the map.
std::vector<uint8_t> buildImage(const DeviceImage& image);

// "Array profili out" as the driver must fill it: the records newest first, each
// 52 header cells and its samples.
std::vector<int32_t> expectedProfiles(const DeviceImage& image);
// "array dati generali": Tot. Immersioni, Tot. DTime, Profondità Max.,
// Temperatura min. and, for the Lorvek family, the three consumption values.
std::vector<int32_t> expectedHistory(const DeviceImage& image);

}  // namespace memimage
