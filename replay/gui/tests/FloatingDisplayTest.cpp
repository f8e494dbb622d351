/*
 * Takes the floating dive computer window through its life: load, a profile fed by a host, hide
 * and show, close and unload. Each test builds its ScreenEnvironment first, because the computer
 * code given there decides which screen the window creates on load. A QPointer holds the window so
 * that a test can see it being deleted. Since load() hands back the one existing window, every
 * test ends by unloading or closing it and calling settle(), and the next starts without one.
 */
#include "display/DisplayControl.h"
#include "FakeProfile.h"
#include "display/frmDiveComputerDisplay.h"
#include "gui/platform/FormRegistry.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// With no event loop running, processEvents() leaves deleteLater() requests pending, so the second
// call delivers them explicitly, for all receivers. Otherwise a window released that way would
// still exist when its QPointer is checked.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

TEST(frmDiveComputerDisplay, FirstPlaceThenRestoredAfterUnload) {
    ScreenEnvironment env(dcKavoRGBM);
    QPointer<frmDiveComputerDisplay> w = frmDiveComputerDisplay::load();
    ASSERT_TRUE(w);
    EXPECT_EQ(frmDiveComputerDisplay::load(), w.data());  // one per program
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Dive Computer"));
    EXPECT_TRUE(w->windowFlags() & Qt::Tool);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(w->size(), QSize(twips::toPixels(3915), twips::toPixels(4770)));
    EXPECT_TRUE(forms::isFormLoaded(QStringLiteral("frmDiveComputerDisplay")));
    // The place is the inner area's corner, as it is stored.
    EXPECT_EQ(w->geometry().topLeft(), QPoint(twips::toPixels(1000), twips::toPixels(1000)));
    ASSERT_TRUE(w->DiveComputerDisplay);
    EXPECT_EQ(w->DiveComputerDisplay->classIdentifier(), QStringLiteral("VUMO.DisplayKavo"));
    // At 15 twips to the pixel the screen is 265 x 322 but the window only 261 x 318 (3915 x 4770
    // twips), so the screen's last four columns and rows are cut off.
    EXPECT_EQ(w->DiveComputerDisplay->geometry(), QRect(0, 0, 265, 322));  // 1, 1, 3975 x 4830 twips

    w->setGeometry(QRect(QPoint(200, 150), w->size()));
    forms::unload(w);
    settle();
    EXPECT_TRUE(w.isNull());
    // The settings hold the inner area's corner in twips: 200 * 15 = 3000 and 150 * 15 = 2250.
    EXPECT_EQ(settingsStore::get(QStringLiteral("DiveComputerDisplayLeft"), QString()), QStringLiteral("3000"));
    EXPECT_EQ(settingsStore::get(QStringLiteral("DiveComputerDisplayTop"), QString()), QStringLiteral("2250"));

    w = frmDiveComputerDisplay::load();
    EXPECT_EQ(w->geometry().topLeft(), QPoint(200, 150));
    forms::unload(w);
    settle();
}

TEST(frmDiveComputerDisplay, HideAndShowKeepsTheScreen) {
    ScreenEnvironment env(dcTARSEL);
    QPointer<frmDiveComputerDisplay> w = frmDiveComputerDisplay::load();
    int host = 0;
    StepValues v;
    v.depth = 12.34f;
    w->addProfileFrom(&host, makeProfile(makeDive({}), {{5, v}}));
    w->updateDisplayFrom(&host, 5);
    DisplayControl* screen = w->DiveComputerDisplay;
    const QPoint place = w->pos();
    w->hide();
    w->show();
    EXPECT_EQ(w->DiveComputerDisplay.data(), screen);
    EXPECT_EQ(w->pos(), place);
    // No update follows show(), so the depth of step 5 must have survived the hiding; 12.34 reads
    // as 12.3.
    EXPECT_EQ(screen->screen().state().at(QStringLiteral("lblDigitDepth")).caption, QStringLiteral("12.3"));
    forms::unload(w);
    settle();
}

TEST(frmDiveComputerDisplay, OnlyTheHostThatAttachedLastStepsTheScreen) {
    ScreenEnvironment env(dcKavo);
    QPointer<frmDiveComputerDisplay> w = frmDiveComputerDisplay::load();
    int mainWindow = 0, profileWindow = 0;
    StepValues a, b;
    a.depth = 10, b.depth = 30;
    w->addProfileFrom(&mainWindow, makeProfile(makeDive({}), {{2, a}}));
    w->addProfileFrom(&profileWindow, makeProfile(makeDive({}), {{2, b}}));
    w->updateDisplayFrom(&mainWindow, 2);
    // Bound by reference, so each check below reads the caption as it stands at that moment.
    const auto& depth = w->DiveComputerDisplay->screen().state().at(QStringLiteral("lblDigitDepth"));
    EXPECT_EQ(depth.caption, QString());
    w->updateDisplayFrom(&profileWindow, 2);
    EXPECT_EQ(depth.caption, QStringLiteral("30"));
    w->updateDepthFrom(&mainWindow, 5);
    EXPECT_EQ(depth.caption, QStringLiteral("30"));
    forms::unload(w);
    settle();
}

TEST(frmDiveComputerDisplay, CloseBoxRaisesClosed) {
    ScreenEnvironment env(dcLORVEK);
    QPointer<frmDiveComputerDisplay> w = frmDiveComputerDisplay::load();
    QSignalSpy closed(w.data(), &frmDiveComputerDisplay::closed);
    // Sent to the QWindow, where a close from the window system arrives, rather than to the
    // widget.
    QCloseEvent request;
    QCoreApplication::sendEvent(w->windowHandle(), &request);
    settle();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(frmDiveComputerDisplay::loaded(), nullptr);
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmDiveComputerDisplay")));
}

TEST(frmDiveComputerDisplay, NoScreenForACodeWithoutModel) {
    ScreenEnvironment env(3);
    QPointer<frmDiveComputerDisplay> w = frmDiveComputerDisplay::load();
    EXPECT_FALSE(w->DiveComputerDisplay);
    int host = 0;
    // With no screen to feed, both host calls must still pass and leave the window at its usual
    // size.
    w->addProfileFrom(&host, makeProfile(makeDive({})));
    w->updateDisplayFrom(&host, 1);
    EXPECT_EQ(w->size(), QSize(twips::toPixels(3915), twips::toPixels(4770)));
    forms::unload(w);
    settle();
}

TEST(frmDiveComputerDisplay, TheSameSizeWhateverScreenItHolds) {
    for (const int32_t code : {1, 2, 4, 8, 16, 32, 64, 128}) {
        ScreenEnvironment env(code);
        QPointer<frmDiveComputerDisplay> w = frmDiveComputerDisplay::load();
        ASSERT_TRUE(w->DiveComputerDisplay) << code;
        EXPECT_EQ(w->size(), QSize(twips::toPixels(3915), twips::toPixels(4770))) << code;
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << code;
        // Without this the next load() would return the same window, still holding the screen of
        // the previous code.
        forms::unload(w);
        settle();
    }
}
