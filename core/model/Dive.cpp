/*
 * Implements the record of one dive: its header values, the start tissues and the list of samples,
 * with bad input reported as AppError. Samples live in two vectors: m_sampleList has four values
 * per sample, while m_misc has the fifth and stays empty until a non-zero one arrives; from then
 * on both have the same length. Positions in the public calls are 16-bit and count from 1. Some
 * answers depend on the dive computer configured in Settings, others on the record's own
 * m_diveComputer, so a change of the setting can change what an existing dive reports.
 */
#include "model/Dive.h"

#include "model/Internationalization.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

QDateTime zeroDateTime() {
    // Day 0 of the date serial numbers that logbooks of this program came from.
    // Made once: every dive and every note the loader makes starts from it.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());
    return zero;
}

namespace {
// Asks about the configured computer, not the one stored in the dive. The tissue and free-dive
// methods below rely on this.
bool configuredIsKavoPair() { return isKavoPair(Settings::instance().currentDiveComputer()); }
bool configuredIsTarselFamily() { return isTarselFamily(Settings::instance().currentDiveComputer()); }
}  // namespace

Dive::Dive() : m_dateTime(zeroDateTime()) {}

int16_t Dive::computedSampleLimit(int32_t modelCode) {
    return isKavoPair(modelCode) ? MAX_KAVO_MODEL_SAMPLES : MAX_RGBM_MODEL_SAMPLES;
}

// Without nitrox the stored mixture is ignored and the 21 percent oxygen of air is returned.
int16_t Dive::getNitroxMixture() const { return isNitrox() ? m_nitroxMixture : int16_t{21}; }

void Dive::setStartCNS(float v) { m_startCNS = convert::toInt16(v); }
void Dive::setMaxCNS(float v) { m_maxCNS = convert::toInt16(v); }
void Dive::setTankVolume(float v) { m_tankVolume = convert::toByte(v); }

int16_t Dive::getVolumeMeasure() const { return convert::toInt16(m_volumeMeasure); }
int16_t Dive::getReserve100Flag() const { return convert::toInt16(m_reserve100Flag); }
// Tests the stored float itself and not the converted value of getReserve100Flag, so nothing but
// exactly 1 counts as an alarm.
bool Dive::hasReserve100Alarm() const { return m_reserve100Flag == 1.0f; }
int16_t Dive::getDiveDays() const { return convert::toInt16(m_diveDays); }

void Dive::setStartTissue(const std::vector<double>& aTissues) {
    const Settings& settings = Settings::instance();
    const bool eleven = configuredIsKavoPair();
    if (eleven && aTissues.size() != 11)
        throw AppError::valueNotAllowed(QStringLiteral("Dive.setStartTissue()"),
                                        QStringLiteral("You must pass 11 values for tissues"));
    if (!eleven && settings.isCurrentDiveComputerRGBM() && aTissues.size() != 10)
        throw AppError::valueNotAllowed(QStringLiteral("Dive.setStartTissue()"),
                                        QStringLiteral("You must pass 10 values for tissues"));
    // Convert everything first so an overflow leaves every tissue as it was. A
    // configured code of neither kind checks no size; missing elements are then a
    // subscript error, as reading past the end of the caller's array would be.
    const size_t count = eleven ? 11 : 10;
    if (aTissues.size() < count) throw AppError::subscript(QStringLiteral("Dive.setStartTissue()"));
    // Starts from the present values, so when ten are passed the eleventh tissue keeps what it
    // had.
    std::array<float, TISSUE_COUNT> next = m_tissues;
    for (size_t k = 0; k < count; ++k) next[k] = convert::toSingle(aTissues[k]);
    m_tissues = next;
}

float Dive::getStartTissue(int16_t i) const {
    if (i >= 1 && i <= 10) return m_tissues[static_cast<size_t>(i - 1)];
    if (i == 11) {
        // The eleventh tissue exists for the configured pair. RGBM and air computers reject the
        // position as an error, and a computer of neither kind reads 0.
        if (configuredIsKavoPair()) return m_tissues[10];
        const Settings& settings = Settings::instance();
        if (settings.isCurrentDiveComputerRGBM() || settings.isCurrentDiveComputerAir())
            throw AppError::valueNotAllowed(QStringLiteral("Dive.getStartTissue()"),
                                            QStringLiteral("You must pass values between 1 and 10"));
        return 0.0f;
    }
    throw AppError::valueNotAllowed(QStringLiteral("Dive.getStartTissue()"),
                                    QStringLiteral("You must pass values between 1 and 11"));
}

