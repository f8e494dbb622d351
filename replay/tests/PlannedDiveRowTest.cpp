// The sample text and the dive time and depth of a planned dive's row.

#include "PlannerTestSupport.h"
#include "model/SampleText.h"
#include "planner/PlannedDiveRow.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

// The code passed to sampleText picks the layout, not the dive's own code: the same dive is
// written with four 4-digit fields for most codes and with a fifth for 8 and 16. Depths are
// written in tenths of a metre.
TEST(PlannedDiveRow, SampleFieldsByFamily) {
    TestEnvironment env;
    env.store("DiveComputer", "4");
    auto dive = newPlan(4);
    // 5 m; 1.25 m and 3.75 m round their tenths to the even neighbour.
    addDepths(*dive, {50, 12.5f, 37.5f});
    // Five different values show the field order. The last, 17, appears only in the five-field
    // text; the four-field layout drops it.
    dive->addSample(150, 2, 3, 1, 17);
    const QString ordinary =
        "0050000000000000"
        "0012000000000000"
        "0038000000000000"
        "0150000200030001";
    EXPECT_EQ(plannedDiveRow::sampleText(*dive, 4), ordinary);
    for (const int32_t code : {1, 2, 32, 64, 128}) EXPECT_EQ(plannedDiveRow::sampleText(*dive, code), ordinary) << code;
    const QString air =
        "00500000000000000000"
        "00120000000000000000"
        "00380000000000000000"
        "01500002000300010017";
    for (const int32_t code : {8, 16}) EXPECT_EQ(plannedDiveRow::sampleText(*dive, code), air) << code;
    // A dive without samples gives an empty text, not a row of zeros.
    EXPECT_EQ(plannedDiveRow::sampleText(*newPlan(16), 16), "");
}

// A value no 4-digit field holds is held to the field, so the fields after it
// stay in their places; the text reads back as the same number of samples.
TEST(PlannedDiveRow, OutOfRangeValuesNeverShiftTheFollowingFields) {
    TestEnvironment env;
    env.store("DiveComputer", "16");
    auto dive = newPlan(16);
    // Each value breaks its field differently: 123456, 32000 and 20000 need five or more digits
    // and become 9999, while -5 and -1 would bring a minus sign and become 0000.
    dive->addSample(123456.0f, -5, 32000, -1, 20000);
    dive->addSample(-30.0f, 1, 2, 3, 4);
    const QString text = plannedDiveRow::sampleText(*dive, 16);
    EXPECT_EQ(text,
              "99990000999900009999"
              "00000001000200030004");
    Dive back;
    // The computer code is set before reading, and the same code goes to readInto, so that the
    // text is cut into the 20-character samples it was written with.
    back.setDiveComputer(16);
    sampleText::readInto(back, text, 16);
    ASSERT_EQ(back.getSamplesCount(), 2);
    // Samples count from 1, so these read the second one. Its values come back intact only if the
    // first sample's clamped fields kept their width.
    EXPECT_EQ(back.getSampleVRis(2), 1);
    EXPECT_EQ(back.getSampleMisc(2), 4);
}

TEST(PlannedDiveRow, FifteenThousandSamplesRoundTrip) {
    TestEnvironment env;
    env.store("DiveComputer", "4");
    auto dive = newPlan(4);
    // Depths run from 0 to 1499 tenths and start over, so they stay within four digits and the
    // deepest point is 149.9 m.
    for (int i = 0; i < 15000; ++i) dive->addSample(static_cast<float>(i % 1500), 0, 0, 0);
    const QString text = plannedDiveRow::sampleText(*dive, 4);
    ASSERT_EQ(text.size(), 15000 * 16);
    Dive back;
    back.setDiveComputer(4);
    sampleText::readInto(back, text, 4);
    ASSERT_EQ(back.getSamplesCount(), 15000);
    // Loop index 1499 is sample 1500, because the getters count from 1.
    EXPECT_FLOAT_EQ(back.getSampleDepth(1499 + 1), 149.9f);
    EXPECT_FLOAT_EQ(back.getSampleDepth(15000), dive->getSampleDepth(15000));
    // Three samples make a minute, so 15000 samples last 5000 minutes.
    EXPECT_EQ(plannedDiveRow::diveTime(*dive), 5000);
    EXPECT_FLOAT_EQ(plannedDiveRow::maxDepth(*dive), 149.9f);
}

