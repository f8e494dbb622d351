/*
 * Checks that a dive profile takes its model from the configured computer code, computes on
 * request and gives the same answers however often it is recomputed. A test stores a code in
 * Settings, hands a dive to a Profile with setCurrentDive, which picks the model at that moment,
 * then calls compute and reads the getters by sample index. Settings is one shared instance, so
 * the code has to be stored before setCurrentDive. The planner test sets its results beside those
 * of a new Profile, and the last test takes a dive of the largest size through the text encoding
 * and the models.
 */
#include "DiveProfiles.h"
#include "GoldenDump.h"
#include "Profile.h"
#include "ProfileKavo.h"
#include "ProfileKavoRGBM.h"
#include "model/SampleText.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Keeps a TestEnvironment alive for the length of a test and builds the common dive: 30 m for 20
// minutes with a stop at 4 m on the way up.
class ProfileTest : public ::testing::Test {
protected:
    DivePtr dive(int32_t ownCode = dcKavoRGBM) {
        DivePtr d = diveprofiles::square(30, 20);
        d->setDiveComputer(ownCode);
        return d;
    }

    TestEnvironment env;
};

TEST_F(ProfileTest, TheConfiguredCodeChoosesTheModel) {
    const std::pair<int32_t, int16_t> cases[] = {
        {dcKavo, 11},      {dcSELKOR, 11}, {dcKavoRGBM, 10}, {dcLORVEK, 10},
        {dcSelkorAir, 10}, {dcTARSEL, 10}, {dcTesmo, 10},    {dcTarselBrevan, 10},
    };
    for (const auto& [code, tissues] : cases) {
        Settings::instance().setCurrentDiveComputer(code);
        Profile profile;
        profile.setCurrentDive(dive(dcKavoRGBM));  // the dive's own code plays no part
        EXPECT_EQ(profile.getTissueNumber(), tissues) << code;
        // The tissue count tells the two models apart: 11 goes with ProfileKavo and 10 with
        // ProfileKavoRGBM. The cast confirms the class behind the number.
        if (tissues == 11)
            EXPECT_NE(dynamic_cast<const ProfileKavo*>(profile.model()), nullptr) << code;
        else
            EXPECT_NE(dynamic_cast<const ProfileKavoRGBM*>(profile.model()), nullptr) << code;
        profile.compute();
        EXPECT_TRUE(profile.wasElaborated());
        EXPECT_EQ(profile.getTissue(1).size(), static_cast<size_t>(tissues));
    }
}

// Without a model the profile still keeps the dive and the simulation flag it was given. The
// getters read here fall back to 0 or an empty list, except getVerticalDeep with 1 and the two
// deep stops with -1.
TEST_F(ProfileTest, UnknownCodeComputesNothingAndNeverCrashes) {
    for (int32_t code : {0, 3, 255, 256, -1}) {
        Settings::instance().setCurrentDiveComputer(code);
        Profile profile;
        DivePtr d = dive();
        profile.setCurrentDive(d);
        profile.setSimulationMode(true);
        profile.compute();
        EXPECT_FALSE(profile.wasElaborated()) << code;
        EXPECT_EQ(profile.getCurrentDive(), d);
        EXPECT_TRUE(profile.isSimulationMode());
        EXPECT_EQ(profile.getTissueNumber(), 0);
        EXPECT_TRUE(profile.getTissue(1).empty());
        EXPECT_EQ(profile.getDepth(5), 0.0f);
        EXPECT_EQ(profile.getDecoFlag(5), 0);
        EXPECT_EQ(profile.getCNS(5), 0);
        EXPECT_EQ(profile.getProgressiveTankPressure(5), 0);
        EXPECT_EQ(profile.getVerticalDeep(5), 1);
        EXPECT_EQ(profile.getDeepStop1(), -1);
        EXPECT_EQ(profile.getDeepStop2(), -1);
    }
}

