/*
 * Checks how a window's rectangle, in twips, is stored under setting keys and comes back as a
 * usable one. Saving writes decimal text; restoring replaces each unreadable value by its default
 * and fits the result to a minimum size and the given screens. The fitting is also tested
 * directly, without stored settings.
 */
#include "platform/SettingsStore.h"
#include "platform/TestEnvironment.h"
#include "platform/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {
const WindowPlacementKeys Keys{"PlaceLeft", "PlaceTop", "PlaceWidth", "PlaceHeight"};
// Left, top, width and height: it ends at 4165 across and 2950 down, inside the screens used with
// it, so falling back to it needs no move.
const QRect Defaults(1000, 1000, 3165, 1950);
const QSize Minimum(1500, 900);
// One 1920 x 1080 pixel screen less a 30-pixel panel, in twips.
const QList<QRect> OneScreen{QRect(0, 450, 28800, 15750)};
}  // namespace

TEST(WindowPlacement, NothingStoredGivesTheDefaults) {
    TestEnvironment env;
    EXPECT_EQ(windowPlacement::restore(Keys, Defaults, Minimum, {QRect(0, 0, 28800, 16200)}), Defaults);
}

TEST(WindowPlacement, SavedPlaceComesBackAsDecimalTwips) {
    TestEnvironment env;
    windowPlacement::save(Keys, QRect(4500, 3000, 6000, 2400));
    EXPECT_EQ(settingsStore::get("PlaceLeft", ""), "4500");
    EXPECT_EQ(settingsStore::get("PlaceTop", ""), "3000");
    EXPECT_EQ(settingsStore::get("PlaceWidth", ""), "6000");
    EXPECT_EQ(settingsStore::get("PlaceHeight", ""), "2400");
    EXPECT_EQ(windowPlacement::restore(Keys, Defaults, Minimum, OneScreen), QRect(4500, 3000, 6000, 2400));
}

TEST(WindowPlacement, DamagedValuesStillGiveAUsableWindow) {
    struct Case {
        const char* key;
        const char* value;
        QRect expected;
    };
    // Each row stores one key, and the other three take their defaults. A width or height of zero
    // or less counts as damaged, while a negative left or top is a real position and is moved. A
    // width of 90000 is cut to the screen's 28800, which leaves 0 as the only left that fits.
    const Case cases[] = {
        {"PlaceLeft", "abc", QRect(1000, 1000, 3165, 1950)},
        {"PlaceLeft", "", QRect(1000, 1000, 3165, 1950)},
        {"PlaceTop", "1e9999", QRect(1000, 1000, 3165, 1950)},
        {"PlaceTop", "99999999999", QRect(1000, 1000, 3165, 1950)},
        {"PlaceWidth", "abc", QRect(1000, 1000, 3165, 1950)},
        {"PlaceWidth", "0", QRect(1000, 1000, 3165, 1950)},
        {"PlaceHeight", "-5000", QRect(1000, 1000, 3165, 1950)},
        // A number, but off the screen: moved back onto it.
        {"PlaceLeft", "-5000", QRect(0, 1000, 3165, 1950)},
        {"PlaceTop", "-5000", QRect(1000, 450, 3165, 1950)},
        {"PlaceLeft", "900000", QRect(28800 - 3165, 1000, 3165, 1950)},
        {"PlaceTop", "900000", QRect(1000, 450 + 15750 - 1950, 3165, 1950)},
        // Too small to use, or larger than the screen.
        {"PlaceWidth", "15", QRect(1000, 1000, 1500, 1950)},
        {"PlaceHeight", "1", QRect(1000, 1000, 3165, 900)},
        {"PlaceWidth", "90000", QRect(0, 1000, 28800, 1950)},
        {"PlaceLeft", "1234.5", QRect(1234, 1000, 3165, 1950)},
    };
    for (const Case& c : cases) {
        // A fresh environment keeps the rows apart: a PlaceLeft of 900000 carried over would put
        // later windows at 25635.
        TestEnvironment env;
        settingsStore::save(c.key, c.value);
        EXPECT_EQ(windowPlacement::restore(Keys, Defaults, Minimum, OneScreen), c.expected)
            << c.key << " = \"" << c.value << "\"";
    }
}

TEST(WindowPlacement, LandsOnTheScreenItOverlapsMost) {
    // The screens meet at 28800. A window from 27000 to 30000 has 1800 twips on the first and 1200
    // on the second, so its left becomes 28800 - 3000 = 25800.
    const QList<QRect> two{QRect(0, 0, 28800, 16200), QRect(28800, 0, 19200, 16200)};
    // Mostly on the second screen, sticking out at its bottom.
    EXPECT_EQ(windowPlacement::fitOnScreens(QRect(40000, 15000, 3000, 2000), Minimum, two),
              QRect(40000, 14200, 3000, 2000));
    // Across the seam, more on the first: pushed wholly onto the first.
    EXPECT_EQ(windowPlacement::fitOnScreens(QRect(27000, 100, 3000, 2000), Minimum, two),
              QRect(25800, 100, 3000, 2000));
    // On no screen at all: the first screen.
    EXPECT_EQ(windowPlacement::fitOnScreens(QRect(-90000, -90000, 3000, 2000), Minimum, two), QRect(0, 0, 3000, 2000));
}

TEST(WindowPlacement, WithoutScreensOnlyTheSizeIsChecked) {
    EXPECT_EQ(windowPlacement::fitOnScreens(QRect(-90000, 5, 10, 10), Minimum, {}), QRect(-90000, 5, 1500, 900));
    // A screen without area counts as no screen, so it neither moves nor shrinks the window.
    EXPECT_EQ(windowPlacement::fitOnScreens(QRect(5, 5, 4000, 4000), Minimum, {QRect(0, 0, 0, 0)}),
              QRect(5, 5, 4000, 4000));
}

TEST(WindowPlacement, FixedSizeWindowStoresOnlyItsPlace) {
    TestEnvironment env;
    // Without size keys, width and height come from the rectangle passed to restore, and a minimum
    // of 0 by 0 leaves them unchanged.
    const WindowPlacementKeys placeOnly{"OnlyLeft", "OnlyTop", {}, {}};
    windowPlacement::save(placeOnly, QRect(2000, 3000, 3915, 4770));
    EXPECT_FALSE(settingsStore::contains("PlaceWidth"));
    EXPECT_EQ(settingsStore::get("OnlyLeft", ""), "2000");
    EXPECT_EQ(windowPlacement::restore(placeOnly, QRect(1000, 1000, 3915, 4770), QSize(0, 0), OneScreen),
              QRect(2000, 3000, 3915, 4770));
}
