// Logbooks built for the tests: records of every kind the model keeps, the newest
// ones wrapping round the ring's end, a free-dive profile, and the cells a host
// must read back for them.
#pragma once

#include "image_builder.h"

#include <cstdint>
#include <string>
#include <vector>

// Builds device images together with the cells expected from reading them back, so a test can
// compare the library's output with a known answer. buildLogbook() fills the device bytes, adds
// dives and sessions from makeScuba() and makeFree() to an ImageBuilder, and collects each
// record's cells as it goes. The record data depends only on small seeds and counts, so every run
// gives the same image. The expected device cells are taken from the finished image, after all
// records and the free area are in place.
struct SampleLogbook {
    std::string name;
    uint16_t code = 17;  // the code the library ends up with
    tarselsim::Image image{};
    std::vector<int32_t> profileCells;  // newest record first
    std::vector<int32_t> freeCells;
    std::vector<int32_t> storCells;
};

inline tarselsim::ScubaDive makeScuba(int seed, int samples) {
    tarselsim::ScubaDive d;
    // Remainder 2 is mapped to 3, so the types are 0, 1 and 3. Type 2 is avoided because the Mirel
    // walk takes a record whose low four type bits are 2 for a session.
    d.type = static_cast<uint8_t>(seed % 4 == 2 ? 3 : seed % 4);
    d.year = static_cast<uint8_t>(5 + seed % 20);
    d.month = static_cast<uint8_t>(1 + seed % 12);
    d.day = static_cast<uint8_t>(1 + seed % 28);
    d.hour = static_cast<uint8_t>(seed % 24);
    d.minute = static_cast<uint8_t>((seed * 7) % 60);
    d.maxDepth = static_cast<uint16_t>(100 + 13 * seed);
    d.minTemp = static_cast<uint8_t>(seed % 3 == 0 ? 250 : 12 + seed % 10);
    d.autozero = static_cast<uint16_t>(1000 + seed);
    d.water = static_cast<uint8_t>(seed % 2);
    for (int i = 0; i < 10; ++i) d.settings[i] = static_cast<uint8_t>(seed + i);
    d.o2 = static_cast<uint8_t>(21 + seed % 20);
    d.ppo2 = 14;
    d.cnsStart = static_cast<uint8_t>(seed % 50);
    d.cnsMax = static_cast<uint8_t>(seed % 90);
    d.o2Deco = 50;
    d.avgDepth = static_cast<uint8_t>(40 + seed);
    d.ppo2Deco = 16;
    d.deepStops = static_cast<uint16_t>(0x35 + seed);
    for (int t = 0; t < 10; ++t) d.tissues[t] = static_cast<uint16_t>(7845 + 100 * t + seed);
    for (int s = 0; s < samples; ++s) {
        tarselsim::ScubaSample x;
        // Keeps the depth within 0 to 2047: with seed 1, sample 56 gives 2072 + 1 = 2073, which
        // becomes 25.
        x.depth = static_cast<uint16_t>((s * 37 + seed) % 2048);
        x.rate = static_cast<uint8_t>(s % 4);
        // The rate runs through 0 to 3, while the two flags follow periods of 5 and 7. They
        // therefore occur apart, together (samples 0 and 35) and not at all.
        x.stop = s % 5 == 0;
        x.deco = s % 7 == 0;
        d.samples.push_back(x);
    }
    return d;
}

// The session's type is not set here and keeps its default; tests that need another one assign it
// afterwards.
inline tarselsim::FreeSession makeFree(int seed, int dives) {
    tarselsim::FreeSession f;
    f.year = 9;
    f.month = static_cast<uint8_t>(1 + seed % 12);
    f.day = static_cast<uint8_t>(1 + seed % 28);
    f.hour = static_cast<uint8_t>(seed % 24);
    f.minute = static_cast<uint8_t>(seed % 60);
    f.maxDepth = static_cast<uint16_t>(200 + seed);
    f.minTemp = 22;
    f.autozero = static_cast<uint16_t>(990 + seed);
    f.water = 1;
    f.diveTimeMaxMin = 2;
    f.diveTimeMaxSec = 30;
    f.surfAlarm = 1;
    f.surfAlarmMin = 1;
    f.surfAlarmSec = 5;
    f.maxDepthAlarm = 1;
    f.maxDepthAlarmValue = 300;
    f.diveTimeAlarm = 1;
    f.diveTimeAlarmMin = 1;
    f.diveTimeAlarmSec = 45;
    f.depthAlarm = 1;
    f.depthAlarmValue = 150;
    for (int k = 0; k < dives; ++k)
        f.dives.push_back({static_cast<uint16_t>(100 + 11 * k + seed), static_cast<uint8_t>(k % 60), 1,
                           static_cast<uint8_t>((k * 3) % 60), 2});
    return f;
}

