/*
 * Canned values travel from a std::map keyed by step into FakeModel, which a Profile then owns, so
 * a screen reads back exactly the numbers a test wrote. makeDive builds the header and samples,
 * and makeProfile joins that dive to its step values. ScreenEnvironment chooses the computer code
 * and unit through process-wide singletons, so tests create it before the screen and profile that
 * depend on them.
 */
#pragma once
// A Profile whose model answers exact values chosen by the test, step by step,
// so the screens can be checked without running a decompression model.

#include "Profile.h"
#include "model/Dive.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"
#include "texts/Texts.h"

#include <map>
#include <memory>

struct StepValues {
    // verticalDeep starts at 1 because 0 is what the tests use to mark a deep sample; an untouched
    // StepValues is therefore an ordinary one.
    int16_t decoFlag = 0, safetyTime = 0, verticalDeep = 1, noDecTime = 0, decoTime = 0, ascentTime = 0, tappa = 0;
    int16_t velocity = 0, cns = 0, tankPressure = 0, consumption = 0;
    float depth = 0, maxDepth = 0;
};

class FakeModel final : public DecoModel {
public:
    FakeModel(DivePtr dive, std::map<int16_t, StepValues> steps, int16_t deepStop1)
        : m_dive(std::move(dive)), m_steps(std::move(steps)), m_deepStop1(deepStop1) {}

    DivePtr getCurrentDive() const override { return m_dive; }
    std::vector<int16_t> getTissue(int16_t) const override { return {}; }
    int16_t getTissueNumber() const override { return 10; }
    float getMaxDepth(int16_t s) const override { return at(s).maxDepth; }
    int16_t getSafetyTime(int16_t s) const override { return at(s).safetyTime; }
    int16_t getCNS(int16_t s) const override { return at(s).cns; }
    int16_t getDecoFlag(int16_t s) const override { return at(s).decoFlag; }
    int16_t getNoDecTime(int16_t s) const override { return at(s).noDecTime; }
    int16_t getDecoTime(int16_t s) const override { return at(s).decoTime; }
    int16_t getAscentTime(int16_t s) const override { return at(s).ascentTime; }
    int16_t getTappa(int16_t s) const override { return at(s).tappa; }
    int16_t getMaxVelocity(int16_t s) const override { return at(s).velocity; }
    float getDepth(int16_t s) const override { return at(s).depth; }
    int16_t getVerticalDeep(int16_t s) const override { return at(s).verticalDeep; }
    void setSimulationMode(bool) override {}
    bool isSimulationMode() const override { return false; }
    int16_t getDeepStop1() const override { return m_deepStop1; }
    int16_t getDeepStop2() const override { return -1; }
    int16_t getProgressiveTankPressure(int16_t s) const override { return at(s).tankPressure; }
    int16_t getTankConsuption(int16_t s) const override { return at(s).consumption; }
    // Nothing needs computing: the map is complete at construction, which is why wasElaborated can
    // answer true at once.
    void compute() override {}
    bool wasElaborated() const override { return true; }
    void setPreviousDives(DiveCollectionPtr) override {}
    void setCurrentDive(DivePtr d) override { m_dive = std::move(d); }

private:
    // A step absent from the map reads as one shared default, so a test lists just the step it
    // checks: with {{9, v}}, step 8 gives depth 0 and verticalDeep 1. find keeps the lookup const
    // and adds no entries, as operator[] would.
    const StepValues& at(int16_t s) const {
        static const StepValues none;
        const auto it = m_steps.find(s);
        return it == m_steps.end() ? none : it->second;
    }
    DivePtr m_dive;
    std::map<int16_t, StepValues> m_steps;
    int16_t m_deepStop1;
};

// The header values of a test dive.
struct DiveSpec {
    // Tests fill this struct by position, as in {1, 0, 0, 0, 24, 36} for 24 degrees and nitrox 36,
    // so reordering or inserting a field changes their meaning without a compile error.
    int32_t mode = 0;  // 0 air, 1 nitrox, 2 or 3 gauge or free dive by the configured code
    int16_t stop = 0;  // 1: a stop dive
    int16_t water = 0;
    int16_t altitude = 0;
    int16_t temperature = 24;
    int16_t nitrox = 32;
    int16_t samples = 10;
    float tankVolume = 0;
    int16_t volumeMeasure = 0;
};

inline DivePtr makeDive(const DiveSpec& s) {
    auto dive = std::make_shared<Dive>();
    dive->setDiveMode(s.mode);
    dive->setStop(s.stop);
    dive->setWater(s.water);
    dive->setAltitude(s.altitude);
    dive->setMinTemperature(s.temperature);
    dive->setNitroxMixture(s.nitrox);
    dive->setTankVolume(s.tankVolume);
    dive->setVolumeMeasure(s.volumeMeasure);
    // The samples are identical because the shown values come from FakeModel; only their number
    // varies. A count of zero or less adds none.
    for (int16_t i = 0; i < s.samples; ++i) dive->addSample(100, 0, 0, 0);
    return dive;
}

inline std::shared_ptr<Profile> makeProfile(DivePtr dive, std::map<int16_t, StepValues> steps = {},
                                            int16_t deepStop1 = -1) {
    return std::make_shared<Profile>(std::make_unique<FakeModel>(std::move(dive), std::move(steps), deepStop1));
}

// A private settings folder, English texts, the model code and unit system given.
class ScreenEnvironment {
public:
    explicit ScreenEnvironment(int32_t code, int16_t unit = Internationalization::STANDARD) {
        m_env.store(QStringLiteral("Language"), QStringLiteral("0"));
        use(code, unit);
    }
    // Leaving out the unit puts STANDARD back, even after an imperial setup.
    void use(int32_t code, int16_t unit = Internationalization::STANDARD) {
        Settings::instance().setCurrentDiveComputer(code);
        Internationalization::instance().setMeasureUnit(unit);
    }
    TestEnvironment& env() { return m_env; }

private:
    TestEnvironment m_env;
};
