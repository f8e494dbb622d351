// The dive ring in the memory image: ring arithmetic, record framing, the walk from
// the newest record to the oldest, and the two size queries built on it.
#pragma once

#include "image.h"

#include <cstdint>
#include <functional>

namespace r750 {

enum class Layout { Mirel, Brevan, Tarsel, TarselAir, FennicAir };

struct LayoutInfo {
    Layout layout;
    uint32_t eepromSize;  // the ring's end: the ring holds eepromSize - 112 bytes
};
LayoutInfo layoutOf(int32_t code);

enum class RecordKind { Scuba, Free, TarselAir, FennicAir };

struct KindInfo {
    uint32_t headerSize;
    uint32_t sampleSize;
};
KindInfo kindInfo(RecordKind kind);

struct Record {
    RecordKind kind;
    uint32_t top;          // ring position just above the record's top byte
    uint32_t start;        // ring position of the length word's low byte
    uint32_t n;            // samples (or free dives)
    uint32_t length;       // bytes, length word included
    uint32_t firstSample;  // ring position of the first sample byte
};

// The ring position `back` bytes below `pos`, in the ring 112 .. len - 1.
uint32_t RingAddress(uint32_t pos, uint32_t back, uint32_t len);
// The next ring position upwards, wrapping from len - 1 to 112.
inline uint32_t ringNext(uint32_t pos, uint32_t len) { return pos + 1 >= len ? RING_START : pos + 1; }
// The n ring bytes that end at `pos`, in ascending order.
void RingCopyBackward(const Image& img, uint8_t* buffer, uint32_t pos, uint32_t n, uint32_t len);

// Decides the kind of the record whose top lies just below `top`.
using Classifier = std::function<RecordKind(const Image&, uint32_t top, uint32_t len)>;
// Returns false to end the walk.
using Visitor = std::function<bool(const Record&)>;

// Walks from `ptrnext` down the ring, newest record first, while each record's
// length word matches its framing and no byte would be read twice.
void walkRing(const Image& img, uint32_t len, const Classifier& classify, const Visitor& visit);

// Type of the record below `top`: low four bits of its last byte.
inline uint32_t recordType(const Image& img, uint32_t top, uint32_t len) {
    return img[RingAddress(top, 1, len)] & 0x0F;
}

struct Totals {
    uint32_t scubaDives = 0;
    uint32_t scubaSamples = 0;
    uint32_t freeSessions = 0;
    uint32_t freeDives = 0;
};
// GetTotalDives and GetTotalDives_Free over a Mirel or Brevan image.
Totals countRecords(const Image& img, int32_t code);

// Cells arrayProfiliOut needs (codes 17, 18, 1536), 0 for any other code.
int32_t profileCells(const Image& img, int32_t code);
// Base address of the free-sample area, 0 for codes without one.
uint32_t freeAreaBase(int32_t code);
// GetTotalSampleFreeDives: cells arrayFree needs.
int32_t freeCells(const Image& img, int32_t code);

}  // namespace r750
