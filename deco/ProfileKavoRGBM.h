#pragma once
// The decompression model of the RGBM family (codes 4, 8, 16, 32, 64, 128):
// ten nitrogen compartments in bar with exponential uptake, linear M-values
// that the repetitive-dive factors lower, stops every 3 m down to 24 m, an
// ascent speed of 10 m/min, deep stops, tank data, and the shared oxygen clock
// and safety stop. Each sample is 20 s; at most 15000 samples are computed.

#include "ExpMinutes.h"
#include "RgbmDeepStops.h"
#include "RgbmReductionFactors.h"
#include "RgbmTables.h"
#include "RgbmTank.h"
#include "TissueModelBase.h"

#include <array>

class ProfileKavoRGBM final : public TissueModelBase {
public:
    // Shown when a dive is longer than the tables; the first 15000 samples are computed.
    static const QString& longDiveNotice();

    ProfileKavoRGBM();

    int16_t getVerticalDeep(int16_t iStep) const override { return at(m_verticalDeep, iStep); }
    int16_t getDeepStop1() const override { return m_deepStops.getDeepStop1(m_simulation); }
    int16_t getDeepStop2() const override { return m_deepStops.getDeepStop2(m_simulation); }
    int16_t getProgressiveTankPressure(int16_t iStep) const override {
        return m_tank.getProgressiveTankPressure(iStep);
    }
    int16_t getTankConsuption(int16_t iStep) const override { return m_tank.getTankConsuption(iStep); }
    void compute() override;

    // State of the last computed sample, for checks by hand.
    float inspiredNitrogen() const { return m_pN2; }
    float effectiveM0(int c) const { return m_effectiveM0[static_cast<size_t>(c)]; }
    const RgbmReductionFactors& factors() const { return m_factors; }

private:
    using Pressures = std::array<float, rgbm::TISSUES>;

    // Everything the tissue loop reads from the dive besides the sample depths,
    // and the simulation flag.
    struct Inputs {
        Pressures startTissue{};
        float oxygen = 0;
        float startCNS = 0;
        int16_t altitude = 0;
        int16_t personalFactor = 0;
        float previousMean = 0;
        float tsr = 0;
        float diveDays = 0;
        float deepStop1 = 0;
        float deepStop2 = 0;
        bool fresh = false;
        bool simulation = false;
        bool operator==(const Inputs&) const = default;
    };

    void startRun(const Inputs& in);
    void computeSample(int32_t i, bool fresh);
    void loadTissues(int32_t i);
    void saveTissues() { m_saved = m_tissue; }
    void restoreTissues() { m_tissue = m_saved; }
    void ascentTissueUpdate(float depth);
    // Compartment c's M-value at stop index `stop`, as the repetitive-dive factors have lowered it.
    float mValue(size_t c, int32_t stop) const;
    void findCeilingStop();
    int16_t computeNoDecoTime(float depth);
    void computeDecoSchedule(int32_t i);
    // floor(-(T / 0.693) x ln(q)): whole minutes until the gap shrinks to q.
    static int16_t minutesToShare(size_t c, double q);

    ExpMinutes m_expMinutes;
    std::array<double, rgbm::TISSUES> m_sampleFactor{};

    std::vector<int16_t> m_verticalDeep;
    RgbmTank m_tank;
    RgbmDeepStops m_deepStops;
    RgbmReductionFactors m_factors;

    Pressures m_tissue{};
    Pressures m_saved{};
    Pressures m_baseM0{};
    Pressures m_effectiveM0{};
    Pressures m_effectiveSlope{};
    std::array<int16_t, rgbm::TISSUES> m_controlling{};
    int16_t m_k = 0;
    float m_fN2 = 0.79f;
    float m_pN2 = 0;
    float m_ambient = 0;
    float m_surfacePressure = 1;
    Inputs m_lastInputs;
    int16_t m_travelMinutes = 0;  // minutes of the last worked-out ascent, kept between samples
    int16_t m_decoDeepStops = 0;  // deep stops the dive records, added to the ascent time
};
