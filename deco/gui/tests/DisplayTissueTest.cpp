/*
 * Tests the control through the pixels of its picture and the window through its place, flags and
 * stored settings. Most drawing tests choose a dive computer, compute a small dive with
 * computedSquare and compare pixels at positions given in twips. The window tests open the window
 * with instance() and unload it again, then look at what was stored or what the next window makes
 * of it.
 */
#include "DiveProfiles.h"
#include "DisplayTissue.h"
#include "Profile.h"
#include "frmDisplayTissue.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/PropertyBag.h"
#include "gui/platform/ScreenAreas.h"
#include "model/Settings.h"
#include "platform/SettingsStore.h"
#include "platform/TestEnvironment.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The change is applied before compute(), so the tables already reflect it. The tests choose the
// dive computer before they call this.
std::shared_ptr<Profile> computedSquare(void (*change)(Dive&) = nullptr) {
    DivePtr dive = diveprofiles::square(30, 20);
    if (change) change(*dive);
    auto p = std::make_shared<Profile>();
    p->setCurrentDive(dive);
    p->compute();
    return p;
}

// Takes twips at 15 a pixel, rounded down: 1520 is row 101. It reads the picture and not the
// screen, so the outline of shapeDisplay never gets in the way.
QColor pixel(const DisplayTissue& d, int xTwips, int yTwips) {
    return d.picture().toImage().pixelColor(xTwips / 15, yTwips / 15);
}

void unloadAll() {
    forms::unloadAllForms();
    // The window deletes itself on close through a deferred event, which no running event loop
    // delivers here, so it is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(DisplayTissue, DrawsBarsOfTheStepAndKeepsThemOnResize) {
    TestEnvironment env;
    Settings::instance().setCurrentDiveComputer(4);
    DisplayTissue bars;
    bars.setBackColor(QColor(10, 20, 30));
    bars.resize(211, 130);  // 3165 x 1950 twips
    bars.show();
    auto p = computedSquare();
    bars.addProfile(p);
    // Finds the sample with the highest load in the first compartment; of equal loads the first
    // one wins.
    int16_t deepest = 0;
    for (int16_t i = 1; i <= p->getCurrentDive()->getSamplesCount(); ++i)
        if (p->getTissue(i)[0] > p->getTissue(deepest)[0]) deepest = i;
    bars.updateDisplay(deepest);
    EXPECT_EQ(bars.lastStep(), deepest);
    const int load = std::min<int>(p->getTissue(deepest)[0], 120);
    // Below this the two probes, each 30 twips inside an end of the bar, would come too close: at
    // 10 percent the bar is only 120 twips, or 8 pixels, high.
    ASSERT_GT(load, 10);
    // The first bar from x = 200, standing on the base line at 1550 twips, 12 twips a percent.
    const QColor barColour = load > 100 ? QColor(192, 0, 0) : QColor(0, 192, 0);
    // Both probes stay two pixels inside the bar, so rounding at its edges does not matter. The
    // third lies three pixels below the base line, where only background may be.
    EXPECT_EQ(pixel(bars, 300, 1550 - 30), barColour);
    EXPECT_EQ(pixel(bars, 300, 1550 - load * 12 + 30), barColour);
    EXPECT_EQ(pixel(bars, 300, 1550 + 45), QColor(10, 20, 30));
    // x = 100 is left of the first bar, so nothing covers the line there. 100 percent is 1200
    // twips above the base line.
    EXPECT_EQ(pixel(bars, 100, 1550 - 1200), QColor(208, 208, 208)) << "the 100 % line";
    EXPECT_EQ(bars.shapeDisplay()->geometry(), bars.rect());

    // A resize draws the last step again at the new size.
    bars.resize(258, 138);  // the planner's 3825 x 2070 (rounded)
    EXPECT_EQ(bars.picture().size(), QSize(258, 138));
    // No updateDisplay call comes before this; the resize itself must have drawn. The base line is
    // now at 138 * 15 - 400 = 1670.
    EXPECT_EQ(pixel(bars, 300, 1670 - 30), barColour);
    EXPECT_EQ(bars.shapeDisplay()->geometry(), bars.rect());
}

