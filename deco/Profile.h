#pragma once
// The one object through which the rest of the program asks a decompression
// model about a dive. setCurrentDive creates the model of the configured dive
// computer (not the code stored with the dive's logbook): ProfileKavo for codes
// 1 and 2, ProfileKavoRGBM for the RGBM codes. Every other member forwards to it
// unchanged; whatever the model raises reaches the caller.
//
// With a configured code that selects no model, or before setCurrentDive, the
// Profile computes nothing: wasElaborated stays false (so the chart draws
// nothing and the print engine has nothing to show), every per-sample getter
// answers 0, getVerticalDeep 1 and the deep stops -1 (none).

#include "DecoModel.h"

#include <memory>

class Profile {
public:
    Profile();
    // A Profile around a model the caller made: a test's fixed per-sample
    // values, or results kept from elsewhere. setCurrentDive still replaces it.
    explicit Profile(std::unique_ptr<DecoModel> model);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    DivePtr getCurrentDive() const;
    std::vector<int16_t> getTissue(int16_t iStep) const;
    int16_t getTissueNumber() const;
    float getMaxDepth(int16_t iStep) const;
    int16_t getSafetyTime(int16_t iStep) const;
    int16_t getCNS(int16_t iStep) const;
    int16_t getDecoFlag(int16_t iStep) const;
    int16_t getNoDecTime(int16_t iStep) const;
    int16_t getDecoTime(int16_t iStep) const;
    int16_t getAscentTime(int16_t iStep) const;
    int16_t getTappa(int16_t iStep) const;
    int16_t getMaxVelocity(int16_t iStep) const;
    float getDepth(int16_t iStep) const;
    int16_t getVerticalDeep(int16_t iStep) const;
    void setSimulationMode(bool simulation);
    bool isSimulationMode() const;
    int16_t getDeepStop1() const;
    int16_t getDeepStop2() const;
    int16_t getProgressiveTankPressure(int16_t iStep) const;
    int16_t getTankConsuption(int16_t iStep) const;
    void compute();
    bool wasElaborated() const;
    void setPreviousDives(DiveCollectionPtr prevDives);
    // Creates a fresh model for the configured code and gives it the dive.
    void setCurrentDive(DivePtr crntDive);

    // Which model the Profile holds, for hosts and tests that must tell them
    // apart (the hosts themselves never need to).
    const DecoModel* model() const { return m_model.get(); }

    // The model for a model code: ProfileKavo, ProfileKavoRGBM, or none.
    static std::unique_ptr<DecoModel> createModel(int32_t modelCode);

private:
    std::unique_ptr<DecoModel> m_model;
};
