// The two floating windows open where they were last closed, under a real
// window manager: the place they store is the place they restore, so opening
// and closing them never moves them. The offscreen platform draws no frames,
// so these tests only run on a display with a window manager that frames its
// windows, for example
//   Xvfb :57 & DISPLAY=:57 openbox &
//   DISPLAY=:57 QT_QPA_PLATFORM=xcb replay_gui_tests --gtest_filter='FloatingPlace*'
// and skip everywhere else.
#include "FakeProfile.h"
#include "display/frmDiveComputerDisplay.h"
#include "frmDisplayTissue.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/WindowHelpers.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <vector>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Long enough for a window manager on a loaded machine to frame a window.
constexpr int FramedWithinMs = 10000;

bool onAWindowSystem() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Waits until the window is shown and its frame is known; false when no window
// manager frames it within the bound.
bool framed(QWidget& w) {
    return QTest::qWaitFor(
        [&] {
            return w.windowHandle() && w.windowHandle()->isExposed() && frameGeometryNow(w).top() < w.geometry().top();
        },
        FramedWithinMs);
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString stored(const char* key) { return settingsStore::get(QLatin1String(key), QString()); }

}  // namespace

TEST(FloatingPlace, EachWindowStaysWhereItWasOverThreeOpenings) {
    if (!onAWindowSystem()) GTEST_SKIP() << "needs a display with a window manager (QT_QPA_PLATFORM=xcb)";
    // The screen window at its first place (nothing stored), the bars at a
    // place and size of the user's own.
    const struct {
        std::function<QWidget*()> load;
        bool storedFirst;  // the values stand in the settings before the first opening
        std::vector<std::pair<const char*, const char*>> stored;
    } windows[] = {
        {[] { return frmDiveComputerDisplay::load(); },
         false,
         {{"DiveComputerDisplayLeft", "1000"}, {"DiveComputerDisplayTop", "1000"}}},
        {[] { return frmDisplayTissue::instance(); },
         true,
         {{"TissueDisplayLeft", "3000"},
          {"TissueDisplayTop", "2250"},
          {"TissueDisplayWidth", "4500"},
          {"TissueDisplayHeight", "2400"}}},
    };
    for (const auto& window : windows) {
        ScreenEnvironment env(dcTARSEL);
        if (window.storedFirst)
            for (const auto& [key, value] : window.stored)
                settingsStore::save(QLatin1String(key), QLatin1String(value));
        for (int cycle = 1; cycle <= 3; ++cycle) {
            QPointer<QWidget> w = window.load();
            ASSERT_TRUE(w);
            if (!framed(*w)) GTEST_SKIP() << "no window manager frames the windows";
            forms::unload(w);
            settle();
            ASSERT_TRUE(w.isNull());
            for (const auto& [key, value] : window.stored)
                EXPECT_EQ(stored(key).toStdString(), value) << key << ", cycle " << cycle;
        }
    }
}

TEST(FloatingPlace, AMovedWindowOpensWhereItWasLeft) {
    if (!onAWindowSystem()) GTEST_SKIP() << "needs a display with a window manager (QT_QPA_PLATFORM=xcb)";
    ScreenEnvironment env(dcKavo);
    QPointer<frmDiveComputerDisplay> w = frmDiveComputerDisplay::load();
    ASSERT_TRUE(w);
    if (!framed(*w)) GTEST_SKIP() << "no window manager frames the windows";
    // Moved as the user's drag moves it: frame and inner area together.
    const QPoint inner = w->geometry().topLeft() + QPoint(120, 90);
    w->move(w->pos() + QPoint(120, 90));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->geometry().topLeft() == inner; }, FramedWithinMs));
    forms::unload(w);
    settle();
    EXPECT_EQ(stored("DiveComputerDisplayLeft").toInt(), inner.x() * 15);
    EXPECT_EQ(stored("DiveComputerDisplayTop").toInt(), inner.y() * 15);

    w = frmDiveComputerDisplay::load();
    ASSERT_TRUE(framed(*w));
    EXPECT_EQ(w->geometry().topLeft(), inner);
    forms::unload(w);
    settle();
}

TEST(FloatingPlace, HidingAndShowingKeepsThePlace) {
    if (!onAWindowSystem()) GTEST_SKIP() << "needs a display with a window manager (QT_QPA_PLATFORM=xcb)";
    ScreenEnvironment env(dcKavo);
    QPointer<frmDiveComputerDisplay> display = frmDiveComputerDisplay::load();
    QPointer<frmDisplayTissue> tissue = frmDisplayTissue::instance();
    for (QWidget* w : {static_cast<QWidget*>(display), static_cast<QWidget*>(tissue)}) {
        if (!framed(*w)) GTEST_SKIP() << "no window manager frames the windows";
        const QRect inner = w->geometry(), frame = frameGeometryNow(*w);
        w->hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->windowHandle()->isExposed(); }, FramedWithinMs));
        w->show();
        ASSERT_TRUE(framed(*w));
        EXPECT_EQ(w->geometry(), inner) << w->objectName().toStdString();
        EXPECT_EQ(frameGeometryNow(*w), frame) << w->objectName().toStdString();
    }
    forms::unload(display);
    forms::unload(tissue);
    settle();
}
