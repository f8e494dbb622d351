/*
 * Runs whole dives through the RGBM model and checks what it stores for each sample: tissue loads,
 * no-decompression and stop times, CNS, deep stops and tank data. A test builds a dive, sets its
 * start tissues and record fields, computes, and then reads the results by index, where 1..n are
 * the samples and 0 and n + 1 the surface entries around them. Several tests change one field of
 * the same dive and compute again with a new model, so that the difference between the two results
 * comes from that field alone.
 */
#include "DiveProfiles.h"
#include "ProfileKavoRGBM.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Every test starts with the RGBM computer selected; the tank and free-dive tests select another
// one before they build their dive.
class ProfileKavoRGBMTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::instance().setCurrentDiveComputer(dcKavoRGBM); }

    // Each call returns a new model that keeps its own results, so a dive can be changed
    // afterwards without disturbing the earlier model it is compared with. The dive and the mode
    // have to be set before compute(), which works from both.
    std::unique_ptr<ProfileKavoRGBM> computed(const DivePtr& dive, bool simulation = false) {
        auto model = std::make_unique<ProfileKavoRGBM>();
        model->setCurrentDive(dive);
        model->setSimulationMode(simulation);
        model->compute();
        return model;
    }

    // As a member it is built before SetUp() runs, so it is already in place when the settings are
    // first touched.
    TestEnvironment env;
};

// At 0 m the inspired nitrogen is 0.79 bar, the same as the start tissues, so nothing moves and
// each load is simply 79 / M0: 79 / 3.3 = 23.94 reads 24 and 79 / 1.348 = 58.61 reads 59.
TEST_F(ProfileKavoRGBMTest, SurfaceLoadsOfSaturatedTissues) {
    auto dive = std::make_shared<Dive>();
    diveprofiles::saturateAtSurface(*dive, false);
    diveprofiles::addSampleMetres(*dive, 0.0f);
    auto model = computed(dive);
    for (int c = 0; c < rgbm::TISSUES; ++c)
        EXPECT_NEAR(model->getLoad(1, c), 0.79 * 100.0 / rgbm::M0[static_cast<size_t>(c)], 1e-4) << c;
    EXPECT_EQ(model->getTissue(1)[0], 24);
    EXPECT_EQ(model->getTissue(1)[9], 59);
    EXPECT_EQ(model->getNoDecTime(1), 99);
    EXPECT_EQ(model->getDecoFlag(1), 0);
}

// Factor 3 must give the same tissues and times as factor 0 at every sample. Factor 2 shows that a
// valid one does count: the load is measured against 90 % of the limit, so 24.59 % would read
// 27.32 %.
TEST_F(ProfileKavoRGBMTest, PersonalFactorOutsideTheTableCountsAsNone) {
    DivePtr dive = diveprofiles::square(30, 15);
    diveprofiles::saturateAtSurface(*dive, false);
    dive->setPersonalFactor(3);
    auto three = computed(dive);
    dive->setPersonalFactor(0);
    auto none = computed(dive);
    dive->setPersonalFactor(2);
    auto two = computed(dive);
    for (int16_t i = 1; i <= dive->getSamplesCount(); ++i) {
        EXPECT_EQ(three->getTissue(i), none->getTissue(i));
        EXPECT_EQ(three->getNoDecTime(i), none->getNoDecTime(i));
    }
    EXPECT_NEAR(two->getLoad(1, 0), none->getLoad(1, 0) / 0.9, 1e-3);
}

// Square dive at 30 m (3 m a sample down, start tissues 0.79 bar), checked by
// hand against the formulas:
//  sample 1, 3 m: ambient 1 + 3 x 0.102564102564 = 1.307692 bar, pN2 = 1.033077;
//    tissue 0 = 1.033077 + (0.79 - 1.033077) x exp(-13.86 / 150) = 0.811454,
//    load 24.590 % of 3.3; tissue 9 -> 58.623 % of 1.348.
//  sample 2, 6 m: pN2 = 1.276154, tissue 0 = 0.852471, load 25.832 %.
//  sample 52 (30 m): the no-decompression search with a = 3 travel minutes and
//    pAsc = 3.220769 x 0.5 + 0.395 = 2.005385 finds compartment 2 at 0 minutes.
//  sample 53: after the three-minute ascent to the surface compartment 2 holds
//    2.34720 >= 2.345, the only one at its M-value: ceiling index 1. At the 3 m
//    stop pStop = 1.303 x 0.79 = 1.02937 and
//    floor(-(10 / 0.693) x ln((1.02937 - 2.345) / (1.02937 - 2.34720))) = 0, so
//    the stop counts 1 minute; ascent time = 3 (travel) + 1 + 1 = 5.
TEST_F(ProfileKavoRGBMTest, SquareDiveAt30MetresCheckedByHand) {
    DivePtr dive = diveprofiles::square(30, 25);
    diveprofiles::saturateAtSurface(*dive, false);
    auto model = computed(dive);

    EXPECT_NEAR(model->getLoad(1, 0), 24.590, 1e-3);
    EXPECT_NEAR(model->getLoad(1, 9), 58.623, 1e-3);
    EXPECT_NEAR(model->getLoad(2, 0), 25.832, 1e-3);
    EXPECT_EQ(model->getNoDecTime(1), 99);

    EXPECT_EQ(model->getDecoFlag(52), 0);
    EXPECT_EQ(model->getNoDecTime(52), 0);
    EXPECT_EQ(model->getDecoFlag(53), 1);
    EXPECT_EQ(model->getTappa(53), 1);
    EXPECT_EQ(model->getDecoTime(53), 1);
    EXPECT_EQ(model->getAscentTime(53), 5);
}

