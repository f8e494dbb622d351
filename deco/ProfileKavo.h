#pragma once
// The decompression model of codes 1 and 2: eleven dissolved-nitrogen
// compartments in feet of sea water, linear M-values (M0 plus a slope per
// stop), stops every 10 ft shown as 3 m, an ascent rate of 50 ft per minute,
// and the shared oxygen clock and safety stop. It has no deep stops and no tank
// data. Each sample is 20 s; at most 900 samples (300 minutes) are computed.

#include "FloatPowers.h"
#include "KavoTables.h"
#include "TissueModelBase.h"

#include <array>

class ProfileKavo final : public TissueModelBase {
public:
    // Shown when a dive is longer than the tables; the first 900 samples are computed.
    static const QString& longDiveNotice();

    ProfileKavo();

    int16_t getVerticalDeep(int16_t) const override { return 1; }
    int16_t getDeepStop1() const override { return -1; }
    int16_t getDeepStop2() const override { return -1; }
    // No tank data in this family.
    int16_t getProgressiveTankPressure(int16_t) const override { return 0; }
    int16_t getTankConsuption(int16_t) const override { return 0; }
    void compute() override;

    // Inspired nitrogen pressure (fsw) of the sample last computed.
    float inspiredNitrogen() const { return m_piN2; }

private:
    using Pressures = std::array<float, kavo::TISSUES>;

    // Everything the tissue loop reads from the dive besides the sample depths.
    struct Inputs {
        Pressures startTissue{};
        float oxygen = 0;
        float startCNS = 0;
        int16_t altitude = 0;
        bool operator==(const Inputs&) const = default;
    };

    void computeSample(int32_t i);
    void loadTissues(int32_t i);
    void saveTissues() { m_saved = m_p; }
    void restoreTissues() { m_p = m_saved; }
    void ascentTissueUpdate();
    void findCeilingStop();
    int16_t computeNoDecoTime();
    void minutesToRatioCapped(size_t j, float r, int16_t& best) const;
    void computeDecoSchedule(int32_t i);
    int16_t minutesToRatio(size_t j, float r) const;
    float mValue(size_t j, int32_t stop) const;

    std::array<FloatPowers, kavo::TISSUES> m_d1Powers;
    std::array<FloatPowers, kavo::TISSUES> m_d10Powers;

    Pressures m_p{};
    Pressures m_saved{};
    std::array<int16_t, kavo::TISSUES> m_controlling{};
    int16_t m_k = 0;
    float m_fN2 = 0.79f;
    float m_piN2 = 0;
    float m_surfaceMsw = 10;
    float m_feetPerMetre = 3.3f;
    float m_depthFeet = 0;
    Inputs m_lastInputs;
    int16_t m_travelMinutes = 0;  // minutes of the last worked-out ascent, kept between samples
};
