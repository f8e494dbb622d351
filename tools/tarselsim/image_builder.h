// Builds memory images of Tarsel-family dive computers: the fixed area, dive records
// of every layout written into the ring (wrapping at its end), ptrnext, the
// free-sample area and PTRNEXT_FREE. Each record can also give the cells a host
// should read for it, straight from the values it was built from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarselsim {

inline constexpr uint32_t IMAGE_SIZE = 32768;
inline constexpr uint32_t STREAM_SIZE = 16384;  // the part of the memory a download sends
inline constexpr uint32_t RING_START = 112;

using Image = std::array<uint8_t, IMAGE_SIZE>;

enum class Layout { Mirel, Brevan, Tarsel, TarselAir, FennicAir };

struct ScubaSample {
    uint16_t depth = 0;  // decimetres, 11 bits
    uint8_t rate = 0;    // ascent-rate value, 2 bits
    bool stop = false;
    bool deco = false;
    bool flag3 = false;            // bit 3 of the second byte
    uint8_t extra[3] = {0, 0, 0};  // tank bytes of the Air layouts (Tarsel Air: 3, Fennic Air: 1)
};

struct ScubaDive {
    uint8_t type = 0;  // the whole type byte
    uint8_t year = 9, month = 7, day = 14, hour = 10, minute = 30;
    uint16_t maxDepth = 0;  // decimetres
    uint8_t minTemp = 0;
    uint16_t autozero = 0;
    uint8_t water = 0;
    uint8_t settings[10] = {};  // header bytes 0-9
    uint8_t o2 = 21, ppo2 = 14, cnsStart = 0, cnsMax = 0, o2Deco = 0, avgDepth = 0, ppo2Deco = 0;
    uint16_t deepStops = 0;
    uint16_t tissues[10] = {};
    // Air layouts only.
    uint16_t volume = 0, tank = 0, hpStart = 0, hpEnd = 0;
    uint8_t consumption = 0;
    bool badTail = false;
    std::vector<ScubaSample> samples;
};

struct FreeDive {
    uint16_t depth = 0;  // decimetres
    uint8_t diveSec = 0, diveMin = 0, surfSec = 0, surfMin = 0;
};

struct FreeSession {
    uint8_t type = 2;
    uint8_t year = 9, month = 7, day = 14, hour = 10, minute = 30;
    uint16_t maxDepth = 0;
    uint8_t minTemp = 0;
    uint16_t autozero = 0;
    uint8_t water = 0;
    uint8_t diveTimeMaxMin = 0, diveTimeMaxSec = 0;
    uint8_t surfAlarm = 0, surfAlarmMin = 0, surfAlarmSec = 0;
    uint8_t maxDepthAlarm = 0;
    uint16_t maxDepthAlarmValue = 0;
    uint8_t diveTimeAlarm = 0, diveTimeAlarmMin = 0, diveTimeAlarmSec = 0;
    uint8_t depthAlarm = 0;
    uint16_t depthAlarmValue = 0;
    std::vector<FreeDive> dives;
};

// Record bytes from the length word up: length, samples, header.
std::vector<uint8_t> scubaRecordBytes(const ScubaDive& d, Layout layout);
std::vector<uint8_t> freeRecordBytes(const FreeSession& s);

// Cells a host reads for the record (header cells then sample cells). `byte10` is
// image byte 10, which changes three Tarsel-layout cells.
std::vector<int32_t> scubaCells(const ScubaDive& d, Layout layout, uint8_t byte10 = 0);
std::vector<int32_t> freeCells(const FreeSession& s, Layout layout);

// Layout and ring end of a model code, as the dive computer uses them.
Layout layoutOf(uint16_t modelCode);
uint32_t ringEnd(uint16_t modelCode);
uint32_t freeBase(uint16_t modelCode);  // 0 when the model has no free-sample area

class ImageBuilder {
public:
    // `brevan` writes the identification bytes that turn code 17 into a Brevan.
    explicit ImageBuilder(uint16_t modelCode, bool brevan = false);

    uint16_t modelCode() const { return code_; }
    Layout layout() const { return layout_; }
    uint32_t ringEnd() const { return ringEnd_; }

    // Where the oldest record begins (default: the ring's start). Also moves ptrnext.
    void setWritePosition(uint32_t pos);
    uint32_t writePosition() const { return pos_; }

    // Records are written oldest first; each becomes the newest and moves ptrnext.
    void addScuba(const ScubaDive& d);
    void addFree(const FreeSession& s);
    // Any bytes, framed or not (broken records).
    void addRaw(const std::vector<uint8_t>& bytes);

    // Free-sample area words from the base; PTRNEXT_FREE := base + 2 x count + oddExtra.
    void setFreeArea(const std::vector<uint16_t>& words, uint32_t oddExtra = 0);
    void setPtrNext(uint16_t p);
    void setPtrNextFree(uint16_t p);
    void setByte(uint32_t addr, uint8_t v) { image_[addr] = v; }
    void setFreeOwner(uint8_t position) { image_[95] = position; }

    const Image& image() const { return image_; }
    Image& image() { return image_; }

private:
    void writeRing(const std::vector<uint8_t>& bytes);

    uint16_t code_;
    Layout layout_;
    uint32_t ringEnd_;
    uint32_t pos_ = RING_START;
    Image image_{};
};

}  // namespace tarselsim
