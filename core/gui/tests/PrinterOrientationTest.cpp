/*
 * Switches the current printer to landscape and back to portrait, reading the orientation back
 * after each successful change.
 */
#include "gui/platform/PrinterOrientation.h"

#include <QPageLayout>
#include <QPrinter>
#include <gtest/gtest.h>

TEST(PrinterOrientation, SwitchesAndReadsBack) {
    EXPECT_TRUE(setPrinterLandscape());
    EXPECT_EQ(currentPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(setPrinterPortrait());
    EXPECT_EQ(currentPrinter().pageLayout().orientation(), QPageLayout::Portrait);
}
