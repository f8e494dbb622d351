#pragma once
// The oxygen clock both tissue models run at every sample: the oxygen partial
// pressure of the breathing mix at the sample's depth and the running CNS
// oxygen exposure, with the value the dive computer screens show for it.
// Values are kept as 32-bit floats between steps, as the dive computers do.

#include <cstdint>

class OxygenClock {
public:
    // PO2 above which the fast rate applies, compared as a 32-bit float.
    static constexpr float PO2_FAST = 1.7f;
    // PO2 below which the exposure decays.
    static constexpr double PO2_DECAY = 0.5;
    // Percent points per 20-s sample.
    static constexpr double FAST_RATE_PER_SAMPLE = 22.0 / 3.0;
    static constexpr double DECAY_PER_SAMPLE = 0.08;
    // Percent points that one minute at a band's limit adds, spread over its minutes.
    static constexpr double SHARE_PER_SAMPLE = 33.33;
    static constexpr float SHOWN_ZERO_UP_TO = 2.5f;
    static constexpr float SHOWN_CEILING = 120.0f;
    // What getCNS reports for every shown value above it.
    static constexpr int16_t CNS_CAP = 99;

    // Starts a run: the mix's oxygen percentage (21 unless nitrox) and the start CNS.
    void start(float oxygenPercent, float startCNS);

    // One sample at `depth` metres: updates the PO2 and the running CNS and
    // returns the shown CNS of the sample.
    float updateOxygenExposure(float depth);

    float po2() const { return m_po2; }
    float runningCNS() const { return m_runningCNS; }

    // Limit in minutes of the band of `po2`: band Int(PO2 x 10 - 5), held within 0..11.
    static float oxygenLimitMinutes(float po2);
    // The shown CNS for a running value: 0 up to 2.5, 120 above 120, otherwise
    // the next multiple of 5 above the value rounded half to even.
    static float shownCNS(float runningCNS);
    // The reader's view of a shown value: 99 above 99, else the value rounded half to even.
    static int16_t reportedCNS(float shown);

private:
    float m_oxygenPercent = 21.0f;
    float m_runningCNS = 0.0f;
    float m_po2 = 0.0f;
};
