/*
 * Builds a device's memory image record by record and computes the cell values that belong to the
 * same dives. A record is encoded as a length, the samples and then a header; ImageBuilder writes
 * it into a ring whose end depends on the model code, and stores the new write pointer in the
 * image afterwards. Some codes also have a free-dive area with a pointer of its own. The layout,
 * chosen from the code, sets header and sample sizes, and the cell functions work from the dive
 * structs without reading the encoded bytes.
 */
#include "image_builder.h"

#include <algorithm>

namespace tarselsim {

namespace {

// The low byte goes first: 300 is stored as 44, 1. The caller has already sized the buffer to hold
// both bytes.
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// All layouts share the first 53 bytes. TarselAir adds four words, a consumption byte and three
// closing bytes, 12 in all; FennicAir adds two words and three closing bytes, 7 in all. A field
// added to a header must be counted here as well.
size_t headerSize(Layout layout) {
    switch (layout) {
    case Layout::TarselAir: return 65;
    case Layout::FennicAir: return 60;
    default: return 53;
    }
}

// Two bytes hold the packed sample; whatever goes beyond them is copied from the sample's extra
// bytes.
size_t sampleSize(Layout layout) {
    switch (layout) {
    case Layout::TarselAir: return 5;
    case Layout::FennicAir: return 3;
    default: return 2;
    }
}

// The length counts its own two bytes: two samples of 2 bytes with a 53-byte header give 2 + 4 +
// 53 = 59. Because the header comes last, its start depends on the size of the samples.
std::vector<uint8_t> withLength(const std::vector<uint8_t>& samples, const std::vector<uint8_t>& header) {
    std::vector<uint8_t> rec(2 + samples.size() + header.size());
    std::copy(samples.begin(), samples.end(), rec.begin() + 2);
    std::copy(header.begin(), header.end(), rec.begin() + 2 + static_cast<std::ptrdiff_t>(samples.size()));
    put16(rec, 0, static_cast<uint32_t>(rec.size()));
    return rec;
}

}  // namespace

std::vector<uint8_t> scubaRecordBytes(const ScubaDive& d, Layout layout) {
    std::vector<uint8_t> h(headerSize(layout), 0);
    for (int i = 0; i < 10; ++i) h[i] = d.settings[i];
    h[10] = d.o2;
    h[11] = d.ppo2;
    h[12] = d.cnsStart;
    h[13] = d.cnsMax;
    h[14] = d.o2Deco;
    h[15] = d.avgDepth;
    h[16] = d.ppo2Deco;
    put16(h, 17, d.deepStops);
    for (int t = 0; t < 10; ++t) put16(h, 19 + 2 * t, d.tissues[t]);
    put16(h, 39, d.autozero);
    h[41] = d.water;
    h[42] = d.minTemp;
    put16(h, 43, d.maxDepth);
    h[45] = d.year;
    h[46] = d.month;
    h[47] = d.day;
    h[48] = d.hour;
    h[49] = d.minute;
    put16(h, 50, static_cast<uint32_t>(d.samples.size()));
    h[52] = d.type;
    if (layout == Layout::TarselAir) {
        put16(h, 53, d.volume);
        put16(h, 55, d.tank);
        put16(h, 57, d.hpStart);
        put16(h, 59, d.hpEnd);
        h[61] = d.consumption;
        h[62] = 0xAA;
        h[63] = 0xBB;
        // badTail spoils one closing byte, the last one here and the middle one in FennicAir. The
        // record's length stays right, so only a check of the closing bytes can tell.
        h[64] = d.badTail ? 0x00 : 0xCC;
    } else if (layout == Layout::FennicAir) {
        put16(h, 53, d.volume);
        put16(h, 55, d.tank);
        h[57] = 0xAA;
        h[58] = d.badTail ? 0x00 : 0xBB;
        h[59] = 0xCC;
    }
    std::vector<uint8_t> s;
    const size_t extra = sampleSize(layout) - 2;
    for (const ScubaSample& x : d.samples) {
        s.push_back(static_cast<uint8_t>(x.depth & 0xFF));
        // The low three bits are depth bits 8 to 10, followed by flag3, deco and stop, with the
        // rate in the top two. Depth 300 with a stop and rate 2 gives 44 and then 1 + 32 + 128 =
        // 161.
        s.push_back(static_cast<uint8_t>(((x.depth >> 8) & 7) | (x.flag3 ? 0x08 : 0) | (x.deco ? 0x10 : 0) |
                                         (x.stop ? 0x20 : 0) | ((x.rate & 3) << 6)));
        for (size_t e = 0; e < extra; ++e) s.push_back(x.extra[e]);
    }
    return withLength(s, h);
}

// The record has the same frame as a scuba one but a fixed 28-byte header and six bytes per dive,
// whatever the layout: two dives make 2 + 12 + 28 = 42 bytes.
std::vector<uint8_t> freeRecordBytes(const FreeSession& f) {
    std::vector<uint8_t> h(28, 0);
    h[0] = f.depthAlarm;
    put16(h, 1, f.depthAlarmValue);
    h[3] = f.diveTimeAlarm;
    h[4] = f.diveTimeAlarmMin;
    h[5] = f.diveTimeAlarmSec;
    h[6] = f.maxDepthAlarm;
    put16(h, 7, f.maxDepthAlarmValue);
    h[9] = f.surfAlarm;
    h[10] = f.surfAlarmMin;
    h[11] = f.surfAlarmSec;
    // Seconds come before minutes here and in the dive entries below, the reverse of the alarm
    // times above.
    h[12] = f.diveTimeMaxSec;
    h[13] = f.diveTimeMaxMin;
    put16(h, 14, f.autozero);
    h[16] = f.water;
    h[17] = f.minTemp;
    put16(h, 18, f.maxDepth);
    h[20] = f.year;
    h[21] = f.month;
    h[22] = f.day;
    h[23] = f.hour;
    h[24] = f.minute;
    put16(h, 25, static_cast<uint32_t>(f.dives.size()));
    h[27] = f.type;
    std::vector<uint8_t> s;
    for (const FreeDive& x : f.dives) {
        s.push_back(static_cast<uint8_t>(x.depth & 0xFF));
        s.push_back(static_cast<uint8_t>(x.depth >> 8));
        s.push_back(x.diveSec);
        s.push_back(x.diveMin);
        s.push_back(x.surfSec);
        s.push_back(x.surfMin);
    }
    return withLength(s, h);
}

// byte10 comes from outside the dive and matters for Layout::Tarsel alone: 1 turns the two deco
// gas cells to 0, and 2 lets flag3 show in the stop cell.
std::vector<int32_t> scubaCells(const ScubaDive& d, Layout layout, uint8_t byte10) {
    // Mirel alone is left out, so Brevan counts as family too. Within the family a dive of type 2
    // is given as 3; other types pass unchanged.
    const bool tarselFamily = layout != Layout::Mirel;
    const bool air = layout == Layout::TarselAir || layout == Layout::FennicAir;
    std::vector<int32_t> c = {
        tarselFamily && d.type == 2 ? 3 : d.type, d.year,     d.month,   d.day,      d.hour, d.minute,
        static_cast<int32_t>(d.samples.size()),   d.maxDepth, d.minTemp, d.autozero, d.water};
    for (uint8_t s : d.settings) c.push_back(s);
    const bool noDecomix = air || (layout == Layout::Tarsel && byte10 == 1);
    // The record bytes still carry o2Deco and ppo2Deco in these cases; only the cells are 0.
    c.insert(c.end(), {d.o2, d.ppo2, d.cnsStart, d.cnsMax, noDecomix ? 0 : d.o2Deco, d.avgDepth,
                       noDecomix ? 0 : d.ppo2Deco, d.deepStops});
    for (uint16_t t : d.tissues) c.push_back(t);
    // The order differs from the record, where volume and tank come before the two hp values.
    if (layout == Layout::TarselAir) c.insert(c.end(), {d.hpStart, d.hpEnd, d.volume, d.tank, d.consumption});
    if (layout == Layout::FennicAir) c.insert(c.end(), {d.volume, d.tank});
    for (const ScubaSample& x : d.samples) {
        int32_t stop = x.stop ? 1 : 0;
        // The flag sits above the stop value, so a sample with both set gives 257 and one with the
        // flag alone 256.
        if (layout == Layout::Tarsel && x.flag3 && byte10 == 2) stop += 256;
        // The masks repeat the packing limits: a depth of 2100 does not fit eleven bits and comes
        // back as 52.
        c.insert(c.end(), {x.depth & 0x7FF, x.rate & 3, stop, x.deco ? 1 : 0});
        if (layout == Layout::TarselAir) c.insert(c.end(), {x.extra[0], x.extra[1], x.extra[2]});
        // flag3 takes the top bit of the single extra byte: 5 with the flag set gives 133.
        if (layout == Layout::FennicAir) c.push_back(x.extra[0] | (x.flag3 ? 0x80 : 0));
    }
    return c;
}

// Brevan alone gets a full year, 9 becoming 2009. The order follows neither the struct's encoding
// nor its byte order: session times run minutes first, while the dives keep seconds first.
std::vector<int32_t> freeCells(const FreeSession& f, Layout layout) {
    std::vector<int32_t> c = {f.type,
                              layout == Layout::Brevan ? f.year + 2000 : f.year,
                              f.month,
                              f.day,
                              f.hour,
                              f.minute,
                              static_cast<int32_t>(f.dives.size()),
                              f.maxDepth,
                              f.minTemp,
                              f.autozero,
                              f.water,
                              f.diveTimeMaxMin,
                              f.diveTimeMaxSec,
                              f.surfAlarm,
                              f.surfAlarmMin,
                              f.surfAlarmSec,
                              f.maxDepthAlarm,
                              f.maxDepthAlarmValue,
                              f.diveTimeAlarm,
                              f.diveTimeAlarmMin,
                              f.diveTimeAlarmSec,
                              f.depthAlarm,
                              f.depthAlarmValue};
    for (const FreeDive& x : f.dives) c.insert(c.end(), {x.depth, x.diveSec, x.diveMin, x.surfSec, x.surfMin});
    return c;
}

// A code not listed is treated as Tarsel, so an unknown model gets a layout and not an error.
Layout layoutOf(uint16_t code) {
    switch (code) {
    case 17:
    case 1536: return Layout::Mirel;
    case 18: return Layout::Brevan;
    case 4: return Layout::TarselAir;
    case 19: return Layout::FennicAir;
    default: return Layout::Tarsel;
    }
}

// The end is exclusive. For codes 17, 1536 and 18 it equals freeBase, so the ring stops where the
// free-dive area starts; change the two together.
uint32_t ringEnd(uint16_t code) {
    switch (code) {
    case 18: return 2048;
    case 7: return 16384;
    case 4:
    case 19: return 32768;
    default: return 13312;
    }
}

// Zero stands for no free-dive area, and the constructor relies on that to leave the second
// pointer unset.
uint32_t freeBase(uint16_t code) {
    if (code == 17 || code == 1536) return 13312;
    if (code == 18) return 2048;
    return 0;
}

// brevan puts 18 in place of the code for layout, ring and free area, while image bytes 0 and 1
// still take the modelCode passed in, high byte first. The other two initializers read code_, so
// the class has to declare it before them.
ImageBuilder::ImageBuilder(uint16_t modelCode, bool brevan)
    : code_(brevan ? 18 : modelCode), layout_(layoutOf(code_)), ringEnd_(tarselsim::ringEnd(code_)) {
    image_[0] = static_cast<uint8_t>(modelCode >> 8);
    image_[1] = static_cast<uint8_t>(modelCode & 0xFF);
    if (brevan) {
        image_[12] = 21;
        image_[13] = 1;
        image_[14] = 8;
    }
    setPtrNext(static_cast<uint16_t>(pos_));
    // A pointer equal to the base marks the area as empty.
    if (uint32_t base = freeBase(code_)) setPtrNextFree(static_cast<uint16_t>(base));
}

// Moves the position without writing anything, so the next record can be made to run across the
// ring's end.
void ImageBuilder::setWritePosition(uint32_t pos) {
    pos_ = pos;
    setPtrNext(static_cast<uint16_t>(pos));
}

void ImageBuilder::writeRing(const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) {
        image_[pos_] = b;
        // With an end of 2048, the byte after address 2047 goes to RING_START. A record may be
        // split at any byte, its length word included, and a full ring overwrites its oldest
        // bytes.
        pos_ = pos_ + 1 >= ringEnd_ ? RING_START : pos_ + 1;
    }
    setPtrNext(static_cast<uint16_t>(pos_));
}