TEST_F(ProfileTest, NewProfileAnswersNothingBeforeItIsGivenADive) {
    Profile profile;
    // With no dive set there is nothing to compute, so this call has to return without effect.
    profile.compute();
    EXPECT_FALSE(profile.wasElaborated());
    EXPECT_EQ(profile.getCurrentDive(), nullptr);
    EXPECT_EQ(profile.getNoDecTime(0), 0);
}

TEST_F(ProfileTest, BeforeComputeEveryGetterReadsZero) {
    for (int32_t code : {dcKavo, dcKavoRGBM}) {
        Settings::instance().setCurrentDiveComputer(code);
        Profile profile;
        profile.setCurrentDive(dive());
        EXPECT_FALSE(profile.wasElaborated());
        for (int16_t i : {0, 1, 30}) {
            EXPECT_EQ(profile.getDepth(i), 0.0f);
            EXPECT_EQ(profile.getMaxDepth(i), 0.0f);
            EXPECT_EQ(profile.getNoDecTime(i), 0);
            EXPECT_EQ(profile.getSafetyTime(i), 0);
            // The list has its full length before compute, 11 zeros for dcKavo and 10 for
            // dcKavoRGBM, so a reader can already index it by compartment.
            EXPECT_EQ(profile.getTissue(i), std::vector<int16_t>(static_cast<size_t>(profile.getTissueNumber()), 0));
        }
        // The models differ here: before compute this reads 1 with dcKavo but 0 with dcKavoRGBM.
        EXPECT_EQ(profile.getVerticalDeep(1), code == dcKavo ? 1 : 0);
    }
}

TEST_F(ProfileTest, DiveWithoutSamplesIsComputedAtOnce) {
    for (int32_t code : {dcKavo, dcKavoRGBM}) {
        Settings::instance().setCurrentDiveComputer(code);
        Profile profile;
        profile.setCurrentDive(std::make_shared<Dive>());
        profile.compute();
        // An empty dive still counts as elaborated after compute, and entry 0 must be readable
        // although no sample exists.
        EXPECT_TRUE(profile.wasElaborated());
        EXPECT_EQ(profile.getDepth(0), 0.0f);
        EXPECT_EQ(profile.getCNS(0), 0);
        EXPECT_EQ(profile.getVerticalDeep(0), 1);
    }
}

TEST_F(ProfileTest, SettingTheDiveAgainGivesAFreshUncomputedModel) {
    Settings::instance().setCurrentDiveComputer(dcKavo);
    Profile profile;
    DivePtr first = dive();
    profile.setCurrentDive(first);
    profile.compute();
    ASSERT_TRUE(profile.wasElaborated());
    // The code changes between the two calls, so a model kept from the first dive would show as 11
    // tissues instead of 10, or as a depth left over at sample 5.
    Settings::instance().setCurrentDiveComputer(dcLORVEK);
    DivePtr second = dive();
    profile.setCurrentDive(second);
    EXPECT_FALSE(profile.wasElaborated());
    EXPECT_EQ(profile.getCurrentDive(), second);
    EXPECT_EQ(profile.getTissueNumber(), 10);
    EXPECT_EQ(profile.getDepth(5), 0.0f);
}

TEST_F(ProfileTest, PreviousDivesChangeNoResult) {
    Settings::instance().setCurrentDiveComputer(dcKavoRGBM);
    DivePtr d = dive();
    // The three profiles share one dive with the same start tissues, so a difference between them
    // could come only from setPreviousDives.
    diveprofiles::saturateAtSurface(*d, false);
    Profile alone, withPrevious, withNone;
    alone.setCurrentDive(d);
    withPrevious.setCurrentDive(d);
    withNone.setCurrentDive(d);
    auto previous = std::make_shared<DiveCollection>(DiveCollection{diveprofiles::square(40, 10)});
    withPrevious.setPreviousDives(previous);
    withNone.setPreviousDives(nullptr);
    alone.compute();
    withPrevious.compute();
    withNone.compute();
    // Runs from entry 0 to one past the last sample, the closing point of the dive, so both ends
    // of the tables are compared too.
    for (int16_t i = 0; i <= d->getSamplesCount() + 1; ++i) {
        EXPECT_EQ(withPrevious.getTissue(i), alone.getTissue(i));
        EXPECT_EQ(withNone.getTissue(i), alone.getTissue(i));
        EXPECT_EQ(withPrevious.getNoDecTime(i), alone.getNoDecTime(i));
        EXPECT_EQ(withPrevious.getDecoTime(i), alone.getDecoTime(i));
    }
}

