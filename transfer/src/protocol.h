// The streamed memory read: synchronisation on the preamble, then one 32-byte block
// (sent twice, each copy with its 8-bit sum) per step.
#pragma once

#include "image.h"
#include "state.h"
#include "transport.h"

#include <cstdint>

namespace r750 {

inline constexpr uint32_t BLOCK_SIZE = 32;
inline constexpr uint32_t FRAME_SIZE = 33;
// Bytes read in one stage of the preamble before the synchronisation gives up.
inline constexpr uint32_t SYNC_LIMIT = 50000;

// True when byte 32 of the frame is the 8-bit sum of bytes 0 to 31.
bool frameGood(const uint8_t* frame);

// Synchronises on the preamble and stores block 0 at image address 0.
int readSyncroStream(TrsPort& port, Image& image);

// One step of getProgress; returns the percentage.
uint32_t progressStep(DownloadState& s);

}  // namespace r750
