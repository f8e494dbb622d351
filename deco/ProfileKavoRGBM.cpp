/*
 * Runs the tank over the dive and, except for a free dive, steps the tissues through the samples
 * against M-values that can shift from sample to sample. In computeSample the deep stops supply
 * the mean depth, the factors use it to set the effective M-values, and only then are tissues
 * loaded and the ceiling searched. That search decides between a no-stop time and a stop schedule.
 * Both work on m_tissue with m_saved as the way back, so the loaded pressures must be restored
 * before the next sample.
 */
#include "ProfileKavoRGBM.h"

#include "CeilingStop.h"
#include "platform/AppError.h"
#include "platform/Convert.h"

#include <cmath>

using namespace rgbm;

const QString& ProfileKavoRGBM::longDiveNotice() {
    static const QString text = longDiveText(250);
    return text;
}

ProfileKavoRGBM::ProfileKavoRGBM()
    : TissueModelBase(TISSUES, TABLE_SIZE), m_verticalDeep(static_cast<size_t>(TABLE_SIZE), 0) {
    // The share of the gap to the inspired pressure left after one sample. It depends only on the
    // half-time, so it is worked out once per model.
    for (size_t c = 0; c < TISSUES; ++c)
        m_sampleFactor[c] = std::exp(SAMPLE_EXPONENT / (60.0 * static_cast<double>(HALF_TIME[c])));
}

void ProfileKavoRGBM::compute() {
    Dive& d = dive();
    Inputs in;
    for (int16_t c = 0; c < TISSUES; ++c)
        in.startTissue[static_cast<size_t>(c)] = d.getStartTissue(static_cast<int16_t>(c + 1));
    in.startCNS = d.getStartCNS();
    in.altitude = d.getAltitude();
    in.personalFactor = d.getPersonalFactor();
    int16_t n = d.getSamplesCount();
    (void)d.getPPO2();  // read with the header; the model sets no limit from it
    in.oxygen = d.getNitroxMixture();
    m_fN2 = static_cast<float>(1.0 - in.oxygen / 100.0);
    in.previousMean = d.getDepthMeanPrec();
    in.tsr = d.getTSR();
    in.diveDays = d.getDiveDays();
    in.deepStop1 = d.getDeepStop1();
    in.deepStop2 = d.getDeepStop2();
    m_verticalDeep[0] = 1;
    in.fresh = !d.isSalt();
    // Part of the compared inputs because the deep-stop step reads it: switching simulation forces
    // a full run.
    in.simulation = m_simulation;

    const bool resumable = m_resumable;
    m_resumable = false;  // until this run has finished
    if (n > 0) {
        // The tank starts over on every compute, even when the tissues resume, so changed
        // pressures take effect without a full tissue run. A free dive gets the start and end but
        // no steps.
        m_tank.start(d.getStartTankPressure());
        const bool freeDive = d.isFreeDive();
        n = capSampleCount(n, SAMPLE_LIMIT, longDiveNotice());

        const int32_t firstChanged = readSamples(n);
        if (!freeDive)
            for (int32_t i = 1; i <= n; ++i)
                m_tank.step(i, [&d](int32_t j) { return d.getSampleMisc(static_cast<int16_t>(j)); });
        m_tank.end(n, d.getStopTankPressure());

        // No tissue model runs for a free-dive session.
        if (!freeDive) {
            if (in.altitude < 0 || in.altitude > 3)
                throw AppError::subscript(QStringLiteral("ProfileKavoRGBM.compute"));
            int32_t from = 1;
            // Any further header value that the tissue loop comes to use must take part in this
            // comparison, or a resumed run would join samples computed from different values.
            if (resumable && in == m_lastInputs && n >= m_doneSamples && firstChanged > m_doneSamples) {
                from = m_doneSamples + 1;
            } else {
                startRun(in);
            }
            m_depth[static_cast<size_t>(n) + 1] = 0.0f;
            for (int32_t i = from; i <= n; ++i) computeSample(i, in.fresh);
            m_verticalDeep[static_cast<size_t>(n) + 1] = 1;
            m_lastInputs = in;
            m_doneSamples = n;
            m_resumable = true;
        }
    }
    m_elaborated = true;
}

