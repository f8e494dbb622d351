/*
 * Tests the real button inside a shown window, with simulated mouse and keyboard input. A helper
 * window holds three buttons in a row, and the colours are read from a picture of the whole
 * window, so the cut corners and what shows through them are included. The pointer's place comes
 * from a probe the tests control, because hovering is ended by a timer that asks where the pointer
 * is. Properties and the button without height are tested on separate widgets.
 */
#include "gui/controls/xpButton.h"
#include "gui/controls/XpButtonLook.h"
#include "gui/platform/PropertyBag.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// None of the button's expected colours comes near this one, so finding it in a corner means the
// window shows through.
const QColor Backdrop(255, 0, 255);

// A window with three buttons in a row, the middle one under test.
struct Window {
    QWidget window;
    xpButton* first;
    xpButton* button;
    xpButton* last;
    // The order in which the buttons are created is also their tab order, on which the arrow key
    // test relies. The window owns them as children.
    explicit Window(const QString& caption = "&Close") {
        window.resize(300, 60);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, Backdrop);
        window.setPalette(pal);
        window.setAutoFillBackground(true);
        first = new xpButton("First", &window);
        first->setGeometry(5, 10, 83, 25);
        button = new xpButton(caption, &window);
        button->setGeometry(100, 10, 83, 25);
        last = new xpButton("Last", &window);
        last->setGeometry(200, 10, 83, 25);
        window.show();
        window.activateWindow();
        // Focus and access keys need an active window. EXPECT is used because a constructor cannot
        // contain ASSERT, which returns from its function.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // The probe is static, so it serves every xpButton, and two of these windows at once would
        // replace each other's. The pointer member already has its null value here, though it is
        // declared further down.
        xpButton::setCursorProbe([this](const xpButton* b) { return b == pointerOver; });
    }
    // The probe holds `this`, so it has to go before the window does; a later hover tick would
    // otherwise read a destroyed object.
    ~Window() { xpButton::setCursorProbe(nullptr); }
    const xpButton* pointerOver = nullptr;

    QImage shot() { return window.grab().toImage(); }
    // Coordinates are relative to the button under test. Each call grabs a new picture, so the
    // colour is that of the moment.
    QColor at(int x, int y) { return shot().pixelColor(button->x() + x, button->y() + y); }
};
}  // namespace

TEST(XpButtonWidget, LooksOnScreenFollowTheStateAndTheCornersAreCut) {
    Window w;
    // Puts the focus elsewhere, or the button could show its focus frame where the plain bevel is
    // expected.
    w.last->setFocus();
    QApplication::processEvents();
    const int W = 83, H = 25;
    EXPECT_EQ(w.at(0, 10), QColor(0, 60, 115));
    EXPECT_EQ(w.at(40, 1), QColor(255, 255, 255)) << "normal bevel";
    EXPECT_EQ(w.at(5, 12), QColor(228, 228, 225)) << "gradient";
    for (QPoint cut :
         {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(W - 1, 0), QPoint(W - 1, H - 1), QPoint(0, H - 2)})
        EXPECT_EQ(w.at(cut.x(), cut.y()), Backdrop) << "cut corner " << cut.x() << "," << cut.y();
    EXPECT_EQ(w.at(2, 0), QColor(0, 60, 115));

    w.button->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.at(1, 10), QColor(140, 174, 231)) << "focus frame";

    // Set before the move: the hover timer asks the probe, and a tick that found the pointer
    // elsewhere would end the hover at once.
    w.pointerOver = w.button;
    QTest::mouseMove(w.button, QPoint(20, 10));
    QApplication::processEvents();
    EXPECT_TRUE(w.button->behaviour().isHovering());
    EXPECT_EQ(w.at(1, 10), QColor(255, 178, 49)) << "hover frame";

    QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(20, 10));
    QApplication::processEvents();
    // The button still has focus and hover from the steps above, and the pressed face hides both
    // frames.
    EXPECT_EQ(w.at(40, 1), QColor(176, 176, 167)) << "pressed bevel";
    EXPECT_EQ(w.at(5, 12), QColor(195, 195, 187)) << "pressed gradient";
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(20, 10));

    w.button->setEnabled(false);
    QApplication::processEvents();
    EXPECT_EQ(w.at(5, 12), QColor(216, 216, 210)) << "disabled";
    EXPECT_EQ(w.at(0, 10), QColor(156, 156, 135));
}

TEST(XpButtonWidget, HoverEndsWithinATimerTickAndRaisesMouseOutOnce) {
    Window w;
    QSignalSpy over(w.button, &xpButton::MouseOver);
    QSignalSpy out(w.button, &xpButton::MouseOut);
    w.pointerOver = w.button;
    QTest::mouseMove(w.button, QPoint(20, 10));
    QTest::mouseMove(w.button, QPoint(25, 12));
    // The second move stays inside the button, so it raises nothing new.
    EXPECT_EQ(over.count(), 1);
    // Long enough for several ticks; they must all leave the hover alone while the probe still
    // names this button.
    QTest::qWait(3 * xpButton::HoverIntervalMs);
    EXPECT_TRUE(w.button->behaviour().isHovering()) << "still over the button";
    // No mouse event is sent to the button here. It can learn that the pointer has gone only from
    // its timer.
    w.pointerOver = w.last;
    EXPECT_TRUE(QTest::qWaitFor([&] { return out.count() > 0; }, 1000));
    // Gives a timer that was not stopped the time to raise a second MouseOut.
    QTest::qWait(3 * xpButton::HoverIntervalMs);
    EXPECT_EQ(out.count(), 1);
    EXPECT_FALSE(w.button->behaviour().isHovering());
    EXPECT_EQ(w.at(1, 10), QColor(235, 235, 234)) << "back to the bevel";
}

