/*
 * Steps eleven compartment pressures through the dive and derives a ceiling and times for each
 * sample. compute picks a full or a resumed run; computeSample then loads the tissues, tries an
 * ascent to the last ceiling, searches the new one and works out either a stop schedule or a
 * no-stop time. The trial ascents and planned stops overwrite m_p, so the loaded pressures wait in
 * m_saved and must be back in m_p before the next sample. The stop index m_k, the oxygen clock and
 * the safety stop also carry over from sample to sample.
 */
#include "ProfileKavo.h"

#include "CeilingStop.h"
#include "platform/AppError.h"
#include "platform/Convert.h"

#include <cmath>
#include <cstdlib>

using namespace kavo;

const QString& ProfileKavo::longDiveNotice() {
    static const QString text = longDiveText(300);
    return text;
}

ProfileKavo::ProfileKavo() : TissueModelBase(TISSUES, TABLE_SIZE) {
    for (size_t j = 0; j < TISSUES; ++j) {
        m_d1Powers[j].setBase(D1[j]);
        m_d10Powers[j].setBase(D10[j]);
    }
}

float ProfileKavo::mValue(size_t j, int32_t stop) const {
    return static_cast<float>(static_cast<double>(M0[j]) + stop * static_cast<double>(DM[j]));
}

void ProfileKavo::compute() {
    Dive& d = dive();
    Inputs in;
    for (int16_t j = 1; j <= TISSUES; ++j) in.startTissue[static_cast<size_t>(j - 1)] = d.getStartTissue(j);
    in.oxygen = d.getNitroxMixture();
    in.startCNS = d.getStartCNS();
    in.altitude = d.getAltitude();
    int16_t n = d.getSamplesCount();
    m_fN2 = static_cast<float>(1.0 - in.oxygen / 100.0);
    const bool resumable = m_resumable;
    m_resumable = false;  // until this run has finished
    // An empty dive leaves the start tissues and start CNS as its result. The altitude is not
    // looked at, and m_resumable stays false, so the next run starts from the beginning.
    if (n == 0) {
        m_p = in.startTissue;
        m_oxygen.start(in.oxygen, in.startCNS);
        m_elaborated = true;
        return;
    }
    // Only classes 0..3 exist; anything else is refused before a table changes.
    if (in.altitude < 0 || in.altitude > 3) throw AppError::subscript(QStringLiteral("ProfileKavo.compute"));
    n = capSampleCount(n, SAMPLE_LIMIT, longDiveNotice());

    const int32_t firstChanged = readSamples(n);
    m_depth[static_cast<size_t>(n) + 1] = 0.0f;

    int32_t from = 1;
    // A run may continue only if the header inputs are equal and no sample already computed has
    // changed or gone. With 90 samples done, 120 now present and the first change at 91, it goes
    // on at 91 with the tissues, ceiling and clocks as sample 90 left them.
    if (resumable && in == m_lastInputs && n >= m_doneSamples && firstChanged > m_doneSamples) {
        from = m_doneSamples + 1;
    } else {
        // Whatever one sample hands to the next must be reset here, or a full run would depend on
        // the dive computed before.
        m_p = in.startTissue;
        m_oxygen.start(in.oxygen, in.startCNS);
        m_surfaceMsw = SURFACE_MSW[static_cast<size_t>(in.altitude)];
        m_feetPerMetre = FEET_PER_METRE[static_cast<size_t>(in.altitude)];
        m_k = 0;
        m_travelMinutes = 0;  // so that computing the same dive again gives the same values
        m_controlling.fill(0);
        m_safety.reset();
    }

    for (int32_t i = from; i <= n; ++i) computeSample(i);

    m_lastInputs = in;
    m_doneSamples = n;
    m_resumable = true;
    m_elaborated = true;
}