void ProfileKavoRGBM::startRun(const Inputs& in) {
    m_tissue = in.startTissue;
    m_oxygen.start(in.oxygen, in.startCNS);
    m_surfacePressure = SURFACE_PRESSURE[static_cast<size_t>(in.altitude)];
    const float personal = personalFactor(in.personalFactor);
    for (size_t c = 0; c < TISSUES; ++c) {
        // M0 is a multiple of the surface pressure here: 0.9 x 2 x 0.95 gives 1.71. The base value
        // stays as it is for the run, while the effective one starts equal to it and is passed to
        // the factors at each sample.
        m_baseM0[c] = static_cast<float>(static_cast<double>(m_surfacePressure) * M0[c] * personal);
        m_effectiveM0[c] = m_baseM0[c];
        m_effectiveSlope[c] = SLOPE[c];
    }
    m_factors.diveStart(in.diveDays, in.tsr, in.previousMean);
    m_deepStops.diveStart(in.deepStop1, in.deepStop2);
    // Read once the deep stops have been given the dive's values and before they are reset below;
    // computeDecoSchedule adds it to each ascent time.
    m_decoDeepStops = m_deepStops.recordedCount();

    m_k = 0;
    m_ambient = 0;
    m_travelMinutes = 0;  // so that computing the same dive again gives the same values
    m_controlling.fill(0);
    m_safety.reset();
    m_deepStops.reset();
    m_factors.reset();
}

void ProfileKavoRGBM::computeSample(int32_t i, bool fresh) {
    const auto si = static_cast<size_t>(i);
    const float depth = m_depth[si];
    m_shownCNS[si] = m_oxygen.updateOxygenExposure(depth);
    m_safety.arm(depth);

    // In fresh water 10 m add 1 to the pressure, so 20 m under a surface pressure of 1 give 3.
    m_ambient = static_cast<float>(fresh ? m_surfacePressure + static_cast<double>(depth) / 10.0
                                         : m_surfacePressure + depth * BAR_PER_METRE_SALT);
    m_pN2 = static_cast<float>(static_cast<double>(m_fN2) * m_ambient);

    // Must run before the factors, which take the mean depth from it, and it sees the ceiling of
    // the sample before.
    m_verticalDeep[si] = m_deepStops.sampleStep(depth, m_k, m_simulation);
    m_factors.sampleStep(m_deepStops.meanDepth(), m_surfacePressure, m_baseM0, m_effectiveM0, m_effectiveSlope);

    loadTissues(i);
    saveTissues();
    if (depth > STOP_DEPTH[static_cast<size_t>(m_k)])
        ascentTissueUpdate(depth);
    else
        saveTissues();

    findCeilingStop();
    if (m_k > MAX_STOP) m_k = MAX_STOP;
    m_ceiling[si] = m_k;

    if (m_k == 0) {
        m_noDecoMinutes[si] = computeNoDecoTime(depth);
        m_safetyMinutes[si] = m_safety.countDown(depth);
    } else {
        m_safety.disarm();
        computeDecoSchedule(i);
    }
}

void ProfileKavoRGBM::loadTissues(int32_t i) {
    float* load = loads(i);
    const double pN2 = m_pN2;
    for (size_t c = 0; c < TISSUES; ++c) {
        // With 3 inspired, a tissue at 1 and a factor of 0.9, the gap of -2 shrinks to -1.8 and
        // the tissue rises to 1.2.
        m_tissue[c] = static_cast<float>(pN2 + (static_cast<double>(m_tissue[c]) - pN2) * m_sampleFactor[c]);
        // Measured against the effective M-value, so the load can move even while the pressure
        // stands still.
        load[c] = static_cast<float>(static_cast<double>(m_tissue[c]) * 100.0 / static_cast<double>(m_effectiveM0[c]));
    }
}

void ProfileKavoRGBM::ascentTissueUpdate(float depth) {
    const size_t k = static_cast<size_t>(m_k);
    m_travelMinutes = convert::toInt16((static_cast<double>(depth) - STOP_DEPTH[k]) / ASCENT_SPEED);
    // The mean of the nitrogen at the stop and at depth; N2_AIR_HALF already holds the halving for
    // the stop's side.
    const auto pAsc = static_cast<float>(static_cast<double>(STOP_PRESSURE[k]) * N2_AIR_HALF + m_pN2 * 0.5);
    for (size_t c = 0; c < TISSUES; ++c)
        m_tissue[c] =
            static_cast<float>(pAsc + (static_cast<double>(m_tissue[c]) - pAsc) * m_expMinutes(c, m_travelMinutes));
}

float ProfileKavoRGBM::mValue(size_t c, int32_t stop) const {
    return static_cast<float>(stop * static_cast<double>(m_effectiveSlope[c]) + m_effectiveM0[c]);
}

