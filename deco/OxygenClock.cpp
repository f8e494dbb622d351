#include "OxygenClock.h"

#include "platform/Convert.h"

#include <array>
#include <cmath>

namespace {
// Minutes a diver may spend in each PO2 band (0.5-0.6 bar, ..., 1.6-1.7 bar).
constexpr std::array<float, 12> kLimitMinutes = {720, 570, 450, 360, 300, 240, 210, 180, 150, 135, 120, 75};
}  // namespace

void OxygenClock::start(float oxygenPercent, float startCNS) {
    m_oxygenPercent = oxygenPercent;
    m_runningCNS = startCNS;
    m_po2 = 0.0f;
}

float OxygenClock::oxygenLimitMinutes(float po2) {
    // Int() rounds down; the band is held inside the table so every PO2 finds a limit.
    const double band = std::floor(static_cast<double>(po2) * 10.0 - 5.0);
    if (!(band > 0.0)) return kLimitMinutes[0];
    if (band > 11.0) return kLimitMinutes[11];
    return kLimitMinutes[static_cast<size_t>(band)];
}

float OxygenClock::shownCNS(float runningCNS) {
    if (!(runningCNS > SHOWN_ZERO_UP_TO)) return 0.0f;
    if (runningCNS > SHOWN_CEILING) return SHOWN_CEILING;
    const auto r = static_cast<int32_t>(convert::roundHalfEven(runningCNS));
    return static_cast<float>((r / 5) * 5 + 5);
}

int16_t OxygenClock::reportedCNS(float shown) {
    if (shown > CNS_CAP) return CNS_CAP;
    return convert::toInt16(shown);
}

float OxygenClock::updateOxygenExposure(float depth) {
    // Neither the water type nor the altitude enters the PO2.
    m_po2 = static_cast<float>((static_cast<double>(depth) / 10.0 + 1.0) * m_oxygenPercent / 100.0);
    double cns = m_runningCNS;
    if (m_po2 > PO2_FAST)
        cns += FAST_RATE_PER_SAMPLE;
    else if (m_po2 < PO2_DECAY)
        cns -= DECAY_PER_SAMPLE;  // no lower limit: a long surface stay goes below 0
    else
        cns += SHARE_PER_SAMPLE / oxygenLimitMinutes(m_po2);
    m_runningCNS = static_cast<float>(cns);
    return shownCNS(m_runningCNS);
}