// The false leaves out the final ascent, so the dive ends at 70 m and the obligation can build up.
TEST_F(ProfileKavoRGBMTest, CeilingStaysWithinEightAndMovesOneStopAtATime) {
    DivePtr dive = diveprofiles::fromLegs({{70, 90}}, false);
    diveprofiles::saturateAtSurface(*dive, false);
    auto model = computed(dive);
    int16_t previous = 0, deepest = 0;
    for (int16_t i = 1; i <= dive->getSamplesCount(); ++i) {
        const int16_t k = model->getDecoFlag(i);
        EXPECT_LE(k, 8);
        EXPECT_LE(std::abs(k - previous), 1) << i;
        EXPECT_LE(model->getAscentTime(i), 99);
        EXPECT_LE(model->getCNS(i), 99);
        previous = k;
        deepest = std::max(deepest, k);
    }
    // Without this the bound of 8 above could hold merely because the dive never got near it.
    EXPECT_EQ(deepest, 8);
}

TEST_F(ProfileKavoRGBMTest, HighOxygenExposureReads99) {
    auto dive = std::make_shared<Dive>();
    dive->setDiveMode(1);
    dive->setNitroxMixture(40);
    diveprofiles::saturateAtSurface(*dive, false);
    for (int i = 0; i < 60; ++i) diveprofiles::addSampleMetres(*dive, 35.0f);  // PO2 1.8: 22 % a minute
    auto model = computed(dive);
    // One sample adds 22 / 3 = 7.33 %, which shows as the next multiple of five, 10. Sixty samples
    // add 440 %, far beyond the highest value reported, 99.
    EXPECT_EQ(model->getCNS(1), 10);
    EXPECT_EQ(model->getCNS(60), 99);
}

TEST_F(ProfileKavoRGBMTest, LoggedDeepStopsFlagTheSamplesAndLengthenTheAscent) {
    DivePtr dive = diveprofiles::fromLegs({{40, 15}, {18, 1}, {9, 1}, {4, 3}});
    diveprofiles::saturateAtSurface(*dive, false);
    auto plain = computed(dive);
    dive->setDeepStop1(18);
    dive->setDeepStop2(9);
    auto model = computed(dive);
    EXPECT_EQ(model->getDeepStop1(), 18);
    EXPECT_EQ(model->getDeepStop2(), 9);
    bool sawDeco = false;
    for (int16_t i = 1; i <= dive->getSamplesCount(); ++i) {
        const float d = dive->getSampleDepth(i);
        // A sample belongs to a stop when it is less than 1 m away from it; exactly 17 or 19 m
        // does not count for the stop at 18 m.
        const bool nearStop = (d > 17 && d < 19) || (d > 8 && d < 10);
        EXPECT_EQ(model->getVerticalDeep(i), nearStop ? 0 : 1) << i;
        // The two stops add one minute each. Ascent times end at 99, so samples where the addition
        // could reach that cap are passed over.
        if (model->getDecoFlag(i) > 0 && plain->getAscentTime(i) < 97) {
            EXPECT_EQ(model->getAscentTime(i), plain->getAscentTime(i) + 2) << i;
            sawDeco = true;
        }
    }
    // Guards against a dive without any obligation, for which the comparison in the loop would
    // never have run.
    EXPECT_TRUE(sawDeco);
    EXPECT_EQ(model->getVerticalDeep(0), 1);
    EXPECT_EQ(model->getVerticalDeep(static_cast<int16_t>(dive->getSamplesCount() + 1)), 1);
}

TEST_F(ProfileKavoRGBMTest, ARecordedStopUnderHalfAMetreAddsNoAscentMinute) {
    DivePtr dive = diveprofiles::fromLegs({{40, 15}, {18, 1}, {9, 1}, {4, 3}});
    diveprofiles::saturateAtSurface(*dive, false);
    auto plain = computed(dive);
    dive->setDeepStop1(0.4f);
    auto model = computed(dive);
    // -1 stands for no deep stop, so a record of 0.4 m has to leave each ascent time as it was
    // without one.
    EXPECT_EQ(model->getDeepStop1(), -1);
    for (int16_t i = 1; i <= dive->getSamplesCount(); ++i)
        EXPECT_EQ(model->getAscentTime(i), plain->getAscentTime(i)) << i;
}

