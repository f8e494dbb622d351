#pragma once
// What the two tissue models share: the dive and the flags they keep, and the
// per-sample tables that compute fills and the getters read back. The tables
// have a fixed size set by the model's sample limit and are never cleared, so
// an entry that a run does not write keeps what an earlier run on the same
// object wrote (0 on a new object).

#include "DecoModel.h"
#include "OxygenClock.h"
#include "SafetyStop.h"

#include <vector>

class TissueModelBase : public DecoModel {
public:
    DivePtr getCurrentDive() const override;
    std::vector<int16_t> getTissue(int16_t iStep) const override;
    int16_t getTissueNumber() const override { return static_cast<int16_t>(m_tissues); }
    float getMaxDepth(int16_t iStep) const override { return at(m_maxDepth, iStep); }
    int16_t getSafetyTime(int16_t iStep) const override { return at(m_safetyMinutes, iStep); }
    int16_t getCNS(int16_t iStep) const override { return OxygenClock::reportedCNS(at(m_shownCNS, iStep)); }
    int16_t getDecoFlag(int16_t iStep) const override { return at(m_ceiling, iStep); }
    int16_t getNoDecTime(int16_t iStep) const override { return at(m_noDecoMinutes, iStep); }
    int16_t getDecoTime(int16_t iStep) const override { return at(m_decoMinutes, iStep); }
    int16_t getAscentTime(int16_t iStep) const override { return at(m_ascentMinutes, iStep); }
    int16_t getTappa(int16_t iStep) const override { return at(m_stopIndex, iStep); }
    int16_t getMaxVelocity(int16_t iStep) const override { return at(m_rateCode, iStep); }
    float getDepth(int16_t iStep) const override { return at(m_depth, iStep); }
    void setSimulationMode(bool simulation) override { m_simulation = simulation; }
    bool isSimulationMode() const override { return m_simulation; }
    bool wasElaborated() const override { return m_elaborated; }
    void setPreviousDives(DiveCollectionPtr prevDives) override { m_previousDives = std::move(prevDives); }
    void setCurrentDive(DivePtr crntDive) override { m_dive = std::move(crntDive); }

    // The unrounded load (percent) of compartment c (0-based) at a sample, as stored.
    float getLoad(int16_t iStep, int c) const;
    // Last index the per-sample tables hold (sample limit + 1).
    int32_t tableEnd() const { return static_cast<int32_t>(m_depth.size()) - 1; }

protected:
    TissueModelBase(int tissues, int tableSize);

    // The dive, made empty on first use when none was given.
    Dive& dive();
    // Caps a dive longer than the tables at `limit` samples and tells the user.
    static int16_t capSampleCount(int16_t n, int16_t limit, const QString& notice);
    // The text that tells it, saying the profile is cut at `minutes`.
    static QString longDiveText(int minutes);
    // Fills depth, rate code and running maximum of samples 1..n. Returns the
    // first sample whose depth differs from what the table held before (n + 1
    // when none does), which tells whether an earlier run can be continued.
    int32_t readSamples(int16_t n);
    float* loads(int32_t i) { return &m_loads[static_cast<size_t>(i) * static_cast<size_t>(m_tissues)]; }

    // An index outside the table reads as an entry never written.
    template <typename T>
    static T at(const std::vector<T>& table, int16_t iStep) {
        return (iStep >= 0 && static_cast<size_t>(iStep) < table.size()) ? table[static_cast<size_t>(iStep)] : T{};
    }

    int m_tissues;
    DivePtr m_dive;
    DiveCollectionPtr m_previousDives;
    bool m_elaborated = false;
    bool m_simulation = false;

    std::vector<float> m_depth;
    std::vector<int16_t> m_rateCode;
    std::vector<float> m_maxDepth;
    std::vector<float> m_loads;  // m_tissues per sample
    std::vector<int16_t> m_ceiling;
    std::vector<int16_t> m_noDecoMinutes;
    std::vector<int16_t> m_decoMinutes;
    std::vector<int16_t> m_ascentMinutes;
    std::vector<int16_t> m_stopIndex;
    std::vector<float> m_shownCNS;
    std::vector<int16_t> m_safetyMinutes;

    OxygenClock m_oxygen;
    SafetyStop m_safety;

    // Continuing an earlier run. The tissue loop depends only on the dive's
    // header values, the simulation flag and the sample depths, and the model
    // state after sample m is what the last run left. When the last run covered
    // m samples and nothing it read has changed since, the next compute goes on
    // from sample m + 1 and gives exactly what a run from the start gives: this
    // is what keeps the planner, which computes again after every added sample,
    // linear instead of quadratic in the dive time.
    bool m_resumable = false;
    int32_t m_doneSamples = 0;
};