TEST(XpButtonWidget, MouseClickKeyboardAndAccessKeyClick) {
    Window w;
    QSignalSpy clicks(w.button, &xpButton::Click);
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(clicks.count(), 1);
    // Raises no click itself, but leaves the right button as the last one pressed, which blocks
    // the access key below.
    QTest::mouseClick(w.button, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(&w.window, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1) << "after a right press the access key does nothing";
    w.button->setFocus();
    // Space counts as a left press and so gives the access key back its effect, as the third click
    // shows.
    QTest::keyPress(w.button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1) << "Space clicks on release";
    QTest::keyRelease(w.button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);
    QTest::keyClick(&w.window, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 3);
    w.button->setCaption("&&Both");
    QTest::keyClick(&w.window, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 3) << "a literal ampersand gives no access key";
}

TEST(XpButtonWidget, FastDoubleClickClicksOnce) {
    Window w;
    QSignalSpy clicks(w.button, &xpButton::Click);
    QStringList downs;
    QObject::connect(w.button, &xpButton::MouseDown, [&](int& b, int& s, double& x, double& y) {
        downs << QStringLiteral("%1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y);
    });
    // Through the window system, so the second press becomes a double click as it would for a user.
    QTest::mouseDClick(w.window.windowHandle(), Qt::LeftButton, {}, w.button->geometry().topLeft() + QPoint(20, 10));
    QApplication::processEvents();
    EXPECT_EQ(clicks.count(), 1);
    // The first press carries its real position; the double click raises MouseDown with the fixed
    // arguments 1 1 1 1.
    EXPECT_EQ(downs, QStringList({"1 0 20 10", "1 1 1 1"}));
    EXPECT_EQ(w.at(5, 12), QColor(228, 228, 225)) << "the release shows the normal face";
}

TEST(XpButtonWidget, ArrowKeysMoveTheFocusAlongTheWindow) {
    Window w;
    const struct {
        Qt::Key key;
        // A pointer to a member, so the table can name a button of a window without holding its
        // address.
        xpButton* Window::*expected;
    } cases[] = {
        {Qt::Key_Right, &Window::last},
        {Qt::Key_Down, &Window::last},
        {Qt::Key_Left, &Window::first},
        {Qt::Key_Up, &Window::first},
    };
    for (const auto& c : cases) {
        // The previous case moved the focus away, so each one starts from the middle button again.
        w.button->setFocus();
        QTest::keyClick(w.button, c.key);
        EXPECT_TRUE((w.*c.expected)->hasFocus()) << c.key;
    }
}

TEST(XpButtonWidget, PropertiesRoundTripAndDamagedValuesReadAsDefaults) {
    xpButton source;
    source.setCaption("&Print");
    source.setEnabled(false);
    source.setFontBold(true);
    source.setShowFocusRect(false);
    source.setMousePointer(11);
    MemoryPropertyBag saved;
    source.writeProperties(saved);
    for (const char* key : {"TX", "ENAB", "FONT", "FOCUSR", "MPTR", "MICON"}) EXPECT_TRUE(saved.contains(key)) << key;

    // A new button, so each value checked below differs from its default only if it came out of
    // the bag.
    xpButton copy;
    copy.readProperties(saved);
    EXPECT_EQ(copy.Caption(), "&Print");
    EXPECT_FALSE(copy.isEnabled());
    EXPECT_TRUE(copy.FontBold());
    EXPECT_FALSE(copy.showFocusRect());
    EXPECT_EQ(copy.MousePointer(), 11);

    MemoryPropertyBag damaged;
    // One kind of damage for each key: a word for a flag, a number for a font, a pointer out of
    // range and an empty value. The caption's key is missing altogether. Each has to fall back to
    // its own default, without spoiling the others.
    damaged.write("ENAB", "maybe");
    damaged.write("FONT", 42);
    damaged.write("MPTR", 99999);
    damaged.write("FOCUSR", QVariant());
    xpButton fresh;
    fresh.resize(83, 25);
    fresh.readProperties(damaged);
    EXPECT_EQ(fresh.Caption(), "");
    EXPECT_TRUE(fresh.isEnabled());
    EXPECT_TRUE(fresh.showFocusRect());
    EXPECT_EQ(fresh.MousePointer(), 0);
    EXPECT_EQ(fresh.FontName(), QFont("Tahoma").family());
}

TEST(XpButtonWidget, ZeroHeightPaintsNothing) {
    QWidget window;
    // Declared after its parent, so it is destroyed first and leaves the parent's list of
    // children. The other way round the window would delete an object on the stack.
    xpButton b("OK", &window);
    window.show();
    b.resize(83, 0);
    EXPECT_TRUE(b.faceImage().isNull());
    // Getting a height back has to bring the picture back too, so the empty state does not stick.
    b.resize(83, 25);
    EXPECT_EQ(b.faceImage().size(), QSize(83, 25));
}
