#pragma once
// The member set that every decompression model offers, so that Profile can
// hold either model and forward each call by name without asking which one it
// holds. Per-sample getters take a 16-bit sample index: 0 is the surface before
// the first sample, i (1..n) the state 20 s x i into the dive, n + 1 the
// surface after the last sample.

#include "model/Dive.h"

#include <cstdint>
#include <memory>
#include <vector>

// The diver's earlier dives; kept by the models but never read.
using DiveCollectionPtr = std::shared_ptr<const DiveCollection>;

class DecoModel {
public:
    virtual ~DecoModel() = default;

    virtual DivePtr getCurrentDive() const = 0;
    // Load of each compartment in percent of its M-value, rounded half to even;
    // index 0 is the fastest compartment. A new array on every call.
    virtual std::vector<int16_t> getTissue(int16_t iStep) const = 0;
    virtual int16_t getTissueNumber() const = 0;
    virtual float getMaxDepth(int16_t iStep) const = 0;
    virtual int16_t getSafetyTime(int16_t iStep) const = 0;
    virtual int16_t getCNS(int16_t iStep) const = 0;
    virtual int16_t getDecoFlag(int16_t iStep) const = 0;
    virtual int16_t getNoDecTime(int16_t iStep) const = 0;
    virtual int16_t getDecoTime(int16_t iStep) const = 0;
    virtual int16_t getAscentTime(int16_t iStep) const = 0;
    virtual int16_t getTappa(int16_t iStep) const = 0;
    virtual int16_t getMaxVelocity(int16_t iStep) const = 0;
    virtual float getDepth(int16_t iStep) const = 0;
    virtual int16_t getVerticalDeep(int16_t iStep) const = 0;
    virtual void setSimulationMode(bool simulation) = 0;
    virtual bool isSimulationMode() const = 0;
    virtual int16_t getDeepStop1() const = 0;
    virtual int16_t getDeepStop2() const = 0;
    virtual int16_t getProgressiveTankPressure(int16_t iStep) const = 0;
    virtual int16_t getTankConsuption(int16_t iStep) const = 0;
    virtual void compute() = 0;
    virtual bool wasElaborated() const = 0;
    virtual void setPreviousDives(DiveCollectionPtr prevDives) = 0;
    virtual void setCurrentDive(DivePtr crntDive) = 0;
};
