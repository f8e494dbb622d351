#pragma once
// Deep stops of the RGBM model. A logged dive carries up to two deep stops in
// its record; a planned dive (simulation mode) works them out from the running
// mean depth of the samples deeper than 12 m and the current ceiling index.
// While the diver is within 1 m of a deep stop the sample's vertical-deep flag
// is 0, which the screens use to show the stop.

#include <array>
#include <cstdint>

class RgbmDeepStops {
public:
    // Room for five planner deep stops and the closing entry (entries 1..6).
    static constexpr int16_t LIST_CAPACITY = 6;
    // Only samples deeper than this count toward the mean, and a planner deep
    // stop must be deeper than it.
    static constexpr float MEAN_FLOOR = 12.0f;

    // Start of a dive: the record's deep stops (metres, rounded half to even)
    // and how many it holds: 1 when the first, rounded, is above 0, 2 when the
    // second is.
    void diveStart(float recordedDeepStop1, float recordedDeepStop2);
    // Start of the sample loop: the running mean, the saved ceiling index and the planner list.
    void reset();
    // One sample at `depth`, `k` the ceiling index the previous sample left:
    // updates the running mean, the planner list (planner mode) and the saved
    // index, and returns the sample's vertical-deep flag.
    int16_t sampleStep(float depth, int16_t k, bool plannerMode);

    float meanDepth() const { return m_mean; }
    int16_t recordedCount() const { return m_recordedCount; }
    int16_t plannerCount() const { return m_inForce; }
    int16_t getDeepStop1(bool plannerMode) const;
    int16_t getDeepStop2(bool plannerMode) const;

private:
    static bool near(int16_t stop, float depth) { return stop - 1.0 < depth && depth < stop + 1.0; }
    void workOutList(int16_t k);

    int16_t m_recorded1 = 0;
    int16_t m_recorded2 = 0;
    int16_t m_recordedCount = 0;
    float m_sum = 0;
    int16_t m_number = 0;
    float m_mean = 0;
    int16_t m_savedK = 0;
    std::array<int16_t, LIST_CAPACITY + 1> m_list{};  // entries 1..6
    int16_t m_listCount = 0;
    float m_lastMean = 0;
    int16_t m_inForce = 0;
};
