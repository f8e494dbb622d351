/*
 * Checks the table of tank pressures and consumption built from the samples' fifth values. start
 * sets the opening pressure, step is called for samples 1 to n in order, and end closes the table,
 * with the final pressure one entry past the last sample.
 */
#include "RgbmTank.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the tank over samples with the given fifth values.
void run(RgbmTank& tank, float start, float stop, const std::vector<int16_t>& misc, bool freeDive = false) {
    const auto n = static_cast<int32_t>(misc.size());
    // Samples count from 1, and an index outside 1 to n reads 0, so the tank may ask beyond either
    // end.
    auto m = [&misc](int32_t j) -> int16_t {
        return (j >= 1 && j <= static_cast<int32_t>(misc.size())) ? misc[static_cast<size_t>(j - 1)] : int16_t{0};
    };
    tank.start(start);
    if (!freeDive)
        for (int32_t i = 1; i <= n; ++i) tank.step(i, m);
    tank.end(n, stop);
}

TEST(RgbmTankTest, PressureDropsAndConsumptionByMinute) {
    RgbmTank tank;
    run(tank, 200, 170, {5, 0, 4, 30, 0, 6, 28});
    // The 5, 4 and 6 in samples 1, 3 and 6 are drops: 200 - 5 = 195, then 191, then 185. The 30 in
    // sample 4 leaves the pressure alone and appears as consumption from entry 3.
    const int pressure[] = {195, 195, 195, 191, 191, 191, 185, 185, 170};
    const int consumption[] = {5, 5, 5, 30, 30, 30, 30, 30, 30};
    for (int16_t i = 0; i <= 8; ++i) {
        EXPECT_EQ(tank.getProgressiveTankPressure(i), pressure[i]) << i;
        EXPECT_EQ(tank.getTankConsuption(i), consumption[i]) << i;
    }
}

TEST(RgbmTankTest, OneSample) {
    RgbmTank tank;
    run(tank, 200, 190, {7});
    EXPECT_EQ(tank.getProgressiveTankPressure(0), 193);
    EXPECT_EQ(tank.getProgressiveTankPressure(1), 193);
    EXPECT_EQ(tank.getProgressiveTankPressure(2), 190);
    for (int16_t i = 0; i <= 2; ++i) EXPECT_EQ(tank.getTankConsuption(i), 0);
}

TEST(RgbmTankTest, FreeDiveKeepsTheStartPressureAndEarlierEntries) {
    RgbmTank tank;
    run(tank, 200, 170, {5, 0, 4, 30, 0, 6, 28});
    // Without steps the middle of the table is not rewritten, so entry 2 keeps the values of the
    // first run.
    run(tank, 150, 140, {1, 1, 1, 1}, true);
    EXPECT_EQ(tank.getProgressiveTankPressure(0), 150);
    EXPECT_EQ(tank.getProgressiveTankPressure(4), 150);
    EXPECT_EQ(tank.getProgressiveTankPressure(5), 140);
    EXPECT_EQ(tank.getProgressiveTankPressure(2), 195);  // left from the earlier run
    for (int16_t i = 3; i <= 5; ++i) EXPECT_EQ(tank.getTankConsuption(i), 0);
    EXPECT_EQ(tank.getTankConsuption(2), 5);
}

TEST(RgbmTankTest, DiveWithoutFifthValuesStaysAtTheStartPressure) {
    RgbmTank tank;
    // The start pressure is held in whole units, so 200.4 reads as 200.
    run(tank, 200.4f, 180, std::vector<int16_t>(10, 0));
    for (int16_t i = 0; i <= 10; ++i) EXPECT_EQ(tank.getProgressiveTankPressure(i), 200) << i;
    EXPECT_EQ(tank.getProgressiveTankPressure(11), 180);
}

TEST(RgbmTankTest, IndexOutsideTheTableReadsZero) {
    RgbmTank tank;
    run(tank, 200, 170, {5});
    EXPECT_EQ(tank.getProgressiveTankPressure(-1), 0);
    EXPECT_EQ(tank.getTankConsuption(15002), 0);
}

}  // namespace