void Dive::setDiveComputer(int32_t v) {
    // Checked before the assignment, so an unknown code leaves the stored one as it was.
    if (!isKnownDiveComputer(v))
        throw AppError::valueNotAllowed(
            QStringLiteral("Dive.diveComputer"),
            QStringLiteral("Use dcKavo or dcSELKOR or dcKavoRGBM or dcLORVEK or dcSelkorAir or dcTARSEL or "
                           "dcTesmo or dcTarselBrevan"));
    m_diveComputer = v;
}

bool Dive::isKavo() const { return m_diveComputer == dcKavo; }
bool Dive::isSELKOR() const { return m_diveComputer == dcSELKOR; }
bool Dive::isBottomTime() const { return m_diveMode == Settings::instance().getBottomTimeCode(); }
// Mode 2 means a free dive for the Tarsel family alone; with another computer configured the same
// number answers false.
bool Dive::isFreeDive() const { return configuredIsTarselFamily() && m_diveMode == 2; }
bool Dive::isFreeDive1Sec() const {
    return isOneSecondFreeDiveModel(Settings::instance().currentDiveComputer()) && m_diveMode == 2;
}
bool Dive::hasStop() const { return !isBottomTime() && m_stop == 1; }

// ---- samples ----

size_t Dive::sampleIndex(int16_t i, const char* member) const {
    // Turns a position into an index, strictly: with three samples, 3 gives 2, while 0 and 4
    // throw. The test for less than 1 comes first because a negative number cast to size_t would
    // become huge.
    if (i < 1 || static_cast<size_t>(i) > m_sampleList.size())
        throw AppError::subscript(QStringLiteral("Dive.") + QLatin1String(member));
    return static_cast<size_t>(i - 1);
}

bool Dive::smallValueInRange(int16_t i, const char* member) const {
    // The lenient check for the small values: a negative position throws, but 0 and positions past
    // the end give false, which the getters turn into 0.
    if (i < 0) throw AppError::subscript(QStringLiteral("Dive.") + QLatin1String(member));
    return i != 0 && static_cast<size_t>(i) <= m_sampleList.size();
}

void Dive::addSample(float depth, int16_t vRis, int16_t decoStop, int16_t deco, double misc) {
    // A 32768th sample could never be addressed by a 16-bit position.
    if (m_sampleList.size() >= static_cast<size_t>(MAX_SAMPLES))
        throw AppError::overflow(QStringLiteral("Dive.addSample"));
    // The test for zero is made on the float that is stored, so a double too small for a float
    // counts as zero and does not start the fifth values.
    const auto kept = static_cast<float>(misc);
    if (kept != 0.0f || !m_misc.empty()) {
        // If the third sample is the first with a fifth value, startMisc adds two zeros and the
        // push makes three, level with m_sampleList after its own push. The check for an empty
        // list lets startMisc reserve memory even when the very first sample has a value.
        if (m_misc.size() != m_sampleList.size() || m_misc.empty()) startMisc();
        m_misc.push_back(kept);
    }
    m_sampleList.push_back(Sample{depth, vRis, decoStop, deco});
}

void Dive::addSamples(const DecodedSample* samples, size_t count) {
    // With 32760 samples stored and ten to add, seven are kept and the eighth throws, so the loop
    // does not run to its end.
    if (m_sampleList.size() + count > static_cast<size_t>(MAX_SAMPLES)) {
        // Those that fit, then the overflow, as one by one.
        for (size_t k = 0; k < count; ++k) {
            const DecodedSample& s = samples[k];
            addSample(s.depth, s.vRis, s.decoStop, s.deco, s.misc);
        }
        return;
    }
    bool misc = !m_misc.empty();
    // One non-zero fifth value in the batch is enough to store them for the whole batch; the
    // search stops at the first.
    for (size_t k = 0; k < count && !misc; ++k) misc = samples[k].misc != 0.0f;
    // Must come before startMisc, which takes its own reservation from this vector's capacity.
    m_sampleList.reserve(m_sampleList.size() + count);
    if (misc) {
        // From the first fifth value on, one per sample; zeros before it, as addSample keeps them.
        startMisc();
        m_misc.reserve(m_sampleList.capacity());
        for (size_t k = 0; k < count; ++k) m_misc.push_back(samples[k].misc);
    }
    for (size_t k = 0; k < count; ++k) {
        const DecodedSample& s = samples[k];
        m_sampleList.push_back(Sample{s.depth, s.vRis, s.decoStop, s.deco});
    }
}

