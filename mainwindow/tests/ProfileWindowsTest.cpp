// The profile hosts with real windows: the shared floating windows fed by two
// hosts, and the profile window's panes as the views float.

#include "DiveProfiles.h"
#include "DisplayTissue.h"
#include "browser/GeneralDate.h"
#include "ProfileReplayFakes.h"
#include "chart/DiveGraph.h"
#include "display/DisplayControl.h"
#include "display/frmDiveComputerDisplay.h"
#include "frmDisplayTissue.h"
#include "gui/platform/FormRegistry.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "platform/Twips.h"
#include "profile/ProfilePage.h"
#include "profile/ProfileToolbar.h"
#include "profile/ProfileViewAdapters.h"
#include "profile/ProfileWindowCommand.h"
#include "gui/platform/ScreenPointer.h"
#include "profile/frmProfile.h"
#include "texts/Texts.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QToolBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using Host = ProfileReplay::Host;
using Floating = ProfileReplay::Floating;

// Processing events does not carry out deletions asked for with deleteLater, so those are sent
// separately; the null receiver covers the objects of the whole thread. Without the second call a
// closed window would still exist when a test looks at its QPointer.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each test gets its own settings environment and message service. TearDown runs before these
// members are destroyed, so windows a test leaves open are unloaded while both still exist.
class ProfileWindowsTest : public ::testing::Test {
protected:
    // The model code is stored before the test body makes a page or window. A test that needs
    // another model stores over it first.
    void SetUp() override { env.store(QStringLiteral("DiveComputer"), QString::number(dcTARSEL)); }
    void TearDown() override {
        forms::unloadAllForms();
        settle();
    }
    // The id tells two dives apart, while the date is the same for all of them; the window title
    // test relies on that 2009-07-15 09:15.
    static DivePtr dive(float depth, int32_t id) {
        DivePtr d = diveprofiles::square(depth, 20);
        d->setDiveID(id);
        d->setDateTime(QDateTime(QDate(2009, 7, 15), QTime(9, 15)));
        return d;
    }

    TestEnvironment env;
    ScriptedMessageService boxes;
};

// A host with recording views of its own and the real floating windows.
struct FloatingHost {
    // The adapters stand before the host because its initializer takes their addresses; being
    // declared first, they also outlive it.
    FloatingDisplayAdapter display;
    FloatingTissueAdapter tissue;
    RecordingHost host{Host::MainWindow, &display, &tissue};
    FloatingHost() {
        // The callbacks hold this object's address, so a FloatingHost must stay where it was built
        // and not be copied or moved.
        display.closed = [this] { host.replay.floatingClosed(Floating::Display); };
        tissue.closed = [this] { host.replay.floatingClosed(Floating::Tissue); };
    }
};

// Host A floats both views, B then takes the same two windows over, and the rest checks that only
// B's steps and dives reach them until the display window is closed.
TEST_F(ProfileWindowsTest, FloatingWindowsFedByTwoHostsNeverStepEachOthersDive) {
    FloatingHost a, b;
    ASSERT_TRUE(a.host.replay.showDive(dive(30, 1), nullptr));
    ASSERT_TRUE(b.host.replay.showDive(dive(45, 2), nullptr));
    a.host.replay.buttonClick(QStringLiteral("DiveComputer"), true);
    a.host.replay.buttonClick(QStringLiteral("Tissue"), true);
    QPointer<frmDiveComputerDisplay> display = frmDiveComputerDisplay::loaded();
    QPointer<frmDisplayTissue> tissue = frmDisplayTissue::loaded();
    // Stops here if a window or its display is missing, since the lines below dereference them.
    ASSERT_TRUE(display && tissue && display->DiveComputerDisplay);
    EXPECT_TRUE(display->isVisible());
    EXPECT_TRUE(tissue->isVisible());
    EXPECT_EQ(display->DiveComputerDisplay->screen().currentProfile(), a.host.replay.profile());

    // B takes both windows over with its own dive at its own step.
    for (int i = 0; i < 4; ++i) b.host.replay.buttonClick(QStringLiteral("NEXT"));
    // B has already made four steps on its own views, so the tissue window must come up at step 4
    // and not at the start of the dive.
    b.host.replay.buttonClick(QStringLiteral("DiveComputer"), true);
    b.host.replay.buttonClick(QStringLiteral("Tissue"), true);
    EXPECT_EQ(display->DiveComputerDisplay->screen().currentProfile(), b.host.replay.profile());
    EXPECT_EQ(tissue->DisplayTissue1->lastStep(), 4);

    // A's steps reach its own views only.
    const uint64_t revision = display->DiveComputerDisplay->screen().revision();
    for (int i = 0; i < 7; ++i) a.host.replay.buttonClick(QStringLiteral("NEXT"));
    // A did move: its own screen stands at 7 while the shared tissue window is still at B's 4.
    EXPECT_EQ(a.host.screen.lastStep, 7);
    EXPECT_EQ(display->DiveComputerDisplay->screen().revision(), revision);
    EXPECT_EQ(tissue->DisplayTissue1->lastStep(), 4);
    b.host.replay.buttonClick(QStringLiteral("NEXT"));
    EXPECT_NE(display->DiveComputerDisplay->screen().revision(), revision);
    // One more step of B takes the window from 4 to 5.
    EXPECT_EQ(tissue->DisplayTissue1->lastStep(), 5);

    // A new dive of A leaves B's windows alone; a new dive of B goes on in them.
    ASSERT_TRUE(a.host.replay.showDive(dive(20, 6), nullptr));
    EXPECT_EQ(display->DiveComputerDisplay->screen().currentProfile(), b.host.replay.profile());
    ASSERT_TRUE(b.host.replay.showDive(dive(25, 7), nullptr));
    EXPECT_EQ(display->DiveComputerDisplay->screen().currentProfile(), b.host.replay.profile());
    // A new dive starts its replay again, so the step falls from 5 to 0 in the window that stays
    // open.
    EXPECT_EQ(tissue->DisplayTissue1->lastStep(), 0);

    // Closed with its own close box: both toggles are released and both hosts show their view again.
    display->close();
    settle();
    EXPECT_FALSE(a.host.replay.isFloating(Floating::Display));
    EXPECT_FALSE(b.host.replay.isFloating(Floating::Display));
    EXPECT_TRUE(a.host.screen.visible);
    EXPECT_TRUE(b.host.screen.visible);
    // Only the display was closed, so the tissue toggle has to survive.
    EXPECT_TRUE(a.host.replay.isFloating(Floating::Tissue));
    EXPECT_TRUE(boxes.shown().empty());
}