void ProfileKavo::computeSample(int32_t i) {
    const auto si = static_cast<size_t>(i);
    const float depth = m_depth[si];
    // Depth in feet for comparing with stops uses one fixed factor; the inspired pressure below
    // uses the factor of the altitude class.
    m_depthFeet = static_cast<float>(static_cast<double>(depth) * FEET_PER_METRE_STOPS);

    m_shownCNS[si] = m_oxygen.updateOxygenExposure(depth);
    m_safety.arm(depth);

    // Equivalent air depth (metres), then the inspired nitrogen in fsw.
    const double ps = m_surfaceMsw;
    // Taking N2_AIR as 0.79 and 10 m of surface pressure, a 32 % mix at 30 m gives 40 x 0.68 /
    // 0.79 - 10 = 24.4 m.
    const auto ead = static_cast<float>((ps + depth) * static_cast<double>(m_fN2) / N2_AIR - ps);
    m_piN2 = static_cast<float>((ps + ead) * static_cast<double>(m_feetPerMetre) * N2_AIR);

    loadTissues(i);
    saveTissues();
    // m_k is still the ceiling of the previous sample here. Below that stop, the search sees the
    // tissues as they would arrive there; otherwise it sees them as loaded, and m_travelMinutes
    // keeps its earlier value.
    if (m_depthFeet > STOP_FEET[static_cast<size_t>(m_k)]) ascentTissueUpdate();

    findCeilingStop();
    // Keeps m_k within the stop tables, which it indexes here and in the next sample.
    if (m_k > MAX_STOP) m_k = MAX_STOP;
    m_ceiling[si] = m_k;

    if (m_k > 0) {
        m_safety.disarm();
        computeDecoSchedule(i);
    } else {
        m_noDecoMinutes[si] = computeNoDecoTime();
        m_safetyMinutes[si] = m_safety.countDown(depth);
    }
}

void ProfileKavo::loadTissues(int32_t i) {
    float* load = loads(i);
    const double piN2 = m_piN2;
    for (size_t j = 0; j < TISSUES; ++j) {
        const double p = m_p[j];
        // U20 is the share of the gap closed in one sample: from 25 towards 75 with a share of 0.1
        // the pressure becomes 30.
        m_p[j] = static_cast<float>(p + (piN2 - p) * static_cast<double>(U20[j]));
        load[j] = static_cast<float>(static_cast<double>(m_p[j]) * 100.0 / static_cast<double>(M0[j]));
    }
}

namespace {
// |R(x) \ 50|: whole minutes of an ascent of x feet at 50 ft per minute; R rounds
// half to even before the whole-number division.
int16_t ascentMinutesFor(double feet) {
    const int32_t whole = convert::toInt32(feet);
    return convert::toInt16(std::abs(whole / static_cast<int32_t>(ASCENT_FT_PER_MIN)));
}
}  // namespace

void ProfileKavo::ascentTissueUpdate() {
    saveTissues();
    m_travelMinutes = ascentMinutesFor(static_cast<double>(m_depthFeet) - STOP_FEET[static_cast<size_t>(m_k)]);
    // The whole ascent is treated as a stay at one pressure, the mean of the nitrogen at the stop
    // and at the present depth.
    const auto mean =
        static_cast<float>((static_cast<double>(STOP_ABSOLUTE_FSW[static_cast<size_t>(m_k)]) * N2_AIR + m_piN2) / 2.0);
    for (size_t j = 0; j < TISSUES; ++j)
        m_p[j] = static_cast<float>(mean + (static_cast<double>(m_p[j]) - mean) *
                                               static_cast<double>(m_d1Powers[j](m_travelMinutes)));
}

void ProfileKavo::findCeilingStop() {
    ceilingStop::find(m_p, m_controlling, m_k, [this](size_t j, int32_t stop) { return mValue(j, stop); });
}

int16_t ProfileKavo::computeNoDecoTime() {
    // Drops the trial ascent, since the remaining time is counted from the tissues at depth.
    restoreTissues();
    const double piN2 = m_piN2;
    const auto mean = static_cast<float>((piN2 + SURFACE_PIN2) / 2.0);
    m_travelMinutes = ascentMinutesFor(m_depthFeet);
    int16_t best = MINUTES_CAP;
    for (size_t j = 0; j < TISSUES; ++j) {
        const float f = m_d1Powers[j](m_travelMinutes);
        if (f == 0.0f) continue;
        // The greatest pressure that still reaches the surface at M0 after the ascent.
        const auto pMax = static_cast<float>((static_cast<double>(M0[j]) - (1.0 - f) * mean) / f);
        const double gap = static_cast<double>(m_p[j]) - piN2;
        if (gap == 0.0) continue;  // a compartment at the inspired pressure sets no limit
        const auto r = static_cast<float>((pMax - piN2) / gap);
        // r is the share of the present gap still open when pMax is reached: from 40 towards 80
        // with pMax 60 it is 0.5. Zero or less means that pMax is not reached at this depth, above
        // 1 that it does not lie ahead.
        if (r > 0.0f && r <= 1.0f) minutesToRatioCapped(j, r, best);
    }
    return best;
}