// A Profile computed once from scratch on a copy of the dive's present state.
std::string freshDump(const DivePtr& dive, bool simulation) {
    Profile fresh;
    // The copy gives the new Profile a Dive object of its own, apart from the one the planner
    // holds. The model again comes from Settings, so the code must stay the same between the
    // planner's setCurrentDive and this call.
    fresh.setCurrentDive(std::make_shared<Dive>(*dive));
    fresh.setSimulationMode(simulation);
    fresh.compute();
    return golden::readerDump(fresh).toStdString();
}

std::string readerDump(const Profile& profile) { return golden::readerDump(profile).toStdString(); }

TEST_F(ProfileTest, PlannerRecomputesAfterEachSampleAsAFreshComputeWould) {
    // The planner adds a sample and computes again; every getter then reads what
    // a fresh computation of the same dive reads, also after samples are edited
    // or removed and after a header value changes.
    for (int32_t code : {dcKavo, dcKavoRGBM}) {
        Settings::instance().setCurrentDiveComputer(code);
        DivePtr full = diveprofiles::multiLevel();
        auto growing = std::make_shared<Dive>();
        // The start tissues must fit the model in number and unit: 11 values in fsw for dcKavo, 10
        // in bar for dcKavoRGBM.
        diveprofiles::saturateAtSurface(*growing, code == dcKavo);
        Profile planner;
        planner.setCurrentDive(growing);
        planner.setSimulationMode(true);
        for (int16_t i = 1; i <= full->getSamplesCount(); ++i) {
            // getSampleDepth gives metres and addSample takes tenths of a metre, so 40 m is passed
            // as 400.
            growing->addSample(full->getSampleDepth(i) * 10.0f, 0, 0, 0);
            planner.compute();
            // The planner computes after each sample, but the dumps are compared at every 25th.
            // The dive has 154 samples, so the checks fall at 25 to 150 and the comparison after
            // the loop covers the last four.
            if (i % 25 == 0) {
                ASSERT_EQ(readerDump(planner), freshDump(growing, true)) << code << " " << i;
            }
        }
        const std::string whole = readerDump(planner);
        EXPECT_EQ(whole, freshDump(growing, true)) << code;

        // Sample 40 lies in the 40 m leg, and 350 tenths move it up to 35 m. The change is in the
        // middle of the dive, so results from there on have to be worked out again.
        growing->setSample(40, 350, 0, 0, 0);
        planner.compute();
        EXPECT_EQ(readerDump(planner), freshDump(growing, true)) << code << " edited";

        // Samples count from 1, so the count is also the index of the last one. Entries filled for
        // the longer dive must not show in the dump after the removal.
        growing->removeSample(growing->getSamplesCount());
        planner.compute();
        EXPECT_EQ(readerDump(planner), freshDump(growing, true)) << code << " removed";

        // The samples stay as they are here, so a recompute that looked for changed samples alone
        // would keep the old results.
        growing->setDiveMode(1);
        growing->setNitroxMixture(32);
        planner.compute();
        EXPECT_EQ(readerDump(planner), freshDump(growing, true)) << code << " nitrox";

        // The mode change has to take effect at the next compute, without setting the dive again.
        planner.setSimulationMode(false);
        planner.compute();
        EXPECT_EQ(readerDump(planner), freshDump(growing, false)) << code << " logged";
    }
}

}  // namespace

