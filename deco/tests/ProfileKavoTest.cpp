#include "DiveProfiles.h"
#include "ProfileKavo.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class ProfileKavoTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::instance().setCurrentDiveComputer(dcKavo); }

    ProfileKavo computed(const DivePtr& dive) {
        ProfileKavo model;
        model.setCurrentDive(dive);
        model.compute();
        return model;
    }

    TestEnvironment env;
};

TEST_F(ProfileKavoTest, SurfaceSampleOnAirAtSeaLevelInspires26Point07) {
    auto dive = std::make_shared<Dive>();
    dive->setStartTissue(std::vector<double>(11, 26.0));
    diveprofiles::addSampleMetres(*dive, 0.0f);
    ProfileKavo model;
    model.setCurrentDive(dive);
    model.compute();
    EXPECT_FLOAT_EQ(model.inspiredNitrogen(), 26.07f);
    // Each compartment moves toward 26.07 by its 20-s share.
    for (int j = 0; j < kavo::TISSUES; ++j) {
        const double p = 26.0 + 0.07 * kavo::U20[static_cast<size_t>(j)];
        EXPECT_NEAR(model.getLoad(1, j), p * 100.0 / kavo::M0[static_cast<size_t>(j)], 1e-4) << j;
    }
    EXPECT_EQ(model.getNoDecTime(1), 99);
    EXPECT_EQ(model.getDecoFlag(1), 0);
}

TEST_F(ProfileKavoTest, AltitudeClassTwoUsesEightMetresAnd4Point026FeetPerMetre) {
    auto dive = std::make_shared<Dive>();
    dive->setAltitude(2);
    diveprofiles::addSampleMetres(*dive, 0.0f);
    ProfileKavo model;
    model.setCurrentDive(dive);
    model.compute();
    EXPECT_NEAR(model.inspiredNitrogen(), 8 * 4.026 * 0.79, 1e-4);

    dive->setAltitude(4);
    EXPECT_THROW(model.compute(), AppError);
}

TEST_F(ProfileKavoTest, DiveWithoutSamplesComputesAtOnce) {
    ProfileKavo model = computed(std::make_shared<Dive>());
    EXPECT_TRUE(model.wasElaborated());
    EXPECT_EQ(model.getDepth(0), 0.0f);
    EXPECT_EQ(model.getTissue(0), std::vector<int16_t>(11, 0));
    EXPECT_EQ(model.getVerticalDeep(0), 1);
    EXPECT_EQ(model.getDeepStop1(), -1);
    EXPECT_EQ(model.getDeepStop2(), -1);
}

TEST_F(ProfileKavoTest, SurfaceIndicesReadZero) {
    DivePtr dive = diveprofiles::square(30, 10);
    diveprofiles::saturateAtSurface(*dive, true);
    ProfileKavo model = computed(dive);
    const int16_t n = dive->getSamplesCount();
    for (int16_t i : {int16_t{0}, static_cast<int16_t>(n + 1)}) {
        EXPECT_EQ(model.getDepth(i), 0.0f);
        EXPECT_EQ(model.getMaxDepth(i), 0.0f);
        EXPECT_EQ(model.getNoDecTime(i), 0);
        EXPECT_EQ(model.getCNS(i), 0);
        EXPECT_EQ(model.getTissue(i), std::vector<int16_t>(11, 0));
        EXPECT_EQ(model.getVerticalDeep(i), 1);
    }
    EXPECT_EQ(model.getMaxDepth(n), 30.0f);
}

