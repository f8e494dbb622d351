#include "MemoryMap.h"

#include <array>

namespace ti {
namespace {

// Kavo family: no tank cells (13, 15, 16, 32 to 38); cell 39 is not stored
// because the device keeps both deep stops in the word of cell 50 (first stop in
// the high byte), and the driver derives cell 39 from it. Cells 40 to 50 are the
// eleven tissue words of codes 1 and 2; codes 4 and 64 keep ten tissues and the
// deep-stop word there.
constexpr std::array<uint8_t, 34> kKavoCells = {5,  6,  7,  8,  9,  10, 11, 12, 14, 17, 18, 19, 20, 21, 22, 23, 24,
                                                25, 26, 28, 29, 30, 31, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};

// Lorvek family: every cell from 5 to 50 except the unused cell 27; cells 39 and
// 50 are the two deep stops, cells 40 to 49 the ten tissues.
constexpr std::array<uint8_t, 45> kLorvekCells = {5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                                  20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35,
                                                  36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};

// 32 KiB; 60 slots of 80 bytes from 0x0100; profiles from 0x1400.
constexpr FamilyLayout kKavo{
    Famiglia::Kavo, MappaMemoria{60, 0x1400, 0x7FF0, 0x0020, 60, 80, 6000, 64}, 0x8000, 0x0100, 5, 4, 4, kKavoCells};

// 64 KiB; 60 slots of 96 bytes from 0x0100; profiles from 0x1800.
constexpr FamilyLayout kLorvek{
    Famiglia::Lorvek, MappaMemoria{60, 0x1800, 0xFFF0, 0x0020, 60, 96, 8400, 128}, 0x10000, 0x0100, 7, 5, 7,
    kLorvekCells};

static_assert(DATA_BYTES + 2 * kKavoCells.size() <= 80);
static_assert(DATA_BYTES + 2 * kLorvekCells.size() <= 96);
static_assert(0x0100 + 60 * 80 <= 0x1400);
static_assert(0x0100 + 60 * 96 <= 0x1800);
static_assert(0x0020 + 2 * 60 <= 0x0100);

}  // namespace

const FamilyLayout& kavoLayout() { return kKavo; }
const FamilyLayout& lorvekLayout() { return kLorvek; }
const FamilyLayout& layoutOf(Famiglia f) { return f == Famiglia::Kavo ? kKavo : kLorvek; }

}  // namespace ti