TEST(DisplayTissue, EmptyForStopFreeAndGaugeDivesAndNothingWithoutProfile) {
    TestEnvironment env;
    Settings::instance().setCurrentDiveComputer(32);
    const QColor back(1, 2, 3);
    DisplayTissue bars;
    bars.setBackColor(back);
    bars.resize(211, 130);
    bars.show();
    // There is no profile yet, so neither this call nor the resize may draw or store a step.
    bars.updateDisplay(5);
    bars.resize(220, 140);
    EXPECT_EQ(bars.lastStep(), 0);
    const QImage blank = bars.picture().toImage();
    for (int y = 0; y < blank.height(); ++y)
        ASSERT_EQ(blank.pixelColor(20, y), back) << "no profile: no bars and no line, also on resize";

    bars.addProfile(computedSquare());
    // Leaves a drawing in the picture and 7 as the last step, so the loop below can tell that step
    // 30 clears the one and does not replace the other.
    bars.updateDisplay(7);
    EXPECT_EQ(bars.lastStep(), 7);
    // Lambdas without captures convert to the plain function pointer that computedSquare takes.
    void (*const modes[])(Dive&) = {[](Dive& d) { d.setStop(1); }, [](Dive& d) { d.setDiveMode(2); },
                                    [](Dive& d) { d.setDiveMode(3); }};
    for (auto change : modes) {
        bars.addProfile(computedSquare(change));
        bars.updateDisplay(30);
        const QImage image = bars.picture().toImage();
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(image.pixelColor(x, y), back) << x << "," << y;
        EXPECT_EQ(bars.lastStep(), 7) << "the step is not changed";
    }
    // 300 twips high: background only.
    bars.addProfile(computedSquare());
    // 20 pixels are 300 twips, less than the default lineBase of 400, so the base line would lie
    // 100 twips above the top edge.
    bars.resize(211, 20);
    bars.updateDisplay(30);
    const QImage low = bars.picture().toImage();
    for (int x = 0; x < low.width(); x += 5) EXPECT_EQ(low.pixelColor(x, 10), back);
}

TEST(DisplayTissue, ProfileWithoutAModelDrawsOnlyTheLine) {
    TestEnvironment env;
    Settings::instance().setCurrentDiveComputer(3);
    DisplayTissue bars;
    // The control is never shown, so no resize event arrives and updateDisplay itself has to bring
    // the picture to this size.
    bars.resize(211, 130);
    bars.addProfile(computedSquare());
    bars.updateDisplay(4);
    EXPECT_EQ(pixel(bars, 100, 1550 - 1200), QColor(208, 208, 208));
}

TEST(DisplayTissue, SavedPropertiesRoundTrip) {
    DisplayTissue bars;
    MemoryPropertyBag empty;
    bars.writeProperties(empty);
    // A control with only default values stores nothing.
    EXPECT_TRUE(empty.keys().isEmpty());
    QStringList changed;
    QObject::connect(&bars, &DisplayTissue::PropertyChanged, [&](const QString& k) { changed << k; });
    bars.setTextBase(0);
    bars.setXInterval(30);
    bars.setTextDown(true);
    bars.setLineBase(200);
    bars.setBackColor(QColor(1, 2, 3));
    bars.setBorderStyle(1);
    // One signal per setter call, in the order of the calls, under the same names as the keys in
    // the bag.
    EXPECT_EQ(changed, (QStringList{"textBase", "xInterval", "textDown", "lineBase", "BackColor", "BorderStyle"}));
    MemoryPropertyBag saved;
    bars.writeProperties(saved);
    DisplayTissue copy;
    copy.readProperties(saved);
    EXPECT_EQ(copy.textBase(), 0);
    EXPECT_EQ(copy.xInterval(), 30);
    EXPECT_TRUE(copy.textDown());
    EXPECT_EQ(copy.lineBase(), 200);
    EXPECT_EQ(copy.BackColor(), QColor(1, 2, 3));
    EXPECT_EQ(copy.BorderStyle(), 1);
    // Never set, so it is missing from the bag and comes from the default on reading.
    EXPECT_EQ(copy.BackStyle(), 1);
    MemoryPropertyBag damaged;
    damaged.write(QStringLiteral("lineBase"), QStringLiteral("abc"));
    // Text that is no number and a number above the int16_t maximum of 32767 must both give the
    // default; cut to 16 bits, 70000 would turn into 4464.
    damaged.write(QStringLiteral("xInterval"), 70000);
    DisplayTissue fresh;
    fresh.readProperties(damaged);
    EXPECT_EQ(fresh.lineBase(), 400);
    EXPECT_EQ(fresh.xInterval(), 50);
}

