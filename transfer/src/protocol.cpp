/*
 * Receives the memory stream into the image, one step for each call of progressStep. While the
 * model code is not a downloadable one, a step searches for the start markers with
 * readSyncroStream and takes the model from block 0. After that a step reads both copies of one
 * block, and a last step closes the port and marks the download finished. One copy with a matching
 * sum is enough for a block.
 */
#include "protocol.h"

#include "log.h"

#include <cstring>

namespace r750 {

// The sum wraps at 8 bits: data adding up to 300 needs a sum byte of 44.
bool frameGood(const uint8_t* frame) {
    uint8_t sum = 0;
    for (uint32_t i = 0; i < BLOCK_SIZE; ++i) sum = static_cast<uint8_t>(sum + frame[i]);
    return sum == frame[BLOCK_SIZE];
}

namespace {

bool readByte(TrsPort& port, uint8_t& b) { return TrsRxBuffer(port, &b, 1) == 1; }

// Reads bytes while `skip(b)` holds, at most SYNC_LIMIT of them.
template <class Skip>
bool skipWhile(TrsPort& port, uint8_t& b, Skip skip, int stage) {
    // `b` carries over between stages and is tested before reading, so a stage may read nothing;
    // it ends holding the first byte that fails `skip`.
    uint32_t reads = 0;
    while (skip(b)) {
        if (!readByte(port, b)) return false;
        if (++reads > SYNC_LIMIT) {
            LogDebug("[readSyncroStream] ERRORE %d\n", stage);
            return false;
        }
    }
    LogDebug("[readSyncroStream] stage %d ended on 0x%02X after %u bytes\n", stage, b, reads);
    return true;
}

}  // namespace

int readSyncroStream(TrsPort& port, Image& image) {
    uint8_t b = 0;
    if (!readByte(port, b)) {
        LogDebug("[readSyncroStream] nothing received\n");
        return 0;
    }
    // The stages pass the lead-in, the 0x11 run, the gap and the 0xEE run. When listening starts
    // inside the 0xEE run, this stage stops on 0xEE and the next two read nothing.
    if (!skipWhile(
            port, b, [](uint8_t x) { return x != 0x11 && x != 0xEE; }, 1))
        return 0;
    if (!skipWhile(
            port, b, [](uint8_t x) { return x == 0x11; }, 2))
        return 0;
    if (!skipWhile(
            port, b, [](uint8_t x) { return x != 0xEE; }, 3))
        return 0;
    if (!skipWhile(
            port, b, [](uint8_t x) { return x == 0xEE; }, 4))
        return 0;
    LogInfo("[readSyncroStream] SYNCRO OK\n");
    LogInfo("[readSyncroStream] START DATA STREAM\n");

    uint8_t frame[FRAME_SIZE] = {};
    frame[0] = b;  // the byte that ended the 0xEE run is data byte 0 of block 0
    if (TrsRxBuffer(port, frame + 1, FRAME_SIZE - 1) == 0) return 0;
    std::memcpy(image.data(), frame, BLOCK_SIZE);
    if (frameGood(frame)) {
        // Reading it still matters: it leaves the stream at the first copy of block 1, where the
        // next step starts.
        uint8_t second[FRAME_SIZE];
        TrsRxBuffer(port, second, FRAME_SIZE);  // the second copy is not needed
        return 1;
    }
    LogDebug("[readSyncroStream] first copy of block 0 bad\n");
    std::memset(frame, 0, sizeof frame);
    if (TrsRxBuffer(port, frame, FRAME_SIZE) == 0) return 0;
    std::memcpy(image.data(), frame, BLOCK_SIZE);
    return frameGood(frame) ? 1 : 0;
}

uint32_t progressStep(DownloadState& s) {
    s.eepromSize = DOWNLOAD_SIZE;
    if (!isDownloadable(s.iDCType)) {
        if (readSyncroStream(s.trsPort, s.eepromImage) == 1) {
            const Image& img = s.eepromImage;
            // High byte first: bytes 0 and 17 give 17, bytes 6 and 0 give 1536.
            s.iDCType = img[0] * 256 + img[1];
            // Code 17 alone does not settle the model: either of these triples in bytes 12 to 14
            // makes it a Brevan.
            if (s.iDCType == DC_MIREL &&
                ((img[12] == 21 && img[13] == 1 && img[14] == 8) || (img[12] == 12 && img[13] == 5 && img[14] == 8)))
                s.iDCType = DC_BREVAN;
            // An unknown model is only logged. Its code is not downloadable, so the next step
            // searches for the markers again.
            if (s.iDCType < DC_MIREL || (s.iDCType > DC_BREVAN && s.iDCType != DC_TARSEL))
                LogInfo("[getProgress] iDCType %d, unknown model\n", s.iDCType);
            s.blockAddress = BLOCK_SIZE;
            contoEventi() = 32;
        }
    } else if (s.blockAddress < s.eepromSize) {
        int outstanding = 2;
        uint8_t frame[FRAME_SIZE];
        for (int copy = 1; copy <= 2; ++copy) {
            std::memset(frame, 0, sizeof frame);
            if (TrsRxBuffer(s.trsPort, frame, FRAME_SIZE) == 0) continue;
            // The block address is at most the download size, so the block fits the image.
            std::memcpy(s.eepromImage.data() + s.blockAddress, frame, BLOCK_SIZE);
            const bool good = frameGood(frame);
            LogDebug("[getProgress] block 0x%04X copy %d sum %s\n", s.blockAddress, copy, good ? "ok" : "wrong");
            // At address 0x40 a good first copy moves on to 0x60 and leaves outstanding at 1, so a
            // good second copy does not move it again. After a bad first copy outstanding is still
            // 2, and the second does the moving.
            if (good) {
                // After a good first copy the second only fills the next block's place.
                if (copy == 1 || outstanding == 2) s.blockAddress += BLOCK_SIZE;
                --outstanding;
            }
        }
        if (outstanding == 2) {
            LogInfo("[getProgress] DOWNLOAD ERROR\n");
            s.downloadStatus = STATUS_ERROR;
            TrsClose(s.trsPort);
        }
    } else {
        // Reached one call after the last block. That earlier call already returned 100 with the
        // status still downloading, so the end is told by the status, not the percentage.
        s.downloadStatus = STATUS_FINISHED;
        LogInfo("[getProgress] DOWNLOAD FINISH\n");
        TrsClose(s.trsPort);
        DumpEepromImage(s.eepromImage.data(), IMAGE_SIZE);
    }
    const uint32_t percent = s.blockAddress * 100u / s.eepromSize;
    LogDebug("[getProgress] %u%%\n", percent);
    return percent;
}

}  // namespace r750
