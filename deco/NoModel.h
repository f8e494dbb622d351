#pragma once
// What Profile holds when the configured code selects no decompression model:
// it keeps the dive and the flags it is given, computes nothing and answers
// "nothing to show" everywhere, so no host ever meets an empty reference.

#include "DecoModel.h"

class NoModel final : public DecoModel {
public:
    DivePtr getCurrentDive() const override { return m_dive; }
    std::vector<int16_t> getTissue(int16_t) const override { return {}; }
    int16_t getTissueNumber() const override { return 0; }
    float getMaxDepth(int16_t) const override { return 0; }
    int16_t getSafetyTime(int16_t) const override { return 0; }
    int16_t getCNS(int16_t) const override { return 0; }
    int16_t getDecoFlag(int16_t) const override { return 0; }
    int16_t getNoDecTime(int16_t) const override { return 0; }
    int16_t getDecoTime(int16_t) const override { return 0; }
    int16_t getAscentTime(int16_t) const override { return 0; }
    int16_t getTappa(int16_t) const override { return 0; }
    int16_t getMaxVelocity(int16_t) const override { return 0; }
    float getDepth(int16_t) const override { return 0; }
    // 1: the diver is never near a deep stop; -1: there is none.
    int16_t getVerticalDeep(int16_t) const override { return 1; }
    void setSimulationMode(bool simulation) override { m_simulation = simulation; }
    bool isSimulationMode() const override { return m_simulation; }
    int16_t getDeepStop1() const override { return -1; }
    int16_t getDeepStop2() const override { return -1; }
    int16_t getProgressiveTankPressure(int16_t) const override { return 0; }
    int16_t getTankConsuption(int16_t) const override { return 0; }
    void compute() override {}
    bool wasElaborated() const override { return false; }
    void setPreviousDives(DiveCollectionPtr prevDives) override { m_previousDives = std::move(prevDives); }
    void setCurrentDive(DivePtr crntDive) override { m_dive = std::move(crntDive); }

private:
    DivePtr m_dive;
    DiveCollectionPtr m_previousDives;
    bool m_simulation = false;
};