TEST(MaximumDive, ADiveOfTheMostSamplesEncodesDecodesAndComputes) {
    // Dive::MAX_SAMPLES samples: every sample is written and read back, and
    // each model computes its first samples after telling the user once.
    const struct {
        int32_t code;
        int16_t computed;  // the model's sample limit
        QString notice;
    } cases[] = {
        {dcKavo, Dive::MAX_KAVO_MODEL_SAMPLES, ProfileKavo::longDiveNotice()},
        {dcLORVEK, Dive::MAX_RGBM_MODEL_SAMPLES, ProfileKavoRGBM::longDiveNotice()},
        {dcTARSEL, Dive::MAX_RGBM_MODEL_SAMPLES, ProfileKavoRGBM::longDiveNotice()},
    };
    for (const auto& c : cases) {
        TestEnvironment env;
        // A new service for each case starts with no texts, so the comparison below fails both
        // when the notice is missing and when it appears twice.
        ScriptedMessageService boxes;
        Settings::instance().setCurrentDiveComputer(c.code);
        const sampleText::Layout layout = sampleText::layoutFor(c.code, 0);
        // Only the Air layout gets nonzero fifth values; in the others the samples hold 0 and must
        // read back as 0.
        const bool air = layout == sampleText::Layout::Air;
        auto dive = std::make_shared<Dive>();
        dive->setDiveComputer(c.code);
        // The fields repeat with different periods (500, 5, 2, 3 and, for Air, 7), so a shifted or
        // swapped field shows up on reading back. For k = 8 the values are 8, 4, 0, 0 and 1,
        // stored as sample 9.
        for (int32_t k = 0; k < Dive::MAX_SAMPLES; ++k)
            dive->addSample(static_cast<float>(k % 500), static_cast<int16_t>(k % 5 + 1), static_cast<int16_t>(k % 2),
                            static_cast<int16_t>(k % 3 == 0), air ? k % 7 : 0);
        ASSERT_EQ(dive->getSamplesCount(), Dive::MAX_SAMPLES);

        QString text;
        ASSERT_NO_THROW(text = sampleText::encodeSamples(*dive, layout, sampleText::FieldRule::holdToField()))
            << c.code;
        Dive back;
        sampleText::readInto(back, text, c.code);
        ASSERT_EQ(back.getSamplesCount(), Dive::MAX_SAMPLES) << c.code;
        // The 32-bit counter lets the loop end even if MAX_SAMPLES were the largest int16_t; it is
        // narrowed only for the getters.
        for (int32_t k = 1; k <= Dive::MAX_SAMPLES; ++k) {
            const auto i = static_cast<int16_t>(k);
            ASSERT_EQ(back.getSampleDepth(i), dive->getSampleDepth(i)) << c.code << " " << k;
            ASSERT_EQ(back.getSampleVRis(i), dive->getSampleVRis(i)) << c.code << " " << k;
            ASSERT_EQ(back.getSampleDecoStop(i), dive->getSampleDecoStop(i)) << c.code << " " << k;
            ASSERT_EQ(back.getSampleDeco(i), dive->getSampleDeco(i)) << c.code << " " << k;
            ASSERT_EQ(back.getSampleMisc(i), dive->getSampleMisc(i)) << c.code << " " << k;
        }

        Profile profile;
        profile.setCurrentDive(dive);
        ASSERT_NO_THROW(profile.compute()) << c.code;
        EXPECT_TRUE(profile.wasElaborated()) << c.code;
        EXPECT_EQ(boxes.texts(), QStringList{c.notice}) << c.code;
        EXPECT_EQ(profile.getDepth(c.computed), dive->getSampleDepth(c.computed)) << c.code;
        // The entry after the model's limit is its closing point at 0 m, although the dive itself
        // goes on.
        EXPECT_EQ(profile.getDepth(static_cast<int16_t>(c.computed + 1)), 0.0f) << "back at the surface " << c.code;
    }
}
