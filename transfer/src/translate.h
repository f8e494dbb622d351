// Translation of the memory image into the three caller-owned arrays of 32-bit cells.
#pragma once

#include "image.h"

#include <cstdint>

namespace r750 {

// A caller's array with its capacity: nothing is ever written at or past it.
class CellSink {
public:
    CellSink(int32_t* cells, int32_t capacity)
        : cells_(cells), capacity_(cells && capacity > 0 ? static_cast<uint32_t>(capacity) : 0) {}
    bool put(int64_t value) {
        if (used_ >= capacity_) return false;
        cells_[used_++] = static_cast<int32_t>(value);
        return true;
    }
    bool full() const { return used_ >= capacity_; }
    uint32_t used() const { return used_; }
    uint32_t capacity() const { return capacity_; }

private:
    int32_t* cells_;
    uint32_t capacity_;
    uint32_t used_ = 0;
};

// Header translators: header bytes in ascending order in, cells out.
void ScubaDiveHeaderTranslate(const uint8_t* hdr, int32_t* cells);                   // 53 -> 39
void TarselDiveHeaderTranslate(const uint8_t* hdr, uint8_t byte10, int32_t* cells);  // 53 -> 39
void TarselAirDiveHdrTranslate(const uint8_t* hdr, uint8_t byte10, int32_t* cells);  // 65 -> 44
void FennicAirDiveHdrTranslate(const uint8_t* hdr, uint8_t byte10, int32_t* cells);  // 60 -> 41
void FreeDiveHeaderTranslate(const uint8_t* hdr, bool brevan, int32_t* cells);       // 28 -> 23

// Sample decoders: sample bytes in ring order in, cells out.
void DecodeScubaSample(const uint8_t* s, int32_t* cells);                   // 2 -> 4
void DecodeTarselSample(const uint8_t* s, uint8_t byte10, int32_t* cells);  // 2 -> 4
void DecodeTarselAirSample(const uint8_t* s, int32_t* cells);               // 5 -> 7
void DecodeFennicAirSample(const uint8_t* s, int32_t* cells);               // 3 -> 5
void DecodeFreeSample(const uint8_t* s, int32_t* cells);                    // 6 -> 5

// The three array fillers, chosen by model code.
void translateDeviceInfo(const Image& img, int32_t code, CellSink& out);
void translateRecords(const Image& img, int32_t code, CellSink& out);
void translateFreeArea(const Image& img, int32_t code, CellSink& out);

// downloadProfile's body: its log entries and the three translations.
void translateAll(const Image& img, int32_t code, CellSink& stor, CellSink& pro, CellSink& free);

}  // namespace r750