void ImageBuilder::addScuba(const ScubaDive& d) { writeRing(scubaRecordBytes(d, layout_)); }
void ImageBuilder::addFree(const FreeSession& s) { writeRing(freeRecordBytes(s)); }
// These bytes get no length or header added, so they need not form a valid record.
void ImageBuilder::addRaw(const std::vector<uint8_t>& bytes) { writeRing(bytes); }

void ImageBuilder::setFreeArea(const std::vector<uint16_t>& words, uint32_t oddExtra) {
    const uint32_t base = freeBase(code_);
    uint32_t addr = base;
    for (uint16_t w : words) {
        // A word is written only if both its bytes fit; the remaining words are dropped.
        if (addr + 1 >= IMAGE_SIZE) break;
        image_[addr] = static_cast<uint8_t>(w & 0xFF);
        image_[addr + 1] = static_cast<uint8_t>(w >> 8);
        addr += 2;
    }
    // oddExtra pushes the pointer past the last word without writing data; 1 makes it end in the
    // middle of a word.
    setPtrNextFree(static_cast<uint16_t>(addr + oddExtra));
}

// The low byte comes first, unlike the model code at the start of the image. pos_ is left alone,
// so the next ring write replaces a pointer set here.
void ImageBuilder::setPtrNext(uint16_t p) {
    image_[107] = static_cast<uint8_t>(p & 0xFF);
    image_[108] = static_cast<uint8_t>(p >> 8);
}

void ImageBuilder::setPtrNextFree(uint16_t p) {
    image_[109] = static_cast<uint8_t>(p & 0xFF);
    image_[110] = static_cast<uint8_t>(p >> 8);
}

}  // namespace tarselsim