// Follows the layout from both views docked, to one floating, to both floating and back, and then
// closes the window with the display still floating.
TEST_F(ProfileWindowsTest, TheProfileWindowDocksItsToolbarWhenBothViewsFloatAndClosesThemWhenItCloses) {
    // The QPointer turns null once the window is deleted, which the check after close() relies on.
    QPointer<frmProfile> window = new frmProfile;
    window->load();
    window->addDive(dive(40, 3), nullptr);
    window->show();
    settle();
    EXPECT_EQ(window->windowTitle(),
              getString(1000) + QStringLiteral(": ") + generalDate::text(QStringLiteral("2009-07-15 09:15:00")));
    ASSERT_NE(window->DiveComputerDisplay1, nullptr);
    EXPECT_EQ(window->DiveComputerDisplay1->classIdentifier(), QStringLiteral("VUMO.DisplayTarsel"));
    // button() yields null for a key the bar does not have: this window offers no simulator.
    EXPECT_EQ(profileToolbar::button(window->toolbarLeft, QStringLiteral("SIMULATOR")), nullptr);
    EXPECT_EQ(profileToolbar::button(window->toolbarLeft, QStringLiteral("PRINT"))->toolTip(), getString(1807));
    const auto twipsLeft = [](QWidget* w) { return twips::fromPixels(w->x()); };

    // The column: toolbar on top, the screen below it, the bars below the screen, the chart right of it.
    EXPECT_EQ(window->toolbarLeft->orientation(), Qt::Horizontal);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a bar at y 0 with
    // height 30 has its bottom at 29, and the next widget starts at 30.
    EXPECT_EQ(window->DiveComputerDisplay1->y(), window->toolbarLeft->geometry().bottom() + 1);
    EXPECT_EQ(window->DisplayTissue1->y(), window->DiveComputerDisplay1->geometry().bottom() + 1);
    const int column =
        twipsLeft(window->DiveComputerDisplay1) + twips::fromPixels(window->DiveComputerDisplay1->width());
    // The chart starts 100 twips right of the screen's right edge. Positions are whole pixels, so
    // the comparison in twips needs a tolerance.
    EXPECT_NEAR(twipsLeft(window->DiveGraph1), column + 100, 15);
    const int chartWidth = window->DiveGraph1->width();

    // setChecked() does not emit triggered, so the handler is called by hand after the button has
    // its new state. A failed ASSERT in here leaves only the lambda, not the test.
    const auto click = [&](const char* key, bool pressed) {
        QAction* a = profileToolbar::button(window->toolbarLeft, QLatin1String(key));
        ASSERT_NE(a, nullptr);
        a->setChecked(pressed);
        window->toolbarLeft_ButtonClick(QLatin1String(key), pressed);
    };
    // One floating view is not enough to turn the toolbar; the column still holds the tissue bars.
    click("DiveComputer", true);
    EXPECT_EQ(window->toolbarLeft->orientation(), Qt::Horizontal);
    EXPECT_FALSE(window->DiveComputerDisplay1->isVisible());
    click("Tissue", true);
    EXPECT_EQ(window->toolbarLeft->orientation(), Qt::Vertical);
    EXPECT_EQ(window->toolbarLeft->x(), 0);
    // With the column empty the chart moves up to the narrow upright toolbar, again with a gap of
    // 100 twips, and so becomes wider than before.
    EXPECT_NEAR(twipsLeft(window->DiveGraph1), twips::fromPixels(window->toolbarLeft->width()) + 100, 15);
    EXPECT_GT(window->DiveGraph1->width(), chartWidth);
    EXPECT_EQ(profileToolbar::button(window->toolbarLeft, QStringLiteral("Tissue"))->isChecked(), true);
    click("Tissue", false);
    EXPECT_EQ(window->toolbarLeft->orientation(), Qt::Horizontal);
    EXPECT_TRUE(window->DisplayTissue1->isVisible());

    ASSERT_TRUE(frmDiveComputerDisplay::loaded());
    // The tissue window is still loaded although its view has just gone back into the pane, so
    // closing the profile window has both windows to remove.
    ASSERT_TRUE(frmDisplayTissue::loaded());
    window->close();
    settle();
    EXPECT_FALSE(window);
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmDiveComputerDisplay")));
    EXPECT_EQ(frmDisplayTissue::loaded(), nullptr);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join("|").toStdString();
}