void ProfileKavoRGBM::findCeilingStop() {
    ceilingStop::find(m_tissue, m_controlling, m_k, [this](size_t c, int32_t stop) { return mValue(c, stop); });
}

int16_t ProfileKavoRGBM::minutesToShare(size_t c, double q) {
    // Whole minutes until the share q of a gap remains: with a half-time of 10 and q 0.3 that is
    // 17.37, cut to 17. q must be above zero; the callers ensure this with strictlyBetween.
    return convert::toInt16(std::floor(-(static_cast<double>(HALF_TIME[c]) / LN2) * std::log(q)));
}

namespace {
// Takes the bounds in either order, so it serves rising and falling tissues. Equal bounds never
// pass, which also keeps the callers' divisions from having a zero divisor.
bool strictlyBetween(double x, double a, double b) { return (a < x && x < b) || (b < x && x < a); }
}  // namespace

int16_t ProfileKavoRGBM::computeNoDecoTime(float depth) {
    // The trial ascent is undone first, because the time is counted from the tissues at depth.
    restoreTissues();
    m_travelMinutes = convert::toInt16(static_cast<double>(depth) / ASCENT_SPEED);
    const double pN2 = m_pN2;
    const auto pAsc = static_cast<float>(pN2 * 0.5 + N2_AIR_HALF);
    int16_t result = NO_LIMIT;
    for (size_t c = 0; c < TISSUES; ++c) {
        const auto e = static_cast<float>(m_expMinutes(c, m_travelMinutes));
        if (e == 0.0f) continue;
        // The pressure from which a direct ascent ends exactly at the surface M-value.
        const auto x = static_cast<float>((static_cast<double>(m_effectiveM0[c]) - (1.0 - e) * pAsc) / e);
        // Only a tissue that has yet to pass x on its way to the inspired pressure sets a limit;
        // the shortest one wins.
        if (strictlyBetween(x, m_tissue[c], pN2)) {
            const int16_t t = minutesToShare(c, (pN2 - x) / (pN2 - m_tissue[c]));
            if (t < result) result = t;
        }
    }
    return result > MINUTES_CAP ? MINUTES_CAP : result;
}

void ProfileKavoRGBM::computeDecoSchedule(int32_t i) {
    int16_t total = 0;
    int16_t decoMinutes = 0;
    Pressures m{};
    for (int32_t j = m_k; j >= 1; --j) {
        int16_t stopTime = 0;
        const auto pStop = static_cast<float>(static_cast<double>(STOP_PRESSURE[static_cast<size_t>(j)]) * m_fN2);
        // The goal of a stop is the M-value of the next one up, for the last stop that of the
        // surface.
        for (size_t c = 0; c < TISSUES; ++c) m[c] = mValue(c, j - 1);
        for (size_t c = 0; c < TISSUES; ++c) {
            // A compartment counts if it is marked as controlling and the goal lies between its
            // pressure and the inspired one; otherwise no wait at this stop would bring it there.
            if (m_controlling[c] != 1 || !strictlyBetween(m[c], pStop, m_tissue[c])) continue;
            const int16_t t =
                minutesToShare(c, (static_cast<double>(pStop) - m[c]) / (static_cast<double>(pStop) - m_tissue[c]));
            if (t > stopTime) stopTime = t;
        }
        if (stopTime == 0) stopTime = 1;  // every stop lasts at least one minute
        total = convert::toInt16(static_cast<int32_t>(total) + stopTime);
        for (size_t c = 0; c < TISSUES; ++c)
            m_tissue[c] =
                static_cast<float>(pStop + (static_cast<double>(m_tissue[c]) - pStop) * m_expMinutes(c, stopTime));
        if (j > 1)
            for (size_t c = 0; c < TISSUES; ++c) {
                m[c] = mValue(c, j - 2);
                m_controlling[c] = m_tissue[c] >= m[c] ? 1 : 0;
            }
        if (j == m_k) decoMinutes = stopTime;
    }
    const int32_t withTravel = static_cast<int32_t>(m_travelMinutes) + total + 1;
    // The number of recorded deep stops goes in as minutes: 2 of travel, 9 of stops, 1 more and 2
    // deep stops make 14.
    int32_t ascent = withTravel + m_decoDeepStops;
    if (ascent > MINUTES_CAP) ascent = MINUTES_CAP;
    const auto si = static_cast<size_t>(i);
    m_decoMinutes[si] = decoMinutes;
    m_stopIndex[si] = m_k;
    m_ascentMinutes[si] = static_cast<int16_t>(ascent);
    // Takes back both the planned stops and the trial ascent.
    restoreTissues();
}
