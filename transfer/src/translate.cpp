/*
 * Turns a downloaded memory image into up to three streams of 32-bit cells: 13 device cells, the
 * dive records with their samples, and the free-sample words. translateAll runs the three fillers
 * in that order, each with its own sink. For the records, the model code selects a layout, the
 * layout a classifier, and walkRing then hands over one framed record at a time, newest first.
 * Each record's header is copied out of the ring, translated and put in the sink before its
 * samples are decoded one by one. A sink that refuses a cell ends the filler writing to it, so a
 * short array receives the leading cells.
 */
#include "translate.h"

#include "log.h"
#include "ring.h"

#include <array>

namespace r750 {

namespace {

// Joins two header bytes, low byte first: 0x2C at k and 0x01 at k + 1 give 300. The caller must
// keep k + 1 inside the header.
uint32_t u16(const uint8_t* b, uint32_t k) { return b[k] | (static_cast<uint32_t>(b[k + 1]) << 8); }

// The index is the cell number, so the order must follow the scuba header translators. Headers of
// 39 cells use just the first 39 entries; 44 is the longest header.
constexpr std::array<const char*, 44> kScubaLabels = {"air/nitrox/bt/free mix flag",
                                                      "anno",
                                                      "mese",
                                                      "giorno",
                                                      "ora",
                                                      "minuti",
                                                      "dive time (p.ti acquisiti)",
                                                      "max depth (decimetri)",
                                                      "min temp (°C)",
                                                      "autozero",
                                                      "salt/fresh setting flag",
                                                      "Vris ( m/min )",
                                                      "altitudine setting flag",
                                                      "prog. Personale setting flag",
                                                      "set pallonata setting flag",
                                                      "buzzer setting flag",
                                                      "dive/stop setting flag",
                                                      "pallonata report flag",
                                                      "salto tappa report flag",
                                                      "violation stop report flag",
                                                      "deco dive report flag",
                                                      "% O2",
                                                      "PPO2 / 10",
                                                      "CNS Start Dive",
                                                      "CNS Max",
                                                      "% O2 decomix",
                                                      "Average depth",
                                                      "PPO2 decomix / 10",
                                                      "LSB - DeepStop1; MSB - DeepStop2",
                                                      "tessuto 1 (mBar * 8)",
                                                      "tessuto 2 (mBar * 8)",
                                                      "tessuto 3 (mBar * 8)",
                                                      "tessuto 4 (mBar * 8)",
                                                      "tessuto 5 (mBar * 8)",
                                                      "tessuto 6 (mBar * 8)",
                                                      "tessuto 7 (mBar * 8)",
                                                      "tessuto 8 (mBar * 8)",
                                                      "tessuto 9 (mBar * 8)",
                                                      "tessuto 10(mBar * 8)",
                                                      "hp iniziale",
                                                      "hp finale",
                                                      "volume",
                                                      "tank",
                                                      "consumo medio"};

constexpr std::array<const char*, 23> kFreeLabels = {"free",
                                                     "anno",
                                                     "mese",
                                                     "giorno",
                                                     "ora",
                                                     "minuti",
                                                     "dive time (n° tuffi)",
                                                     "max depth (decimetri)",
                                                     "min temp (°C)",
                                                     "autozero",
                                                     "salt/fresh setting flag",
                                                     "dive time max (minuti)",
                                                     "dive time max (secondi)",
                                                     "allarme superficie",
                                                     "supTall (minuti)",
                                                     "supTall (secondi)",
                                                     "flag allarme profondità massima",
                                                     "profondità massima",
                                                     "AllTDive",
                                                     "TimeAll (minuti)",
                                                     "TimeAll (secondi)",
                                                     "Allarme profondità",
                                                     "profAll"};

// Reads cells 1 to 5 for the date and time whatever count is, and count must not exceed the 44
// labels. The year cell holds an offset from 2000 here, so 9 is printed as 2009.
void DumpTranslatedHeader(const int32_t* cells, uint32_t count) {
    if constexpr (logLevel >= LOG_DEBUG) {
        LogDebug("[DumpTranslatedHeader] Dive on %02d/%02d/%04d at %02d:%02d\n", cells[3], cells[2], cells[1] + 2000,
                 cells[4], cells[5]);
        for (uint32_t i = 0; i < count; ++i) LogDebug("[DumpTranslatedHeader] %s : %d\n", kScubaLabels[i], cells[i]);
    } else {
        (void)cells;
        (void)count;
    }
}

// Loops over all 23 labels, so FreeDiveHeaderTranslate must have filled every cell first.
void DumpTranslatedHeader_free(const int32_t* cells) {
    if constexpr (logLevel >= LOG_DEBUG) {
        LogDebug("[DumpTranslatedHeader_free] Dive on %02d/%02d/%04d at %02d:%02d\n", cells[3], cells[2], cells[1],
                 cells[4], cells[5]);
        for (uint32_t i = 0; i < kFreeLabels.size(); ++i)
            LogDebug("[DumpTranslatedHeader_free] %s : %d\n", kFreeLabels[i], cells[i]);
    } else {
        (void)cells;
    }
}

// Cells 1 to 38, shared by every scuba header.
void scubaCommon(const uint8_t* h, int32_t* c) {
    // Bytes 45 to 49 hold year, month, day, hour and minute in that order, which is how
    // DumpTranslatedHeader prints these cells.
    c[1] = h[45];
    c[2] = h[46];
    c[3] = h[47];
    c[4] = h[48];
    c[5] = h[49];
    // The same two bytes walkRing reads as the record's sample count, so for the scuba kinds this
    // cell equals the number of samples that follow the header.
    c[6] = static_cast<int32_t>(u16(h, 50));
    c[7] = static_cast<int32_t>(u16(h, 43));
    c[8] = h[42];
    c[9] = static_cast<int32_t>(u16(h, 39));
    c[10] = h[41];
    for (int i = 0; i <= 16; ++i) c[11 + i] = h[i];  // bytes 0-16 -> cells 11-27
    c[28] = static_cast<int32_t>(u16(h, 17));
    // Ten consecutive words: t = 0 takes bytes 19-20 into cell 29, and t = 9 takes bytes 37-38
    // into cell 38. Byte 39 already belongs to cell 9.
    for (int t = 0; t < 10; ++t) c[29 + t] = static_cast<int32_t>(u16(h, 19 + 2 * t));
}

// Shared by the three Tarsel-family translators. byte10 is byte 10 of the image, not of the
// header.
void tarselCommon(const uint8_t* h, int32_t* c, bool decomixAlwaysZero, uint8_t byte10) {
    scubaCommon(h, c);
    // Only the value 2 is remapped, to 3; any other value of the header's byte 52 passes
    // unchanged.
    c[0] = h[52] == 2 ? 3 : h[52];
    // Cells 25 and 27 were copied from header bytes 14 and 16 by scubaCommon, so the zeroing has
    // to come after that call or it would be overwritten.
    if (decomixAlwaysZero || byte10 == 1) {
        c[25] = 0;
        c[27] = 0;
    }
}

}  // namespace

// Keeps byte 52 whole, while the ring's record type is just the low four bits of that byte.
void ScubaDiveHeaderTranslate(const uint8_t* h, int32_t* c) {
    scubaCommon(h, c);
    c[0] = h[52];
}

void TarselDiveHeaderTranslate(const uint8_t* h, uint8_t byte10, int32_t* c) { tarselCommon(h, c, false, byte10); }

// Extends the 39 common cells with five from the longer tail. The words do not keep their byte
// order: bytes 57 to 60 fill cells 39 and 40, and bytes 53 to 56 fill cells 41 and 42.
void TarselAirDiveHdrTranslate(const uint8_t* h, uint8_t byte10, int32_t* c) {
    tarselCommon(h, c, true, byte10);
    c[39] = static_cast<int32_t>(u16(h, 57));
    c[40] = static_cast<int32_t>(u16(h, 59));
    c[41] = static_cast<int32_t>(u16(h, 53));
    c[42] = static_cast<int32_t>(u16(h, 55));
    c[43] = h[61];
    // The last three header bytes are a fixed signature. A mismatch is only logged: the cells stay
    // as translated and the walk goes on.
    if (h[62] != 0xAA || h[63] != 0xBB || h[64] != 0xCC)
        LogDebug("[TarselAirDiveHdrTranslate] Error reading the dive tail\n");
}

// The shorter tail gives just cells 39 and 40, at other offsets than TarselAir: here they come
// from bytes 53 to 56, and the signature follows at byte 57.
void FennicAirDiveHdrTranslate(const uint8_t* h, uint8_t byte10, int32_t* c) {
    tarselCommon(h, c, true, byte10);
    c[39] = static_cast<int32_t>(u16(h, 53));
    c[40] = static_cast<int32_t>(u16(h, 55));
    if (h[57] != 0xAA || h[58] != 0xBB || h[59] != 0xCC)
        LogError("[FennicAirDiveHdrTranslate] Signature not found in dive tail.\n");
}

// The free header is laid out unlike the scuba ones, so nothing is shared with scubaCommon. Byte
// 27 is the record's last byte, the one whose low four bits recordType reads, and it is kept whole
// in cell 0.
void FreeDiveHeaderTranslate(const uint8_t* h, bool brevan, int32_t* c) {
    c[0] = h[27];
    // For Brevan the full year is stored, so 9 becomes 2009; for other layouts the cell keeps the
    // byte as it is.
    c[1] = brevan ? h[20] + 2000 : h[20];
    c[2] = h[21];
    c[3] = h[22];
    c[4] = h[23];
    c[5] = h[24];
    // Bytes 25-26 are the count walkRing uses for free records: the number of 6-byte entries that
    // follow.
    c[6] = static_cast<int32_t>(u16(h, 25));
    c[7] = static_cast<int32_t>(u16(h, 18));
    c[8] = h[17];
    c[9] = static_cast<int32_t>(u16(h, 14));
    c[10] = h[16];
    c[11] = h[13];
    c[12] = h[12];
    c[13] = h[9];
    c[14] = h[10];
    c[15] = h[11];
    c[16] = h[6];
    c[17] = static_cast<int32_t>(u16(h, 7));
    c[18] = h[3];
    c[19] = h[4];
    c[20] = h[5];
    c[21] = h[0];
    c[22] = static_cast<int32_t>(u16(h, 1));
}

// The second byte carries the top three depth bits and the flags. Bytes 0x2C, 0x49 give depth 44 +
// 256 * 1 = 300, that is 30.0 m, then 1, 0 and 0 for the other cells. Bit 3 is left out here; the
// Tarsel and FennicAir decoders give it a meaning.
void DecodeScubaSample(const uint8_t* s, int32_t* c) {
    c[0] = s[0] + 256 * (s[1] & 7);  // 11-bit depth in decimetres
    c[1] = (s[1] >> 6) & 3;
    c[2] = (s[1] >> 5) & 1;
    c[3] = (s[1] >> 4) & 1;
}

void DecodeTarselSample(const uint8_t* s, uint8_t byte10, int32_t* c) {
    DecodeScubaSample(s, c);
    // Runs after the common decoding, which leaves 0 or 1 in cell 2. With bit 3 set and byte10
    // equal to 2 the cell becomes 256 or 257, so both bits can still be told apart.
    if ((s[1] & 0x08) && byte10 == 2) c[2] += 256;
}

void DecodeTarselAirSample(const uint8_t* s, int32_t* c) {
    DecodeScubaSample(s, c);
    c[4] = s[2];
    c[5] = s[3];
    c[6] = s[4];
}

void DecodeFennicAirSample(const uint8_t* s, int32_t* c) {
    DecodeScubaSample(s, c);
    // Bit 3 of the second byte serves as bit 7 of the third: 0x48 with the bit set becomes 0xC8,
    // 200 instead of 72.
    c[4] = (s[1] & 0x08) ? (s[2] | 0x80) : s[2];
}

// Six bytes give five cells, because only the first two bytes are joined into a word.
void DecodeFreeSample(const uint8_t* s, int32_t* c) {
    c[0] = s[0] | (s[1] << 8);
    c[1] = s[2];
    c[2] = s[3];
    c[3] = s[4];
    c[4] = s[5];
}

void translateDeviceInfo(const Image& img, int32_t code, CellSink& out) {
    // Starts as zeros, which is what Brevan reports in cells 0 to 3. The 64-bit elements hold a
    // full unsigned 32-bit word unchanged until put narrows it to a cell.
    std::array<int64_t, 13> c{};
    const bool full = code == DC_MIREL || code == DC_TARSEL;
    const bool brevan = code == DC_BREVAN;
    if (full || brevan) {
        if (full) {
            c[0] = u16At(img, 80);
            c[1] = u32At(img, 82);
            c[2] = img[86];
            c[3] = u16At(img, 87);
        }
        c[4] = img[96];
        c[5] = img[97];
        c[6] = u32At(img, 98);
        c[7] = img[102];
        c[8] = u16At(img, 103);
        c[9] = u16At(img, 105);
        c[10] = u16At(img, ADDR_PTRNEXT);
        c[11] = u16At(img, ADDR_PTRNEXT_FREE);
        c[12] = img[ADDR_FREE_OWNER];
    } else {
        // For the remaining codes only cells 0 to 3 and cell 10 are read from the image. The
        // others get fixed fill values, 255 or 65535 according to the cell, and 0 in the last.
        c = {u16At(img, 80),           u32At(img, 82), img[86], u16At(img, 87), 255, 255, 255, 255, 65535, 65535,
             u16At(img, ADDR_PTRNEXT), 65535,          0};
    }
    for (int64_t v : c)
        if (!out.put(v)) break;
}

void translateRecords(const Image& img, int32_t code, CellSink& out) {
    const LayoutInfo li = layoutOf(code);
    const uint32_t len = li.eepromSize;
    // Read once from the image, so one value governs the decoding of every record in this
    // download.
    const uint8_t byte10 = img[10];
    Classifier classify;
    switch (li.layout) {
    case Layout::Mirel:
        // Only the Mirel ring mixes scuba and free records, so each record's own type decides. The
        // other layouts hold one kind, and their classifiers ignore the image. A wrong kind would
        // give a wrong header size, and the length check in walkRing would normally end the walk.
        classify = [](const Image& i, uint32_t top, uint32_t l) {
            return recordType(i, top, l) == 2 ? RecordKind::Free : RecordKind::Scuba;
        };
        break;
    case Layout::Brevan: classify = [](const Image&, uint32_t, uint32_t) { return RecordKind::Free; }; break;
    case Layout::Tarsel: classify = [](const Image&, uint32_t, uint32_t) { return RecordKind::Scuba; }; break;
    case Layout::TarselAir: classify = [](const Image&, uint32_t, uint32_t) { return RecordKind::TarselAir; }; break;
    case Layout::FennicAir: classify = [](const Image&, uint32_t, uint32_t) { return RecordKind::FennicAir; }; break;
    }
    walkRing(img, len, classify, [&](const Record& r) {
        const KindInfo k = kindInfo(r.kind);
        // 65 is the largest header size, that of TarselAir. A kind with a longer header needs this
        // array enlarged.
        uint8_t header[65];
        // top lies one above the record, so the copy ends at top - 1, wrapped if needed. That puts
        // the record's last byte at header[headerSize - 1], the ascending order the translators
        // index by.
        RingCopyBackward(img, header, RingAddress(r.top, 1, len), k.headerSize, len);
        // Holds the longest header, 44 cells, and is reused for each sample, so the header must be
        // put in the sink before the first sample is decoded.
        int32_t cells[44];
        uint32_t headerCells = 0;
        switch (r.kind) {
        case RecordKind::Scuba:
            headerCells = 39;
            // The Mirel and Tarsel layouts share the Scuba kind, with the same sizes, so the
            // layout has to choose the translator here and the decoder below.
            if (li.layout == Layout::Mirel)
                ScubaDiveHeaderTranslate(header, cells);
            else
                TarselDiveHeaderTranslate(header, byte10, cells);
            DumpTranslatedHeader(cells, 39);
            break;
        case RecordKind::Free:
            headerCells = 23;
            FreeDiveHeaderTranslate(header, li.layout == Layout::Brevan, cells);
            DumpTranslatedHeader_free(cells);
            break;
        case RecordKind::TarselAir:
            headerCells = 44;
            TarselAirDiveHdrTranslate(header, byte10, cells);
            DumpTranslatedHeader(cells, 44);
            break;
        case RecordKind::FennicAir:
            headerCells = 41;
            FennicAirDiveHdrTranslate(header, byte10, cells);
            break;
        }
        // Returning false ends the whole walk, not just this record. The record last written may
        // therefore be incomplete when the array is short.
        for (uint32_t i = 0; i < headerCells; ++i)
            if (!out.put(cells[i])) return false;
        // Samples in ring order; a sample the ring end cuts in two is joined across it.
        uint32_t pos = r.firstSample;
        // walkRing has already checked that n samples, the header and the length word fit in the
        // unread part of the ring. A scuba record with n = 3 spans 2 * 3 + 53 + 2 = 61 bytes.
        for (uint32_t s = 0; s < r.n; ++s) {
            // Six is the largest sample size, that of free records.
            uint8_t bytes[6];
            for (uint32_t b = 0; b < k.sampleSize; ++b) {
                bytes[b] = img[pos];
                pos = ringNext(pos, len);
            }
            uint32_t sampleCells = 0;
            switch (r.kind) {
            case RecordKind::Scuba:
                sampleCells = 4;
                if (li.layout == Layout::Mirel)
                    DecodeScubaSample(bytes, cells);
                else
                    DecodeTarselSample(bytes, byte10, cells);
                break;
            case RecordKind::Free:
                sampleCells = 5;
                DecodeFreeSample(bytes, cells);
                break;
            case RecordKind::TarselAir:
                sampleCells = 7;
                DecodeTarselAirSample(bytes, cells);
                break;
            case RecordKind::FennicAir:
                sampleCells = 5;
                DecodeFennicAirSample(bytes, cells);
                break;
            }
            for (uint32_t i = 0; i < sampleCells; ++i)
                if (!out.put(cells[i])) return false;
        }
        // A sink filled exactly by this record ends the walk here, before an older record is
        // framed and translated for nothing.
        return !out.full();
    });
}

// Codes without a free-sample area have base 0 and write no cell at all.
void translateFreeArea(const Image& img, int32_t code, CellSink& out) {
    const uint32_t base = freeAreaBase(code);
    if (base == 0) return;
    const uint32_t end = u16At(img, ADDR_PTRNEXT_FREE);
    // At least the first word, and a last odd byte's word too. Words past the image
    // do not exist: a pointer beyond it stops there.
    uint32_t addr = base;
    // With base 13312 and a pointer of 13317, the words at 13312, 13314 and 13316 are put,
    // provided the sink has room.
    do {
        // A word needs two bytes, so the test is on addr + 1. It comes before the read, which the
        // short-circuit then skips.
        if (addr + 1 >= IMAGE_SIZE || !out.put(u16At(img, addr))) break;
        addr += 2;
    } while (addr < end);
}

// The switch only picks the log line; the fillers make their own choice from the code. An unlisted
// code is translated with the Tarsel layout.
void translateAll(const Image& img, int32_t code, CellSink& stor, CellSink& pro, CellSink& free) {
    switch (code) {
    case DC_TARSEL_AIR: LogInfo("[downloadProfile] TarselAir translating samples\n"); break;
    case DC_FENNIC: LogInfo("[downloadProfile] Fennic translating samples\n"); break;
    case DC_MIREL:
    case DC_TARSEL: LogInfo("[downloadProfile] Mirel/Tarsel translating samples\n"); break;
    case DC_BREVAN: LogInfo("[downloadProfile] Brevan translating samples\n"); break;
    case DC_FENNIC_AIR: LogInfo("[downloadProfile FennicAir translating samples\n"); break;
    default: LogInfo("[downloadProfile] Tarsel/TarselWide translating samples\n"); break;
    }
    translateDeviceInfo(img, code, stor);
    translateRecords(img, code, pro);
    translateFreeArea(img, code, free);
    // These are the capacities the caller passed, not the numbers of cells written.
    LogDebug("[downloadProfile] lenStor %u\n", stor.capacity());
    LogDebug("[downloadProfile] lenPro %u\n", pro.capacity());
    LogDebug("[downloadProfile] lenFree %u\n", free.capacity());
    LogInfo("[downloadProfile]Done\n");
}

}  // namespace r750
