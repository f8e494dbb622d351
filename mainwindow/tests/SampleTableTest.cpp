// The sample table of the Profile Data page.

#include "BrowserTestSupport.h"
#include "platform/NumberText.h"
#include "pages/SampleTable.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {
// The constructor stores language and model, so an Env comes first in each test, before
// sampleTable::rows is called.
struct Env {
    TestEnvironment env;
    explicit Env(int code) {
        env.store(QStringLiteral("Language"), QStringLiteral("0"));
        env.store(QStringLiteral("DiveComputer"), QString::number(code));
    }
};
QStringList column(const std::vector<sampleTable::Row>& rows, int c) {
    QStringList out;
    for (const auto& r : rows) out << r[static_cast<size_t>(c)];
    return out;
}
}  // namespace

TEST(SampleTable, ScubaSamples) {
    Env e(32);
    Dive d;
    // Depths are in tenths, 5 shown as 0.5, and sample i is timed at 20 * (i + 1) seconds. The
    // mark set at i = 2 comes out in column 3 and the one set at i = 3 in column 2.
    for (int i = 0; i < 5; ++i) d.addSample(static_cast<float>(10 * i + 5), 0, i == 2 ? 1 : 0, i == 3 ? 1 : 0);
    const auto rows = sampleTable::rows(&d);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(column(rows, 0), (QStringList{" 0' 20\"", " 0' 40\"", " 1' 00\"", " 1' 20\"", " 1' 40\""}));
    EXPECT_EQ(column(rows, 1), (QStringList{numberText::local(0.5f), numberText::local(1.5f), numberText::local(2.5f),
                                            numberText::local(3.5f), numberText::local(4.5f)}));
    EXPECT_EQ(column(rows, 2), (QStringList{"-", "-", "-", "*", "-"}));
    EXPECT_EQ(column(rows, 3), (QStringList{"-", "-", "*", "-", "-"}));
    EXPECT_EQ(column(rows, 4), (QStringList{"-", "-", "-", "-", "-"}));
    EXPECT_EQ(column(rows, 5), (QStringList{"-", "-", "-", "-", "-"}));
    EXPECT_TRUE(sampleTable::rows(nullptr).empty());
    // The temporary shared pointer lives to the end of the full expression, so the raw pointer
    // stays valid for the whole check.
    EXPECT_TRUE(sampleTable::rows(std::make_shared<Dive>().get()).empty());
}

TEST(SampleTable, FreeDiveSession) {
    Env e(32);
    Dive d;
    d.setDiveMode(2);
    // In this mode a sample stands for 4 seconds: the fifteenth is at 60 and the sixteenth at 64,
    // shown as 01' 04". Both marks are set in every sample, yet the last row shows dashes for
    // them.
    for (int i = 0; i < 16; ++i) d.addSample(10, 0, 1, 1);
    const auto rows = sampleTable::rows(&d);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0][0], QStringLiteral("00' 04\""));
    EXPECT_EQ(rows[14][0], QStringLiteral("01' 00\""));
    EXPECT_EQ(rows[15][0], QStringLiteral("01' 04\""));
    EXPECT_EQ(rows[15][2], QStringLiteral("-"));
    EXPECT_EQ(rows[15][3], QStringLiteral("-"));
    EXPECT_EQ(sampleTable::timeText(61, true, 128), QStringLiteral("01' 01\""));
}

TEST(SampleTable, TankColumnsOfTheAirFamily) {
    Env e(8);
    Dive d;
    d.setStartTankPressure(200);
    d.setStopTankPressure(150);
    // misc per position: drops at 1, 3, 6, 9; consumption at 4, 7.
    const int misc[9] = {2, 0, 5, 20, 0, 6, 22, 0, 7};
    // Only every third row, a whole minute, has tank values; the others are empty, not dashes. The
    // drops alone would give 187 - 7 = 180 in the last row, where the stop pressure 150 is
    // expected.
    for (int i = 0; i < 9; ++i) d.addSample(100, 0, 0, 0, misc[i]);
    const auto rows = sampleTable::rows(&d);
    ASSERT_EQ(rows.size(), 9u);
    // 200 - 2 = 198; at i=1: 198 - misc(3)=5 -> 193, consumption misc(4) = 20; at i=4: 193 - misc(6)=6 -> 187,
    // consumption misc(7) = 22; at i=7 (within the last three): the stop pressure, consumption 0.
    EXPECT_EQ(column(rows, 4), (QStringList{"", "", "193", "", "", "187", "", "", "150"}));
    EXPECT_EQ(column(rows, 5), (QStringList{"", "", "20", "", "", "22", "", "", "0"}));
}