inline void fillDeviceInfo(tarselsim::ImageBuilder& b) {
    // Neighbouring bytes differ by 7 modulo 256 and no value repeats in this range, so a cell read
    // from a wrong address or with swapped bytes shows up. Byte 80 is 563 mod 256 = 51 and byte 81
    // is 58. The range ends at 106, just below the write pointer at 107.
    for (uint32_t a = 80; a <= 106; ++a) b.setByte(a, static_cast<uint8_t>(a * 7 + 3));
}

inline std::vector<int32_t> expectedStor(const tarselsim::Image& img, bool brevan) {
    auto u16 = [&](uint32_t a) { return static_cast<int32_t>(img[a] | (img[a + 1] << 8)); };
    // The high word is shifted as unsigned, so a set top bit does not overflow a signed shift; the
    // result then becomes a possibly negative cell.
    auto u32 = [&](uint32_t a) { return static_cast<int32_t>(u16(a) | (static_cast<uint32_t>(u16(a + 2)) << 16)); };
    // Words are little-endian: bytes 51 and 58 at address 80 give 51 + 58 * 256 = 14899. The order
    // is that of the cells, not of the addresses, which is why byte 95 comes last.
    std::vector<int32_t> c = {u16(80),  u32(82),  img[86],  u16(87),  img[96],  img[97], u32(98),
                              img[102], u16(103), u16(105), u16(107), u16(109), img[95]};
    if (brevan) c[0] = c[1] = c[2] = c[3] = 0;
    return c;
}

// Mirel (17), Tarsel (1536): scuba dives and sessions; Brevan: sessions only. The
// oldest records sit low in the ring and the newest wrap round its end.
inline SampleLogbook buildLogbook(uint16_t code, bool brevan = false) {
    using namespace tarselsim;
    SampleLogbook lb;
    ImageBuilder b(code, brevan);
    lb.code = b.modelCode();
    lb.name = brevan ? "Brevan" : code == 1536 ? "Tarsel" : "Mirel";
    fillDeviceInfo(b);
    const Layout layout = b.layout();
    std::vector<std::vector<int32_t>> records;
    if (brevan) {
        // Sessions take 30 + 6 bytes per dive, here 468 in all. From 1700 the fifth runs across
        // the ring end at 2048.
        b.setWritePosition(1700);
        for (int i = 0; i < 6; ++i) {
            FreeSession f = makeFree(i, 3 + i * 2);
            b.addFree(f);
            records.push_back(freeCells(f, layout));
        }
    } else {
        // On the Mirel the 14 records take 5112 bytes, against 4312 left before the ring end at
        // 13312. The record with i = 12 crosses it, and nothing is overwritten since the ring
        // holds 13200.
        b.setWritePosition(9000);
        for (int i = 0; i < 14; ++i) {
            if (i % 3 == 2) {
                FreeSession f = makeFree(i, 4 + i);
                b.addFree(f);
                records.push_back(freeCells(f, layout));
            } else {
                ScubaDive d = makeScuba(i, 60 + 23 * i);
                b.addScuba(d);
                records.push_back(scubaCells(d, layout));
            }
        }
    }
    std::vector<uint16_t> words;
    for (int i = 0; i < 301; ++i) words.push_back(static_cast<uint16_t>(i * 3 + 1));
    b.setFreeArea(words);
    b.setFreeOwner(2);
    // Records were collected oldest first, but the walk delivers the newest first; cells inside a
    // record keep their order.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        lb.profileCells.insert(lb.profileCells.end(), it->begin(), it->end());
    lb.freeCells.assign(words.begin(), words.end());
    // Copied only now, so that the image and the cells derived from it include the final pointers.
    lb.image = b.image();
    lb.storCells = expectedStor(lb.image, brevan);
    return lb;
}
