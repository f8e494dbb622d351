#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {
Internationalization& units(TestEnvironment& env, int16_t system) {
    env.resetGlobals();
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    Internationalization::instance().setMeasureUnit(system);
    return Internationalization::instance();
}
}  // namespace

TEST(Units, MetricKeepsValues) {
    TestEnvironment env;
    auto& u = units(env, Internationalization::STANDARD);
    EXPECT_FLOAT_EQ(u.getDepthValue(37.5f), 37.5f);
    EXPECT_FLOAT_EQ(u.getTemperatureValue(-1.5f), -1.5f);
    EXPECT_FLOAT_EQ(u.getPressureValue(200), 200);
    EXPECT_FLOAT_EQ(u.getVolumeValue(12), 12);
    EXPECT_EQ(u.getDepthString(), QStringLiteral("m."));
    EXPECT_EQ(u.getDateFormat(), QStringLiteral("dd/mm/yyyy"));
}

TEST(Units, ImperialConversions) {
    TestEnvironment env;
    auto& u = units(env, Internationalization::IMPERIAL);
    struct Case {
        float in;
        float out;
    };
    for (const Case c : {Case{1, 3}, {10, 33}, {40, 132}, {100, 330}, {0, 0}})
        EXPECT_FLOAT_EQ(u.getDepthValue(c.in), c.out) << c.in;
    for (const Case c : {Case{0, 32}, {0.28f, 32}, {0.3f, 33}, {-2, 28}, {25, 77}, {-20, -4}})
        EXPECT_FLOAT_EQ(u.getTemperatureValue(c.in), c.out) << c.in;
    EXPECT_FLOAT_EQ(u.getVolumeValue(12), 0.4f);
    EXPECT_FLOAT_EQ(u.getPressureValue(200), 2900.8f);
    EXPECT_FLOAT_EQ(u.getPressureValue(50), 725.2f);  // no round tank table without `measure`
    EXPECT_EQ(u.getDepthString(), QStringLiteral("ft."));
}

TEST(Units, MeasureArgumentOverridesTheSystem) {
    TestEnvironment env;
    for (int16_t system : {Internationalization::STANDARD, Internationalization::IMPERIAL}) {
        auto& u = units(env, system);
        EXPECT_FLOAT_EQ(u.getPressureValue(100, 1), 1450);
        EXPECT_FLOAT_EQ(u.getPressureValue(120, 1), 1740);
        EXPECT_FLOAT_EQ(u.getPressureValue(100, 0), 100);
        EXPECT_FLOAT_EQ(u.getPressureValue(105, 1), 1522.9f);
        EXPECT_FLOAT_EQ(u.getVolumeValue(15, 1), 0.5f);
        EXPECT_FLOAT_EQ(u.getVolumeValue(15, 2), 0.5f);
        EXPECT_FLOAT_EQ(u.getVolumeValue(15, 0), 15);
    }
}

TEST(Units, DamagedSystemGivesEmptyTextsAndZero) {
    TestEnvironment env;
    env.store("MeasureUnit", "2");
    auto& u = Internationalization::instance();
    EXPECT_EQ(u.measureUnit(), 2);
    EXPECT_EQ(u.getDepthString(), QString());
    EXPECT_EQ(u.getDateFormat(), QString());
    EXPECT_FLOAT_EQ(u.getDepthValue(10), 0);
    EXPECT_FLOAT_EQ(u.getPressureValue(100, 1), 1450);
    env.store("MeasureUnit", "metric");
    EXPECT_EQ(Internationalization::instance().measureUnit(), 0);
}