void Dive::startMisc() {
    // The fifth values come with the samples reserved for them, also when the
    // first sample has one.
    if (m_misc.empty()) m_misc.reserve(m_sampleList.capacity());
    // Fills up with zeros to the present number of samples; lists already of equal length are left
    // as they are.
    m_misc.resize(m_sampleList.size(), 0.0f);
}

void Dive::setSample(int16_t step, float depth, int16_t vRis, int16_t decoStop, int16_t deco, double misc) {
    // Throws for a position outside the list before anything is changed.
    const size_t k = sampleIndex(step, "setSample");
    const auto kept = static_cast<float>(misc);
    if (kept != 0.0f || !m_misc.empty()) {
        // Gives the other samples zeros when this is the first fifth value. Once the list exists,
        // a zero is stored like other values.
        m_misc.resize(m_sampleList.size(), 0.0f);
        m_misc[k] = kept;
    }
    m_sampleList[k] = Sample{depth, vRis, decoStop, deco};
}

void Dive::removeSample(int16_t i) {
    const auto k = static_cast<std::ptrdiff_t>(sampleIndex(i, "removeSample"));
    m_sampleList.erase(m_sampleList.begin() + k);
    // Both lists must lose the same position, or the later fifth values would belong to the wrong
    // samples.
    if (!m_misc.empty()) m_misc.erase(m_misc.begin() + k);
}

float Dive::getSampleDepth(int16_t i) const {
    // Depths are stored in tenths, so 253 reads as 25.3. Unlike the small values, a position of 0
    // or past the end throws here.
    return static_cast<float>(static_cast<double>(m_sampleList[sampleIndex(i, "getSampleDepth")].depth) / 10.0);
}

int16_t Dive::getSampleVRis(int16_t i) const {
    return smallValueInRange(i, "getSampleVRis") ? m_sampleList[static_cast<size_t>(i - 1)].vRis : int16_t{0};
}
int16_t Dive::getSampleDecoStop(int16_t i) const {
    return smallValueInRange(i, "getSampleDecoStop") ? m_sampleList[static_cast<size_t>(i - 1)].decoStop : int16_t{0};
}
int16_t Dive::getSampleDeco(int16_t i) const {
    return smallValueInRange(i, "getSampleDeco") ? m_sampleList[static_cast<size_t>(i - 1)].deco : int16_t{0};
}
int16_t Dive::getSampleMisc(int16_t i) const {
    // The position is checked first, so that a negative one throws even when no fifth values are
    // kept.
    if (!smallValueInRange(i, "getSampleMisc") || m_misc.empty()) return 0;
    return convert::toInt16(m_misc[static_cast<size_t>(i - 1)]);
}

int16_t Dive::getSamplesCount() const {
    // addSample keeps the count within 16 bits.
    return static_cast<int16_t>(m_sampleList.size());
}

// Reserves memory without changing the count. The cap keeps an oversized request from allocating
// more than addSample would accept.
void Dive::reserveSamples(size_t n) { m_sampleList.reserve(std::min(n, static_cast<size_t>(MAX_SAMPLES))); }

QString Dive::getMaxAscentRate() const {
    // Here the dive's own computer decides, not the configured one. For the Tarsel family m_vRis
    // is a speed, converted and labelled in the user's depth unit and rounded half to even, so
    // 10.5 becomes 10 and 11.5 becomes 12.
    if (isTarselFamily(m_diveComputer)) {
        const Internationalization& units = Internationalization::instance();
        const double speed = convert::roundHalfEven(units.getDepthValue(static_cast<float>(m_vRis)));
        return QString::number(static_cast<long long>(speed)) + QLatin1Char(' ') + units.getDepthString() +
               QStringLiteral("/min");
    }
    // For other computers m_vRis is a step from 1 to 5, and a number outside that range gives an
    // empty text.
    switch (m_vRis) {
    case 1: return QStringLiteral("60 %");
    case 2: return QStringLiteral("80 %");
    case 3: return QStringLiteral("100 %");
    case 4: return QStringLiteral("120 %");
    case 5: return QStringLiteral("SLOW");
    default: return QString();
    }
}
