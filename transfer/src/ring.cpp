#include "ring.h"

#include "log.h"

namespace r750 {

LayoutInfo layoutOf(int32_t code) {
    switch (code) {
    case DC_MIREL:
    case DC_TARSEL: return {Layout::Mirel, 0x3400};
    case DC_BREVAN: return {Layout::Brevan, 0x800};
    case DC_FENNIC: return {Layout::Tarsel, 0x4000};
    case DC_TARSEL_AIR: return {Layout::TarselAir, 0x8000};
    case DC_FENNIC_AIR: return {Layout::FennicAir, 0x8000};
    default: return {Layout::Tarsel, 0x3400};
    }
}

KindInfo kindInfo(RecordKind kind) {
    switch (kind) {
    case RecordKind::Scuba: return {53, 2};
    case RecordKind::Free: return {28, 6};
    case RecordKind::TarselAir: return {65, 5};
    case RecordKind::FennicAir: return {60, 3};
    }
    return {53, 2};
}

uint32_t RingAddress(uint32_t pos, uint32_t back, uint32_t len) {
    // Callers keep pos inside the ring and back within the ring's size, so the
    // wrapped address is again inside the ring.
    if (pos >= back && pos - back >= RING_START) return pos - back;
    return pos + (len - RING_START) - back;
}

void RingCopyBackward(const Image& img, uint8_t* buffer, uint32_t pos, uint32_t n, uint32_t len) {
    uint32_t p = pos;
    for (uint32_t i = n; i > 0; --i) {
        buffer[i - 1] = img[p];
        p = RingAddress(p, 1, len);
    }
}

void walkRing(const Image& img, uint32_t len, const Classifier& classify, const Visitor& visit) {
    const uint32_t ringSize = len - RING_START;
    uint32_t p = u16At(img, ADDR_PTRNEXT);
    LogDebug("[walkRing] ptrnext %u, ring end %u\n", p, len);
    if (p < RING_START || p >= len) return;
    uint32_t bytesRead = 0;
    while (bytesRead < ringSize) {
        const RecordKind kind = classify(img, p, len);
        const KindInfo k = kindInfo(kind);
        // Header byte j lies (header size - j) positions below p; n is header bytes 50-51
        // (25-26 of a free-dive header).
        const uint32_t nOffset = kind == RecordKind::Free ? 25 : 50;
        const uint32_t n = img[RingAddress(p, k.headerSize - nOffset, len)] |
                           (static_cast<uint32_t>(img[RingAddress(p, k.headerSize - nOffset - 1, len)]) << 8);
        // Computed in 32 bits: a 16-bit length could wrap to a small value that passes
        // the length check for a sample count far beyond the ring.
        const uint32_t length = k.sampleSize * n + k.headerSize + 2;
        // A record longer than what is left of the ring would overlap newer records
        // already read: its bytes are no longer its own.
        if (length > ringSize - bytesRead) {
            LogDebug("[walkRing] length %u beyond the ring (%u read)\n", length, bytesRead);
            return;
        }
        const uint32_t start = RingAddress(p, length, len);
        const uint32_t word = img[start] | (static_cast<uint32_t>(img[RingAddress(p, length - 1, len)]) << 8);
        if (word != length) {
            LogDebug("[walkRing] length word %u, expected %u: end of ring\n", word, length);
            return;
        }
        const Record rec{kind, p, start, n, length, ringNext(ringNext(start, len), len)};
        if (!visit(rec)) return;
        p = start;
        bytesRead += length;
    }
}

namespace {

RecordKind kindByType(const Image& img, uint32_t top, uint32_t len) {
    return recordType(img, top, len) == 2 ? RecordKind::Free : RecordKind::Scuba;
}

}  // namespace

Totals countRecords(const Image& img, int32_t code) {
    Totals t;
    const uint32_t len = layoutOf(code).eepromSize;
    walkRing(img, len, kindByType, [&](const Record& r) {
        const uint32_t type = recordType(img, r.top, len);
        if (type == 2) {
            ++t.freeSessions;
            t.freeDives += r.n;
        } else if ((type == 0 || type == 1 || type == 3) && code != DC_BREVAN) {
            ++t.scubaDives;
            t.scubaSamples += r.n;
        }
        LogDebug("[countRecords] type %u, n %u, length %u\n", type, r.n, r.length);
        return true;
    });
    LogDebug("[countRecords] dives %u (%u samples), sessions %u (%u free dives)\n", t.scubaDives, t.scubaSamples,
             t.freeSessions, t.freeDives);
    return t;
}

int32_t profileCells(const Image& img, int32_t code) {
    if (!isDownloadable(code)) {
        LogError("[DimensioneProfili] iDCType %d, unknown model\n", code);
        return 0;
    }
    const Totals t = countRecords(img, code);
    return static_cast<int32_t>(39 * t.scubaDives + 4 * t.scubaSamples + 23 * t.freeSessions + 5 * t.freeDives);
}

uint32_t freeAreaBase(int32_t code) {
    if (code == DC_MIREL || code == DC_TARSEL) return 13312;
    if (code == DC_BREVAN) return 2048;
    return 0;
}

int32_t freeCells(const Image& img, int32_t code) {
    const uint32_t base = freeAreaBase(code);
    if (base == 0) {
        LogError("[DimensioneFree] iDCType %d, unknown model\n", code);
        return 0;
    }
    const uint32_t p = u16At(img, ADDR_PTRNEXT_FREE);
    if (p == 0 || p < base) return 0;
    return static_cast<int32_t>((p - base) / 2);
}

}  // namespace r750
