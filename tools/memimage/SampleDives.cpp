/*
 * Makes repeatable test dives by arithmetic on the dive index, with no random source, so equal
 * arguments give equal devices. sampleImage builds its dives through sampleDive and then derives
 * the dive time and greatest depth from the finished dives, which keeps them in agreement. Small
 * remainders of the index place the special cases, such as a dive without samples, at known
 * positions.
 */
#include "SampleDives.h"

#include <algorithm>

namespace memimage {

ImageDive sampleDive(int32_t modelCode, int32_t index, int32_t sampleCount) {
    const ti::Famiglia f = familyOf(modelCode);
    const bool rgbm = modelCode != 1 && modelCode != 2;
    ImageDive d;
    // Year 2000 and 1999 included: the device keeps 00 and 99.
    d.year = index % 7 == 3 ? 2000 : (index % 7 == 5 ? 1999 : 2005 + index % 20);
    d.month = 1 + index % 12;
    d.day = 1 + (index * 7) % 28;
    d.hour = (8 + index) % 24;
    d.minute = (index * 13) % 60;
    auto& c = d.cells;
    int32_t maxDepth = 0;
    for (int32_t s = 0; s < sampleCount; ++s) {
        Sample x;
        const int32_t half = std::max(sampleCount / 2, 1);
        // Depth climbs to the middle and comes back: for index 0 and 40 samples it is 10 at s = 0,
        // 410 at s = 20 and 30 at s = 39.
        x.depth = 10 + (s < half ? s : sampleCount - s) * (20 + index % 9);
        x.vRis = (s + index) % 5;
        x.decoStop = s % 11 == 4 ? 3 : 0;
        x.deco = s % 13 == 6 ? 1 : 0;
        if (f == ti::Famiglia::Lorvek) x.tank = (200 + 37 * s + index) % 10000;
        maxDepth = std::max(maxDepth, x.depth);
        d.samples.push_back(x);
    }
    c[5] = sampleCount;                             // dive time, thirds of a minute
    c[6] = maxDepth;                                // tenths of a metre
    c[7] = index % 4 == 1 ? 254 : 14 + index % 10;  // 254 is -2 degrees
    c[9] = index % 2;
    c[10] = index % 3;
    c[11] = 1;
    c[12] = (index + 1) % 2;
    c[14] = index % 4;
    c[21] = index % 3;
    c[22] = index % 5;
    c[23] = index % 2;
    c[24] = (index / 2) % 2;
    c[25] = (index / 3) % 2;
    c[26] = (index / 4) % 2;
    c[28] = 21 + index % 19;
    c[29] = 14 + index % 3;
    c[30] = index % 40;
    c[31] = 5 + index % 60;
    if (!rgbm) {
        // Cell 50 is an eleventh tissue for these models, not a deep-stop word. The remainder
        // keeps the values between 0 and 5000.
        for (int t = 40; t <= 50; ++t) c[static_cast<std::size_t>(t)] = (t * 97 + index * 31) % 5001;
        return d;
    }
    c[8] = index % 3;
    c[17] = 80 + index;
    c[18] = 95 + index;
    c[19] = 1 + index % 6;
    c[20] = 300 + index;
    for (int t = 40; t <= 49; ++t) c[static_cast<std::size_t>(t)] = (t * 89 + index * 17) % 5001;
    const int32_t deep1 = 3 + index % 20;
    const int32_t deep2 = 6 + index % 30;
    if (f == ti::Famiglia::Kavo) {
        // Index 1 has stops 4 and 7, which pack into 4 * 256 + 7 = 1031.
        c[50] = deep1 * 256 + deep2;
        return d;
    }
    c[13] = index % 2;
    c[15] = (index / 2) % 2;
    c[16] = 1;
    c[32] = 10 + index % 9;
    c[33] = index % 5 == 2 ? 65535 : 200 + index;  // 65535: no working pressure set
    c[34] = 1200 + 10 * index;
    c[35] = 200 + index % 30;
    c[36] = 50 + index % 30;
    c[37] = 50;
    c[38] = 100;
    c[39] = deep1;
    c[50] = deep2;
    return d;
}

DeviceImage sampleImage(int32_t modelCode, int32_t diveCount, int32_t samplesPerDive) {
    DeviceImage image;
    image.famiglia = familyOf(modelCode);
    // With the default of 30, dives 0 to 5 get 30, 31, 32, 33, 0 and 35 samples.
    for (int32_t i = 0; i < diveCount; ++i) {
        // A dive without samples now and then.
        const int32_t samples = i % 6 == 4 ? 0 : samplesPerDive + i % 7;
        image.dives.push_back(sampleDive(modelCode, i, samples));
    }
    auto& t = image.totals;
    // The count is deliberately not the number of stored dives, so a reader that confuses the two
    // gives a different result.
    t.totImmersioni = diveCount + 17;
    t.totDTime = 0;
    t.profonditaMax = 0;
    for (const auto& d : image.dives) {
        // The division drops the remainder dive by dive: 31 thirds of a minute add 10 minutes.
        t.totDTime += d.cells[5] / 3;
        t.profonditaMax = std::max(t.profonditaMax, d.cells[6]);
    }
    // Read the way that makes 254 mean -2, this is -4; it is not taken from the dives.
    t.temperaturaMin = 252;
    if (image.famiglia == ti::Famiglia::Lorvek) {
        t.consMedio = 18;
        t.consMax = 31;
        t.consMin = 11;
    }
    return image;
}

}  // namespace memimage