// Here the floating window is closed directly, so the profile window has to learn of it and
// release the button, show the pane and lay the toolbar flat by itself.
TEST_F(ProfileWindowsTest, AFloatingWindowClosedByTheUserGivesTheProfileWindowItsViewBack) {
    QPointer<frmProfile> window = new frmProfile;
    window->load();
    window->addDive(dive(30, 4), nullptr);
    window->show();
    // trigger() toggles the button and emits its signal, so this takes the connected path that a
    // real click takes.
    profileToolbar::button(window->toolbarLeft, QStringLiteral("DiveComputer"))->trigger();
    profileToolbar::button(window->toolbarLeft, QStringLiteral("Tissue"))->trigger();
    EXPECT_EQ(window->toolbarLeft->orientation(), Qt::Vertical);
    frmDisplayTissue::loaded()->close();
    settle();
    EXPECT_FALSE(profileToolbar::button(window->toolbarLeft, QStringLiteral("Tissue"))->isChecked());
    EXPECT_TRUE(window->DisplayTissue1->isVisible());
    EXPECT_EQ(window->toolbarLeft->orientation(), Qt::Horizontal);
    // The other view still floats; its button must not be released along with the first.
    EXPECT_TRUE(profileToolbar::button(window->toolbarLeft, QStringLiteral("DiveComputer"))->isChecked());
}

TEST_F(ProfileWindowsTest, TheProfileWindowCommandWithoutASelectedDiveTellsSoAndOpensNothing) {
    Settings::instance().setCurrentDiveID(-1);
    int stores = 0;
    // The comma expression counts the call and then returns true, meaning that pending edits were
    // stored and the command may go on.
    runProfileWindowCommand(nullptr, [&] { return ++stores, true; });
    EXPECT_EQ(stores, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, getString(3001));
    EXPECT_EQ(boxes.shown()[0].title, getString(1004));
    EXPECT_EQ(frmProfile::loaded(), nullptr);
    EXPECT_FALSE(screenPointer::isBusy());

    // Edits that cannot be stored stop the command before anything else.
    boxes.clear();
    // There is still no selected dive, yet no box appears: storing comes before the check of the
    // selection.
    runProfileWindowCommand(nullptr, [] { return false; });
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(screenPointer::isBusy());
}

TEST_F(ProfileWindowsTest, AModelCodeWithoutAModelLeavesBothHostsEmptyWithoutAWord) {
    // Replaces the code from SetUp; it has to be stored before the page and the window are made.
    env.store(QStringLiteral("DiveComputer"), QStringLiteral("3"));
    QWidget host;
    auto* bar = new QToolBar(&host);
    ProfilePage page(&host, bar, new QWidget(&host), new QWidget(&host));
    page.setProfileDive(dive(30, 5), nullptr);
    // Without a profile the buttons must do nothing, neither step nor print nor show a box.
    page.tblProfile_ButtonClick(QStringLiteral("NEXT"), false);
    page.tblProfile_ButtonClick(QStringLiteral("PRINT"), false);
    EXPECT_EQ(page.replay().profile(), nullptr);
    EXPECT_FALSE(page.DiveGraph1->model().markerVisible());

    QPointer<frmProfile> window = new frmProfile;
    window->load();
    window->addDive(dive(30, 5), nullptr);
    window->show();
    // No display control exists for this code, so the pointer is null and the two buttons below
    // are pressed without one.
    EXPECT_EQ(window->DiveComputerDisplay1, nullptr);
    profileToolbar::button(window->toolbarLeft, QStringLiteral("LAST"))->trigger();
    profileToolbar::button(window->toolbarLeft, QStringLiteral("DiveComputer"))->trigger();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join("|").toStdString();
}

}  // namespace
