/*
 * Holds the per-sample tables of a tissue model, sized once at construction, and the dive they
 * describe. readSamples() loads depths, rate codes and running maximum depth and tells where the
 * depths first differ from the previous load; the getters read the tissue loads back by step.
 */
#include "TissueModelBase.h"

#include "platform/Convert.h"
#include "platform/MessageService.h"

TissueModelBase::TissueModelBase(int tissues, int tableSize)
    : m_tissues(tissues),
      m_depth(static_cast<size_t>(tableSize), 0.0f),
      m_rateCode(static_cast<size_t>(tableSize), 0),
      m_maxDepth(static_cast<size_t>(tableSize), 0.0f),
      m_loads(static_cast<size_t>(tableSize) * static_cast<size_t>(tissues), 0.0f),
      m_ceiling(static_cast<size_t>(tableSize), 0),
      m_noDecoMinutes(static_cast<size_t>(tableSize), 0),
      m_decoMinutes(static_cast<size_t>(tableSize), 0),
      m_ascentMinutes(static_cast<size_t>(tableSize), 0),
      m_stopIndex(static_cast<size_t>(tableSize), 0),
      m_shownCNS(static_cast<size_t>(tableSize), 0.0f),
      m_safetyMinutes(static_cast<size_t>(tableSize), 0) {}

DivePtr TissueModelBase::getCurrentDive() const { return m_dive; }

// Creates an empty dive on first use, so the reference is valid even before one is set;
// getCurrentDive() can still return null.
Dive& TissueModelBase::dive() {
    if (!m_dive) m_dive = std::make_shared<Dive>();
    return *m_dive;
}

std::vector<int16_t> TissueModelBase::getTissue(int16_t iStep) const {
    std::vector<int16_t> result(static_cast<size_t>(m_tissues), 0);
    if (iStep < 0 || iStep > tableEnd()) return result;
    // Loads lie flat, one row of m_tissues values per step: with ten tissues, step 3 starts at
    // element 30.
    const float* load = &m_loads[static_cast<size_t>(iStep) * static_cast<size_t>(m_tissues)];
    for (size_t c = 0; c < result.size(); ++c) result[c] = convert::toInt16(load[c]);
    return result;
}

float TissueModelBase::getLoad(int16_t iStep, int c) const {
    if (iStep < 0 || iStep > tableEnd() || c < 0 || c >= m_tissues) return 0.0f;
    return m_loads[static_cast<size_t>(iStep) * static_cast<size_t>(m_tissues) + static_cast<size_t>(c)];
}

QString TissueModelBase::longDiveText(int minutes) {
    return QStringLiteral("Dives session exceed %1 minutes. In profile graph they will be truncated to %1 minutes. ")
               .arg(minutes) +
           QLatin1Char('\n') + QStringLiteral("See Profile Data for complete dives informations.");
}

// The notice appears only when samples are actually cut; a count equal to the limit passes
// silently.
int16_t TissueModelBase::capSampleCount(int16_t n, int16_t limit, const QString& notice) {
    if (n <= limit) return n;
    msgBox(notice, MsgStyle::Information, ApplicationTitle);
    return limit;
}

// Needs m_dive set and n within the tables. Returns the first sample whose depth changed, or n + 1
// when none did: stored depths 5, 10, 15 against new 5, 12, 15 give 2. A changed rate code alone
// is not reported.
int32_t TissueModelBase::readSamples(int16_t n) {
    const Dive& d = *m_dive;
    float deepest = 0.0f;
    int32_t firstChanged = n + 1;
    for (int32_t i = 1; i <= n; ++i) {
        const auto k = static_cast<size_t>(i);
        // The comparison must come before the store below, which overwrites the previous depth.
        const float depth = d.getSampleDepth(static_cast<int16_t>(i));
        // NaN never equals itself, so it always counts as changed.
        if (firstChanged > n && !(depth == m_depth[k])) firstChanged = i;
        m_depth[k] = depth;
        m_rateCode[k] = d.getSampleVRis(static_cast<int16_t>(i));
        if (depth > deepest) deepest = depth;
        m_maxDepth[k] = deepest;
    }
    return firstChanged;
}