void ProfileKavo::minutesToRatioCapped(size_t j, float r, int16_t& best) const {
    const double d10 = D10[j];
    const double d1 = D1[j];
    int32_t t = 0;
    float g = 1.0f;
    // Counts in tens until the remaining share g is no longer above r, steps back once, then
    // counts in ones; the result is the last minute with g still above r. With D10 0.5, D1 0.933
    // and r 0.3 the tens stop at 20, the ones run from 10 to 18, and the answer is 17. A
    // compartment already past best cannot lower it and leaves early. r must be above zero for the
    // loops to end.
    for (;;) {
        g = static_cast<float>(g * d10);
        t += 10;
        if (!(g > r)) break;
        if (t > best) return;
    }
    g = static_cast<float>(g / d10);
    t -= 10;
    for (;;) {
        g = static_cast<float>(g * d1);
        t += 1;
        if (!(g > r)) break;
        if (t > best) return;
    }
    t -= 1;
    if (t <= best) best = static_cast<int16_t>(t);
}

// The same count without the early exit, because a stop needs its longest time and not the
// shortest.
int16_t ProfileKavo::minutesToRatio(size_t j, float r) const {
    const double d10 = D10[j];
    const double d1 = D1[j];
    int32_t t = 0;
    float g = 1.0f;
    do {
        g = static_cast<float>(g * d10);
        t += 10;
    } while (g > r);
    g = static_cast<float>(g / d10);
    t -= 10;
    do {
        g = static_cast<float>(g * d1);
        t += 1;
    } while (g > r);
    // Minutes are 16-bit: a count beyond that is an overflow, as the dive computers have it.
    return convert::toInt16(t - 1);
}

void ProfileKavo::computeDecoSchedule(int32_t i) {
    int16_t total = 0;
    int16_t decoMinutes = 0;
    for (int32_t s = m_k; s >= 1; --s) {
        int16_t stopTime = 0;
        const auto piS = static_cast<float>(static_cast<double>(STOP_ABSOLUTE_FSW[static_cast<size_t>(s)]) * m_fN2);
        for (size_t j = 0; j < TISSUES; ++j) {
            if (m_controlling[j] != 1) continue;
            const double gap = static_cast<double>(piS) - m_p[j];
            if (gap == 0.0) continue;
            // The share of the gap left once the tissue has fallen to the M-value of the next stop
            // up: at 20 inspired, from 60 down to 50, it is 30 / 40 = 0.75.
            const auto r = static_cast<float>((static_cast<double>(piS) - mValue(j, s - 1)) / gap);
            if (r > 0.0f && r < 1.0f) {
                const int16_t t = minutesToRatio(j, r);
                if (t > stopTime) stopTime = t;
            }
        }
        if (stopTime == 0) stopTime = 1;  // every stop lasts at least one minute
        total = convert::toInt16(static_cast<int32_t>(total) + stopTime);
        // Splits the stay for the two power tables: 23 minutes are two tens and three ones.
        const int32_t tens = stopTime / 10;
        const int32_t ones = stopTime - 10 * tens;
        for (size_t j = 0; j < TISSUES; ++j)
            m_p[j] = static_cast<float>(static_cast<double>(piS) + (static_cast<double>(m_p[j]) - piS) *
                                                                       static_cast<double>(m_d10Powers[j](tens)) *
                                                                       static_cast<double>(m_d1Powers[j](ones)));
        // Marks the compartments that will hold the diver at stop s - 1, whose goal is s - 2.
        // After the last stop there is no such goal.
        if (s > 1)
            for (size_t j = 0; j < TISSUES; ++j) m_controlling[j] = m_p[j] >= mValue(j, s - 2) ? 1 : 0;
        // Only the deepest stop is reported as the deco time; the others count in the ascent time.
        if (s == m_k) decoMinutes = stopTime;
    }
    int32_t ascent = static_cast<int32_t>(m_travelMinutes) + total + 1;
    if (ascent >= 100) ascent = MINUTES_CAP;
    const auto si = static_cast<size_t>(i);
    m_decoMinutes[si] = decoMinutes;
    m_stopIndex[si] = m_k;
    m_ascentMinutes[si] = static_cast<int16_t>(ascent);
    // The stops were only planned, so the next sample must load from the real tissues.
    restoreTissues();
}
