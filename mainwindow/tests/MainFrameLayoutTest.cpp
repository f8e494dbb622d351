/*
 * Checks the arithmetic that places the main window's controls, using plain rectangles in a hash,
 * so no widget or application object is needed. sizeControls rewrites the hash in place, and later
 * rectangles build on earlier ones: tabDive depends on tabLeft, and the lists on tabDive. Some
 * expected values are therefore read back from the hash after the call. calendarMonths stands
 * apart and turns a size and a measuring callback into a month count.
 */
#include "frame/MainFrameLayout.h"

#include <gtest/gtest.h>

namespace {
// A window of the load size with a 450-twip cool bar, a 330-twip status bar and
// a 360-twip tab strip; children of the tab controls start below the strip.
MainFrameMetrics normal() { return {8000, 11550, 450, 330, 360}; }

// Rectangles are left, top, width, height. The 100s are start values that no formula yields, so a
// refused step shows as an unchanged 100.
QHash<QString, TwipsRect> controls() {
    return {
        {"tabLeft", {0, 0, 100, 100}},         {"tvTreeView", {105, 450, 3870, 100}},
        {"imgTitles", {4160, 450, 7390, 570}}, {"lblTitle", {4260, 0, 7000, 285}},
        {"lblTitleShadow", {0, 0, 7000, 285}}, {"tabDive", {0, 0, 100, 100}},
        {"lvListView", {70, 430, 100, 100}},   {"lvDiveRecord", {0, 0, 100, 100}},
        {"frameNotes", {70, 430, 100, 100}},   {"txtNotes", {50, 300, 100, 100}},
    };
}
}  // namespace

TEST(MainFrameLayout, PlacesEveryControlFromTheWindowSize) {
    auto r = controls();
    mainFrameLayout::sizeControls(normal(), r);
    EXPECT_EQ(r["tabLeft"], (TwipsRect{0, 440, 4170, 8000 - 330 - 450}));
    EXPECT_EQ(r["tvTreeView"].height, 7220 - 360 - 200);
    EXPECT_EQ(r["imgTitles"], (TwipsRect{4160, 450, 7390, 570}));
    EXPECT_EQ(r["lblTitle"], (TwipsRect{4260, 1020, 11550 - 4290 + 4170 - 40, 285}));
    EXPECT_EQ(r["lblTitleShadow"], (TwipsRect{4290, 1050, r["lblTitle"].width, 285}));
    const TwipsRect dive{4190, 1305, 11550 - 4290, 8000 - (360 + 330 + 450 + 570)};
    EXPECT_EQ(r["tabDive"], dive);
    EXPECT_EQ(r["lvListView"], (TwipsRect{70, 430, dive.width - 280, dive.height - 430 - 70}));
    EXPECT_EQ(r["lvDiveRecord"], r["lvListView"]) << "the dive list shares the logbook list's place";
    // Measured from the frame's size after the call, so the frame must be sized before the text
    // inside it.
    EXPECT_EQ(r["txtNotes"], (TwipsRect{50, 300, r["frameNotes"].width - 280, r["frameNotes"].height - 300 - 70}));
}

TEST(MainFrameLayout, RefusedStepsAreSkippedAndTheRestStillRuns) {
    // Minimised: the inner height is almost nothing, so every height would be negative.
    auto r = controls();
    const auto before = r;
    // tabLeft would get 200 - 330 - 450 = -580 and keeps its 100; the tree, computed from that,
    // would get 100 - 360 - 200 = -460 and is refused too.
    mainFrameLayout::sizeControls({200, 11550, 450, 330, 360}, r);
    EXPECT_EQ(r["tabLeft"].height, before["tabLeft"].height);
    EXPECT_EQ(r["tabLeft"].width, 4170) << "the width step still ran";
    EXPECT_EQ(r["tabLeft"].top, 440);
    EXPECT_EQ(r["tabDive"].height, before["tabDive"].height);
    EXPECT_EQ(r["tabDive"].width, 11550 - 4290);
    EXPECT_EQ(r["lvListView"].width, 11550 - 4290 - 280);
    EXPECT_EQ(r["tvTreeView"].height, before["tvTreeView"].height);
}

TEST(MainFrameLayout, AbsentControlsAreLeftOut) {
    QHash<QString, TwipsRect> r{{"tabDive", {}}, {"imgTitles", {0, 0, 7390, 570}}, {"DiveGraph1", {0, 400, 10, 10}}};
    mainFrameLayout::sizeControls(normal(), r);
    EXPECT_EQ(r["tabDive"].width, 0) << "needs tabLeft, which is absent";
    EXPECT_EQ(r["tabDive"].height, 8000 - (360 + 330 + 450 + 570));
    EXPECT_EQ(r["DiveGraph1"].width, 10) << "a negative width is refused";
    EXPECT_EQ(r["DiveGraph1"].height, r["tabDive"].height - 400 - 70);
    // operator[] on a non-const QHash inserts a missing key, so a careless lookup of an absent
    // control would raise this count.
    EXPECT_EQ(r.size(), 3) << "no control is made up";
}

TEST(MainFrameLayout, CalendarMonths) {
    const auto months = [](int width) { return [width](int n) { return std::pair{n * width, 2000}; }; };
    // 4000 wide, 1785 for the left column: 2214 left for months of 700 → 3 fit.
    EXPECT_EQ(mainFrameLayout::calendarMonths(4000, 3000, 500, months(700)), 3);
    // No value stands for two opposite outcomes, no month fitting and all twenty fitting, so a
    // caller can't tell them apart by the result.
    EXPECT_EQ(mainFrameLayout::calendarMonths(4000, 3000, 500, months(3000)), std::nullopt) << "not even one fits";
    EXPECT_EQ(mainFrameLayout::calendarMonths(4000, 2400, 500, months(10)), std::nullopt) << "too low for any";
    EXPECT_EQ(mainFrameLayout::calendarMonths(100000, 3000, 500, months(10)), std::nullopt) << "all twenty fit";
}
