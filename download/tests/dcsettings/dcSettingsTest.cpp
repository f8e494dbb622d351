/*
 * Checks the settings record on its own, without the form: what a newly built one holds, and which
 * setters have side effects. Each test builds a TestEnvironment first, because the record takes
 * its unit system from the stored settings while it is constructed. The tests then write through
 * the setters and read back through the getters, which shows that only the unit system write
 * reaches into other fields.
 */
#include "dcsettings/dcSettings.h"
#include "model/Internationalization.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(dcSettings, ANewRecordHoldsTheDeviceDefaultsInMetricUnits) {
    TestEnvironment env;
    // The record drops the milliseconds of its dates, so one built at 12:00:00.700 holds
    // 12:00:00.000. Without the second taken off, that would count as earlier than the start of
    // the test.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    dcSettings s;
    const QDateTime after = QDateTime::currentDateTime();

    EXPECT_EQ(s.measureUnit(), 0);
    EXPECT_EQ(s.Altitude(), "1");
    EXPECT_EQ(s.PercO2(), 21);
    EXPECT_FLOAT_EQ(s.PPO2Max(), 1.2f);
    EXPECT_EQ(s.FlagReserve100(), 0);
    EXPECT_EQ(s.WaterType(), 0);
    EXPECT_EQ(s.SetUncontrolledAscent(), 0);
    EXPECT_EQ(s.SetBeep(), 0);
    EXPECT_EQ(s.Reserve100(), 80);
    EXPECT_EQ(s.Reserve50(), 50);
    EXPECT_EQ(s.VolumeLTTank(), 0.0f);
    EXPECT_EQ(s.VolumeCUFTTank(), 0.0f);
    EXPECT_EQ(s.PressurePsiTank(), 0);
    EXPECT_EQ(s.UnitTank(), 1);
    EXPECT_EQ(s.UnitDepth(), 0);
    EXPECT_EQ(s.UnitTemperature(), 0);
    EXPECT_EQ(s.diveType(), 0);
    for (const QDateTime& d : {s.dateDC(), s.dateUser()}) {
        EXPECT_GE(d, before);
        EXPECT_LE(d, after);
        EXPECT_EQ(d.time().msec(), 0) << "whole seconds, as the pickers show them";
    }
}

TEST(dcSettings, AnImperialUserStillGetsAMetricRecord) {
    TestEnvironment env;
    env.store("MeasureUnit", "1");
    dcSettings s;
    EXPECT_EQ(s.measureUnit(), 1);
    EXPECT_EQ(s.UnitDepth(), 0);
    EXPECT_EQ(s.UnitTemperature(), 0);
    EXPECT_EQ(s.UnitTank(), 1);
}

TEST(dcSettings, WritingTheUnitSystemPutsTheDeviceUnitsBackWhateverIsWritten) {
    TestEnvironment env;
    for (int16_t system : {int16_t(0), int16_t(1), int16_t(7)}) {
        dcSettings s;
        // All three units are first set to the opposite of their defaults, otherwise the reset
        // could not be told from a write that does nothing.
        s.setUnitDepth(1);
        s.setUnitTemperature(1);
        s.setUnitTank(0);
        s.setMeasureUnit(system);
        EXPECT_EQ(s.measureUnit(), system);
        EXPECT_EQ(s.UnitDepth(), 0);
        EXPECT_EQ(s.UnitTemperature(), 0);
        EXPECT_EQ(s.UnitTank(), 1);
    }
}

TEST(dcSettings, OtherWritesStoreTheValueUnchangedAndTouchNothingElse) {
    TestEnvironment env;
    dcSettings s;
    s.setUnitTank(0);
    s.setUnitDepth(1);
    s.setPPO2Max(9.75f);
    s.setAltitude("abc");
    s.setPercO2(-3);
    s.setDiveType(12);
    EXPECT_EQ(s.UnitTank(), 0);
    EXPECT_EQ(s.UnitDepth(), 1);
    EXPECT_EQ(s.UnitTemperature(), 0);
    EXPECT_FLOAT_EQ(s.PPO2Max(), 9.75f);
    EXPECT_EQ(s.Altitude(), "abc");
    EXPECT_EQ(s.PercO2(), -3);
    EXPECT_EQ(s.diveType(), 12);
}