TEST(PlannedDiveRow, TheMostSamplesADiveHoldsAreWrittenWhole) {
    TestEnvironment env;
    env.store("DiveComputer", "8");
    auto dive = newPlan(8);
    // The fifth value cycles through 0 to 8, a different period from the depths, so a shifted or
    // lost field would show up in the last sample's comparison.
    for (int32_t i = 0; i < Dive::MAX_SAMPLES; ++i) dive->addSample(static_cast<float>(i % 1500), 0, 0, 0, i % 9);
    const QString text = plannedDiveRow::sampleText(*dive, 8);
    ASSERT_EQ(text.size(), Dive::MAX_SAMPLES * 20);
    Dive back;
    back.setDiveComputer(8);
    sampleText::readInto(back, text, 8);
    ASSERT_EQ(back.getSamplesCount(), Dive::MAX_SAMPLES);
    EXPECT_FLOAT_EQ(back.getSampleDepth(Dive::MAX_SAMPLES), dive->getSampleDepth(Dive::MAX_SAMPLES));
    EXPECT_EQ(back.getSampleMisc(Dive::MAX_SAMPLES), dive->getSampleMisc(Dive::MAX_SAMPLES));
    // Adding 2 before the integer division rounds a started minute up.
    EXPECT_EQ(plannedDiveRow::diveTime(*dive), (Dive::MAX_SAMPLES + 2) / 3);
    EXPECT_FLOAT_EQ(plannedDiveRow::maxDepth(*dive), 149.9f);
}

TEST(PlannedDiveRow, APlanWithoutTimeAndDepthGetsThoseOfItsSamples) {
    TestEnvironment env;
    env.store("DiveComputer", "4");
    struct Case {
        int samples;
        int16_t minutes;
    };
    // The sample counts sit on both sides of the minute limits: 3 samples are one minute, 4
    // already count as two, and 91 give 31.
    for (const Case k : {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{90, 30}, Case{91, 31}}) {
        auto dive = newPlan(4);
        for (int i = 0; i < k.samples; ++i) dive->addSample(static_cast<float>(10 * (i % 7)), 0, 0, 0);
        EXPECT_EQ(plannedDiveRow::diveTime(*dive), k.minutes) << k.samples;
        // The depths are 0, 1, ... 6 m and then repeat. Up to six samples the deepest is therefore
        // the count less one; from seven on it stays at 6 m.
        EXPECT_FLOAT_EQ(plannedDiveRow::maxDepth(*dive), k.samples == 0  ? 0.0f
                                                         : k.samples < 7 ? (k.samples - 1)
                                                                         : 6.0f)
            << k.samples;
    }
    // A plan continued from a stored dive keeps the values it holds.
    auto continued = newPlan(4);
    addDepths(*continued, {100, 200});
    // The two samples alone would give 1 minute and 20 m. The stored 42 and 31.5 differ from both,
    // so a recalculation could not pass unnoticed.
    continued->setDiveTime(42);
    continued->setMaxDepth(31.5f);
    EXPECT_EQ(plannedDiveRow::diveTime(*continued), 42);
    EXPECT_FLOAT_EQ(plannedDiveRow::maxDepth(*continued), 31.5f);
}

TEST(PlannedDiveRow, OnlyAFreeDiveSessionOfTheTarselFamilyIsOne) {
    TestEnvironment env;
    for (const int32_t code : {1, 4, 8, 32, 128}) {
        env.store("DiveComputer", QString::number(code));
        auto dive = newPlan(code);
        // The dive mode is the same for each code, which leaves the computer code to decide: mode
        // 2 counts as a free dive session for 32 and 128, but not for 1, 4 or 8.
        dive->setDiveMode(2);
        EXPECT_EQ(plannedDiveRow::isFreeDiveSession(*dive), code == 32 || code == 128) << code;
    }
}