// Square dive at 30 m (3 m a sample down, start tissues 26.07 fsw), checked by
// hand against the formulas:
//  sample 1, 3 m: EAD 3 m, PiN2 = (10 + 3) x 3.3 x 0.79 = 33.891 fsw;
//    P1 = 26.07 + 7.821 x 0.08825962 = 26.76027 -> 24.573 % of 108.9;
//    P11 = 26.07 + 7.821 x 0.0004811342 = 26.07376 -> 60.778 % of 42.9.
//  sample 2, 6 m: PiN2 = 41.712; P1 = 28.0799 -> 25.785 %.
//  sample 52 (30 m): carried through the one-minute ascent (99 ft \ 50 = 1) toward
//    m = (33 x 0.79 + 104.28) / 2 = 65.175, compartment 3 is 0.15 fsw below M0:
//    no obligation yet, no-decompression time 0.
//  sample 53: compartment 3 reaches 77.81 >= 77.4 after the ascent, so the
//    ceiling index becomes 1 with only compartment 3 controlling;
//    r = (43 x 0.79 - 77.4) / (43 x 0.79 - 77.81) = 0.9907, and one minute at
//    the stop already takes the gap below r (d1 = 0.933), so the stop counts
//    0 minutes, raised to 1; ascent time = 1 (travel) + 1 + 1 = 3.
TEST_F(ProfileKavoTest, SquareDiveAt30MetresCheckedByHand) {
    DivePtr dive = diveprofiles::square(30, 25);
    diveprofiles::saturateAtSurface(*dive, true);
    ProfileKavo model = computed(dive);

    EXPECT_NEAR(model.getLoad(1, 0), 24.573, 1e-3);
    EXPECT_NEAR(model.getLoad(1, 10), 60.778, 1e-3);
    EXPECT_NEAR(model.getLoad(2, 0), 25.785, 1e-3);
    EXPECT_EQ(model.getNoDecTime(1), 99);

    EXPECT_EQ(model.getDecoFlag(52), 0);
    EXPECT_EQ(model.getNoDecTime(52), 0);
    EXPECT_EQ(model.getDecoFlag(53), 1);
    EXPECT_EQ(model.getTappa(53), 1);
    EXPECT_EQ(model.getDecoTime(53), 1);
    EXPECT_EQ(model.getAscentTime(53), 3);

    // The no-decompression time only falls at constant depth.
    for (int16_t i = 11; i < 52; ++i) EXPECT_LE(model.getNoDecTime(i + 1), model.getNoDecTime(i)) << i;
}

TEST_F(ProfileKavoTest, CeilingStaysWithinEightAndMovesOneStopAtATime) {
    DivePtr dive = diveprofiles::fromLegs({{70, 90}}, false);
    diveprofiles::saturateAtSurface(*dive, true);
    ProfileKavo model = computed(dive);
    int16_t previous = 0, deepest = 0;
    for (int16_t i = 1; i <= dive->getSamplesCount(); ++i) {
        const int16_t k = model.getDecoFlag(i);
        EXPECT_LE(k, 8);
        EXPECT_LE(std::abs(k - previous), 1) << i;
        EXPECT_LE(model.getAscentTime(i), 99);
        previous = k;
        deepest = std::max(deepest, k);
    }
    EXPECT_EQ(deepest, 8);
    EXPECT_EQ(model.getAscentTime(dive->getSamplesCount()), 99);
}

TEST_F(ProfileKavoTest, DiveLongerThanTheTablesIsCutWithANotice) {
    ScriptedMessageService boxes;
    auto dive = std::make_shared<Dive>();
    diveprofiles::saturateAtSurface(*dive, true);
    for (int i = 0; i < 905; ++i) diveprofiles::addSampleMetres(*dive, 10.0f);
    ProfileKavo model = computed(dive);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, ProfileKavo::longDiveNotice());
    EXPECT_EQ(boxes.shown()[0].title, ApplicationTitle);
    EXPECT_TRUE(model.wasElaborated());
    EXPECT_EQ(model.getDepth(900), 10.0f);
    EXPECT_EQ(model.getDepth(901), 0.0f);
    EXPECT_EQ(model.getDepth(902), 0.0f);  // past the tables: read as never written
    EXPECT_GT(model.getTissue(900)[0], 0);
}

}  // namespace