TEST_F(ProfileKavoRGBMTest, PlannerWorksOutItsOwnDeepStops) {
    // 20, 40, then seven samples at 60 m: mean 480 / 9 = 53.33 m, no obligation,
    // so the stops are 53.33 / 2 = 26.67 -> 27 and 27 / 2 = 13.5 -> 14 m.
    DivePtr dive = diveprofiles::fromLegs({{60, 2, 20}}, false);
    diveprofiles::saturateAtSurface(*dive, false);
    dive->setDeepStop1(18);  // the record plays no part in planner mode
    auto model = computed(dive, true);
    // The expected stops are worked out for a dive without obligation, so the test ends here if
    // one appears.
    for (int16_t i = 1; i <= dive->getSamplesCount(); ++i) ASSERT_EQ(model->getDecoFlag(i), 0);
    EXPECT_EQ(model->getDeepStop1(), 27);
    EXPECT_EQ(model->getDeepStop2(), 14);
    EXPECT_EQ(model->getVerticalDeep(2), 1);

    // The same object goes back to the record: 18 m is taken from the dive, and the planner's
    // second stop of 14 m must not survive, as the dive has none recorded.
    model->setSimulationMode(false);
    model->compute();
    EXPECT_EQ(model->getDeepStop1(), 18);
    EXPECT_EQ(model->getDeepStop2(), -1);
}

TEST_F(ProfileKavoRGBMTest, TankDataOfTheAirFamily) {
    Settings::instance().setCurrentDiveComputer(dcLORVEK);
    auto dive = std::make_shared<Dive>();
    diveprofiles::saturateAtSurface(*dive, false);
    dive->setStartTankPressure(200);
    dive->setStopTankPressure(170);
    for (double m : {5, 0, 4, 30, 0, 6, 28}) diveprofiles::addSampleMetres(*dive, 10.0f, m);
    auto model = computed(dive);
    // The readings 5, 4 and 6 bring 200 down to 195, 191 and 185 at samples 1, 3 and 6, while 30
    // and 28 take nothing off. Index 0 reads like sample 1, and index 8, after the last sample,
    // gives the recorded end pressure of 170.
    const int pressure[] = {195, 195, 195, 191, 191, 191, 185, 185, 170};
    // The value rises from 5 to 30 at index 3 and stays there; the later readings 0, 6 and 28 do
    // not lower it.
    const int consumption[] = {5, 5, 5, 30, 30, 30, 30, 30, 30};
    for (int16_t i = 0; i <= 8; ++i) {
        EXPECT_EQ(model->getProgressiveTankPressure(i), pressure[i]) << i;
        EXPECT_EQ(model->getTankConsuption(i), consumption[i]) << i;
    }
}

TEST_F(ProfileKavoRGBMTest, FreeDiveFillsDepthsAndTankButRunsNoTissues) {
    Settings::instance().setCurrentDiveComputer(dcTARSEL);
    auto dive = std::make_shared<Dive>();
    dive->setDiveMode(2);
    dive->setStartTankPressure(200);
    dive->setStopTankPressure(190);
    for (float d : {2.0f, 8.0f, 15.0f, 6.0f}) diveprofiles::addSampleMetres(*dive, d, 3);
    ASSERT_TRUE(dive->isFreeDive());
    auto model = computed(dive);
    // A free dive still counts as computed, although its tissues and no-decompression times stay
    // at zero.
    EXPECT_TRUE(model->wasElaborated());
    EXPECT_EQ(model->getDepth(3), 15.0f);
    EXPECT_EQ(model->getMaxDepth(4), 15.0f);
    EXPECT_EQ(model->getTissue(3), std::vector<int16_t>(10, 0));
    EXPECT_EQ(model->getNoDecTime(3), 0);
    EXPECT_EQ(model->getProgressiveTankPressure(0), 200);
    // The samples' tank value of 3 is not taken off: the start pressure still stands at the last
    // sample, and the end pressure appears only at n + 1.
    EXPECT_EQ(model->getProgressiveTankPressure(4), 200);
    EXPECT_EQ(model->getProgressiveTankPressure(5), 190);
    EXPECT_EQ(model->getTankConsuption(5), 0);
}

TEST_F(ProfileKavoRGBMTest, DiveLongerThanTheTablesIsCutWithOneMessagePerCompute) {
    // Declared before the first compute because the message is shown during it and collected here.
    ScriptedMessageService boxes;
    auto dive = std::make_shared<Dive>();
    diveprofiles::saturateAtSurface(*dive, false);
    dive->reserveSamples(15001);
    for (int i = 0; i < 15001; ++i) diveprofiles::addSampleMetres(*dive, 5.0f);
    auto model = computed(dive);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Dives session exceed 250 minutes. In profile graph they will be truncated to 250 "
                             "minutes. \nSee Profile Data for complete dives informations."));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Information);
    EXPECT_EQ(boxes.shown()[0].title, ApplicationTitle);
    EXPECT_EQ(model->getDepth(15000), 5.0f);
    // The 15000th sample is the last one kept, so the next index is the surface entry after it and
    // reads 0 although the dive has a sample at 5 m there.
    EXPECT_EQ(model->getDepth(15001), 0.0f);
    EXPECT_GT(model->getTissue(15000)[9], 0);
    model->compute();
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(dive->getSamplesCount(), 15001);  // the dive itself is not changed
}

}  // namespace
