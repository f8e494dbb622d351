/*
 * Covers the floating display from three sides: its stored place, the host that owns it, and the
 * screen built for a computer code. Places are written and read back through the settings store,
 * so those tests start with their own TestEnvironment. Ownership is tracked by address alone, and
 * screen creation runs from the code through a class identifier to the factory.
 */
#include "display/FloatingDisplayPresenter.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/SettingsStore.h"
#include "platform/TestEnvironment.h"
#include "display/ScreenFactory.h"

#include <gtest/gtest.h>

namespace {
// Twips at 15 to the pixel: 1920 * 15 = 28800 and 1080 * 15 = 16200.
const QList<QRect> kScreen{QRect(0, 0, 28800, 16200)};  // 1920 x 1080 pixels
}

TEST(FloatingDisplayPresenter, FirstUseOpensAt1000TwipsAndTheNextLoadRestoresThePlace) {
    TestEnvironment env;
    EXPECT_EQ(FloatingDisplayPresenter::restorePlace(kScreen), QRect(1000, 1000, 3915, 4770));
    FloatingDisplayPresenter::storePlace(QRect(2400, 3150, 3915, 4770));
    EXPECT_EQ(FloatingDisplayPresenter::restorePlace(kScreen), QRect(2400, 3150, 3915, 4770));
    EXPECT_EQ(settingsStore::get(QStringLiteral("DiveComputerDisplayLeft"), QString()), QStringLiteral("2400"));
    EXPECT_EQ(settingsStore::get(QStringLiteral("DiveComputerDisplayTop"), QString()), QStringLiteral("3150"));
}

TEST(FloatingDisplayPresenter, StoredPlaceThatIsNotANumberGives1000) {
    TestEnvironment env;
    // "12.5x" must not pass as its leading number 12.5, and "1e400" is well formed but too large
    // for a double.
    for (const char* bad : {"", "abc", "12.5x", "1e400"}) {
        settingsStore::save(QStringLiteral("DiveComputerDisplayLeft"), QLatin1String(bad));
        EXPECT_EQ(FloatingDisplayPresenter::restorePlace(kScreen).left(), 1000) << bad;
    }
}

TEST(FloatingDisplayPresenter, OnlyTheLastHostThatAttachedOwnsTheScreen) {
    FloatingDisplayPresenter p;
    int mainWindow = 0, profileWindow = 0;
    EXPECT_FALSE(p.isOwner(&mainWindow));
    p.attach(&mainWindow);
    EXPECT_TRUE(p.isOwner(&mainWindow));
    p.attach(&profileWindow);
    EXPECT_FALSE(p.isOwner(&mainWindow));
    EXPECT_TRUE(p.isOwner(&profileWindow));
    // The main window lost the screen at the second attach, so its late detach must not take it
    // from the profile window.
    p.detach(&mainWindow);
    EXPECT_TRUE(p.isOwner(&profileWindow));
    p.detach(&profileWindow);
    // With no host attached, a null pointer must not match the empty owner.
    EXPECT_FALSE(p.isOwner(nullptr));
}

TEST(ScreenFactory, EachModelCodeHasItsScreenAndOtherCodesNone) {
    TestEnvironment env;
    const std::vector<std::pair<int32_t, ScreenFamily>> codes{
        {1, ScreenFamily::Kavo},    {4, ScreenFamily::Kavo},          {2, ScreenFamily::Selkor},
        {64, ScreenFamily::Selkor}, {8, ScreenFamily::Lorvek},        {16, ScreenFamily::Lorvek},
        {32, ScreenFamily::Tarsel}, {128, ScreenFamily::TarselBrevan}};
    for (const auto& [code, family] : codes) {
        Settings::instance().setCurrentDiveComputer(code);
        const auto id = FloatingDisplayPresenter::classIdentifier();
        // ASSERT ends the test here, before an empty identifier is dereferenced.
        ASSERT_TRUE(id) << code;
        auto screen = createScreen(*id);
        ASSERT_TRUE(screen) << code;
        EXPECT_EQ(screen->state().layout().family, family) << code;
        EXPECT_EQ(screen->state().layout().classId, *id);
    }
    // The accepted codes are single bits from 1 to 128; 3 combines two of them and must not pick
    // either screen.
    for (const int32_t code : {0, 3, 256, -1}) EXPECT_FALSE(displayClassIdentifier(code)) << code;
    EXPECT_FALSE(createScreen(QStringLiteral("VUMO.DisplayNone")));
    EXPECT_FALSE(createScreen(QString()));
}
