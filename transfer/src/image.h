// The memory image and its fixed addresses.
#pragma once

#include <array>
#include <cstdint>

namespace r750 {

inline constexpr uint32_t IMAGE_SIZE = 32768;
// A download fetches the first half of the memory.
inline constexpr uint32_t DOWNLOAD_SIZE = 16384;

using Image = std::array<uint8_t, IMAGE_SIZE>;

// Fixed area.
inline constexpr uint32_t ADDR_PTRNEXT = 107;
inline constexpr uint32_t ADDR_PTRNEXT_FREE = 109;
inline constexpr uint32_t ADDR_FREE_OWNER = 95;
inline constexpr uint32_t RING_START = 112;

// Model codes that can be downloaded.
inline constexpr int32_t DC_MIREL = 17;
inline constexpr int32_t DC_BREVAN = 18;
inline constexpr int32_t DC_TARSEL = 1536;
inline constexpr int32_t DC_TARSEL_AIR = 4;
inline constexpr int32_t DC_FENNIC = 7;
inline constexpr int32_t DC_FENNIC_AIR = 19;

inline bool isDownloadable(int32_t code) { return code == DC_MIREL || code == DC_BREVAN || code == DC_TARSEL; }

inline uint32_t u16At(const Image& img, uint32_t addr) {
    return img[addr] | (static_cast<uint32_t>(img[addr + 1]) << 8);
}
inline uint32_t u32At(const Image& img, uint32_t addr) { return u16At(img, addr) | (u16At(img, addr + 2) << 16); }

}  // namespace r750