TEST(frmDisplayTissue, FirstPlaceThenRestoredAfterUnloadAndLoad) {
    TestEnvironment env;
    frmDisplayTissue* window = frmDisplayTissue::instance();
    EXPECT_TRUE(forms::isFormLoaded(QStringLiteral("frmDisplayTissue")));
    EXPECT_EQ(frmDisplayTissue::instance(), window) << "one per program";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tissue Display"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window->isVisible());
    // 1000 twips lie on no whole pixel (67 pixels are 1005 twips): while the
    // window stays there, its place is the 1000 it was given.
    EXPECT_EQ(window->geometry().topLeft(), QPoint(67, 67));
    EXPECT_EQ(window->placeInTwips(), QRect(1000, 1000, 3165, 1950));
    EXPECT_EQ(window->DisplayTissue1->geometry(), QRect(QPoint(0, 0), window->size()));
    EXPECT_EQ(window->DisplayTissue1->textBase(), 300);

    // At 15 twips a pixel this is 3000, 2250, 3750 and 2400 twips, the values expected in the
    // settings below. The window has left its restored place, so the place now comes from the
    // pixels.
    window->setGeometry(200, 150, 250, 160);
    EXPECT_EQ(window->DisplayTissue1->size(), QSize(250, 160));
    unloadAll();
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmDisplayTissue")));
    EXPECT_EQ(settingsStore::get("TissueDisplayLeft", ""), "3000");
    EXPECT_EQ(settingsStore::get("TissueDisplayTop", ""), "2250");
    EXPECT_EQ(settingsStore::get("TissueDisplayWidth", ""), "3750");
    EXPECT_EQ(settingsStore::get("TissueDisplayHeight", ""), "2400");

    window = frmDisplayTissue::instance();
    EXPECT_EQ(window->placeInTwips(), QRect(3000, 2250, 3750, 2400));
    window->close();  // the close box unloads it too, saving the place
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmDisplayTissue")));
    // Loading and closing without a move must leave the stored place unchanged.
    EXPECT_EQ(settingsStore::get("TissueDisplayLeft", ""), "3000");
}

TEST(frmDisplayTissue, DamagedStoredPlaceStillOpensAUsableWindow) {
    const QRect screen = availableScreenAreasInTwips().first();
    // One value is stored per round: text, a negative or zero size, places beyond the left, bottom
    // and right of the screen, and a width below the minimum of 1500.
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"TissueDisplayLeft", "abc"},   {"TissueDisplayWidth", "-5000"},  {"TissueDisplayHeight", "0"},
                 {"TissueDisplayLeft", "-5000"}, {"TissueDisplayTop", "99999999"}, {"TissueDisplayLeft", "5000000"},
                 {"TissueDisplayWidth", "1"}};
    for (const auto& c : cases) {
        TestEnvironment env;
        settingsStore::save(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        frmDisplayTissue* window = frmDisplayTissue::instance();
        // Copied before unloadAll, which deletes the window.
        const QRect place = window->placeInTwips();
        EXPECT_TRUE(screen.contains(place)) << c.key << "=" << c.value;
        EXPECT_GE(place.width(), 1500) << c.key << "=" << c.value;
        EXPECT_GE(place.height(), 900) << c.key << "=" << c.value;
        // Without this the next instance() would return the same window and never read the value
        // stored for its round.
        unloadAll();
    }
}
