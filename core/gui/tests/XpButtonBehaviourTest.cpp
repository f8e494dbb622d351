/*
 * Drives the button's logic without a widget: the tests feed presses, moves, keys and timer ticks
 * straight into it and compare what it asks of a recording host. The host writes its callbacks,
 * except mouse moves, into one log, so the order of events, paints and clicks is tested along with
 * their number. The button remembers the last mouse button, the last key, the face shown and the
 * hovering between calls, so the order of calls within a test matters. The rules for finding the
 * access key in a caption are checked apart, from a table.
 */
#include "gui/controls/XpButtonAccessKey.h"
#include "gui/controls/XpButtonBehaviour.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Records what the button asks of its window, in order.
struct RecordingHost : XpButtonBehaviour::Host {
    QStringList log;
    // These hooks get the arguments by reference and may change them, as a handler in the program
    // could. An empty hook is skipped.
    std::function<void(int&, int&, double&, double&)> onMouseDown;
    std::function<void(int&, int&)> onKeyDown;

    void renderFace(int state) override { log << QStringLiteral("paint %1").arg(state); }
    void raiseClick() override { log << "Click"; }
    // The hook runs before the entry is written, so the log shows the arguments as the handler
    // left them.
    void raiseMouseDown(int& b, int& s, double& x, double& y) override {
        if (onMouseDown) onMouseDown(b, s, x, y);
        log << QStringLiteral("MouseDown %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y);
    }
    // Left out of the log on purpose of the comparisons: tests on dragging and hovering then see
    // only the paints, timer calls and hover events a move causes.
    void raiseMouseMove(int&, int&, double&, double&) override {}
    void raiseMouseUp(int& b, int& s, double& x, double& y) override {
        log << QStringLiteral("MouseUp %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y);
    }
    void raiseKeyDown(int& k, int& s) override {
        if (onKeyDown) onKeyDown(k, s);
        log << QStringLiteral("KeyDown %1").arg(k);
    }
    void raiseKeyUp(int& k, int&) override { log << QStringLiteral("KeyUp %1").arg(k); }
    void raiseKeyPress(int& a) override { log << QStringLiteral("KeyPress %1").arg(a); }
    void raiseMouseOver() override { log << "MouseOver"; }
    void raiseMouseOut() override { log << "MouseOut"; }
    void startHoverTimer() override { log << "timer on"; }
    void stopHoverTimer() override { log << "timer off"; }
    void moveFocus(bool next) override { log << (next ? "focus next" : "focus previous"); }

    // Counts entries equal to the whole text, so "MouseDown" without its arguments would count
    // nothing.
    int count(const QString& entry) const { return static_cast<int>(log.count(entry)); }
};

struct Fixture : ::testing::Test {
    RecordingHost host;
    // Holds a reference to the host, so it has to be declared after it: members are built in order
    // and destroyed in reverse.
    XpButtonBehaviour button{host};
    void SetUp() override {
        button.resized(83, 25);
        button.setCaption("OK");
        // Setting a caption paints, so the log is emptied once the button is set up; otherwise
        // every comparison would begin with those entries.
        host.log.clear();
    }
};
}  // namespace

TEST(XpButtonAccessKey, FollowsTheMarkingRules) {
    // The captions are read from the left, a doubled ampersand being used up as a pair. In "&&&x"
    // the first two make a literal ampersand and the third marks x; in "A && &&B" both pairs are
    // literal and nothing is left to mark B. An ampersand at the end has no character to mark.
    // Keys are expected in lower case, as "&Cancel" gives c.
    const struct {
        const char* caption;
        QChar key;  // null: no access key
    } cases[] = {
        {"Save && Close", QChar()},  // only a doubled pair: literal ampersand
        {"&Cancel", u'c'},
        {"OK&", QChar()},
        {"&", QChar()},
        {"X", QChar()},
        {"", QChar()},
        {"Sa&ve", u'v'},
        {"A && &Bold", u'b'},
        {"A && &&B", QChar()},
        {"A && B&", QChar()},
        {"&&&x", u'x'},
        {"&&", QChar()},
    };
    for (const auto& c : cases) {
        const auto key = xpButtonAccessKey(QString::fromUtf8(c.caption));
        if (c.key.isNull())
            EXPECT_FALSE(key.has_value()) << c.caption;
        else {
            // Has to stop the test here, because reading an empty optional on the next line is
            // undefined.
            ASSERT_TRUE(key.has_value()) << c.caption;
            EXPECT_EQ(*key, c.key) << c.caption;
        }
    }
}

TEST_F(Fixture, LeftPressReleaseClicksOnceOnRelease) {
    button.mousePress(1, 0, 10, 10);
    EXPECT_EQ(host.log, QStringList({"MouseDown 1 0 10 10", "paint 2"}));
    button.mouseRelease(1, 0, 10, 10);
    // The normal face is asked for twice, both times before Click, so a click handler runs with
    // the button already released.
    EXPECT_EQ(host.log,
              QStringList({"MouseDown 1 0 10 10", "paint 2", "MouseUp 1 0 10 10", "paint 0", "paint 0", "Click"}));
}

TEST_F(Fixture, RightPressLeavesTheFaceAndNeverClicks) {
    button.mousePress(2, 0, 10, 10);
    button.mouseRelease(2, 0, 10, 10);
    EXPECT_EQ(host.log, QStringList({"MouseDown 2 0 10 10", "MouseUp 2 0 10 10"}));
    // The access key does nothing until the next left press or Space release.
    button.accessKey();
    EXPECT_EQ(host.count("Click"), 0);
    // Space acts as a left press, which replaces the remembered right button. That gives the first
    // click here, and the access key then works again.
    button.keyDown(XpButtonBehaviour::KeySpace, 0);
    button.keyUp(XpButtonBehaviour::KeySpace, 0);
    EXPECT_EQ(host.count("Click"), 1);
    button.accessKey();
    EXPECT_EQ(host.count("Click"), 2);
}

TEST_F(Fixture, DraggingOutAndBackFollowsThePointerAndReleasingOutsideDoesNotClick) {
    button.mousePress(1, 0, 10, 10);
    host.log.clear();
    // The button is 83 wide, so 90 and 95 are both outside and 40 is inside again. The face
    // changes only on crossing the edge, which makes two paints for three moves.
    button.mouseMove(1, 0, 90, 10);
    button.mouseMove(1, 0, 95, 10);  // already normal: no second paint
    button.mouseMove(1, 0, 40, 12);
    EXPECT_EQ(host.log, QStringList({"paint 0", "paint 2"}));
    // Now the pointer leaves downwards, 30 being below the height of 25, and the release at that
    // point must not click.
    button.mouseMove(1, 0, 40, 30);
    button.mouseRelease(1, 0, 40, 30);
    EXPECT_EQ(host.count("Click"), 0);
    // The edges belong to the button.
    button.mousePress(1, 0, 0, 0);
    button.mouseRelease(1, 0, 83, 25);
    EXPECT_EQ(host.count("Click"), 1);
}

TEST_F(Fixture, SpaceClicksOnceOnRelease) {
    button.keyDown(XpButtonBehaviour::KeySpace, 0);
    // Space raises a left press with the fixed arguments 1 1 1 1, so handlers of MouseDown see
    // keyboard clicks too.
    EXPECT_EQ(host.log, QStringList({"KeyDown 32", "MouseDown 1 1 1 1", "paint 2"}));
    button.keyDown(XpButtonBehaviour::KeySpace, 0);  // auto-repeat
    EXPECT_EQ(host.count("Click"), 0);
    button.keyUp(XpButtonBehaviour::KeySpace, 0);
    EXPECT_EQ(host.count("Click"), 1);
    // Takes the log from the first KeyUp on, so the entries of the repeated key press do not
    // matter here.
    EXPECT_EQ(host.log.mid(host.log.indexOf("KeyUp 32")),
              QStringList({"KeyUp 32", "MouseUp 1 1 1 1", "paint 0", "paint 0", "Click"}));
    // A Space release after another key went down is no click.
    button.keyDown(65, 0);
    button.keyUp(XpButtonBehaviour::KeySpace, 0);
    EXPECT_EQ(host.count("Click"), 1);
}

TEST_F(Fixture, DoubleClickRaisesOneClickAndShowsThePressedFace) {
    button.mousePress(1, 0, 10, 10);
    button.mouseRelease(1, 0, 10, 10);
    host.log.clear();
    button.doubleClick();
    EXPECT_EQ(host.log, QStringList({"MouseDown 1 1 1 1", "paint 2"}));
    button.mouseRelease(1, 0, 10, 10);
    // The release after a double click paints once and raises no Click, so the whole double click
    // yields just the one from its first release.
    EXPECT_EQ(host.log, QStringList({"MouseDown 1 1 1 1", "paint 2", "MouseUp 1 0 10 10", "paint 0"}));
}

TEST_F(Fixture, DoubleClickAfterARightPressDoesNothing) {
    button.mousePress(2, 0, 10, 10);
    button.mouseRelease(2, 0, 10, 10);
    host.log.clear();
    // A double click repeats the button pressed last. After a right press there is no left press
    // to repeat, so not even a MouseDown is raised.
    button.doubleClick();
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(Fixture, ArrowKeysMoveTheFocus) {
    const struct {
        int key;
        const char* expected;
    } cases[] = {
        {XpButtonBehaviour::KeyRight, "focus next"},
        {XpButtonBehaviour::KeyDown, "focus next"},
        {XpButtonBehaviour::KeyLeft, "focus previous"},
        {XpButtonBehaviour::KeyUp, "focus previous"},
    };
    for (const auto& c : cases) {
        host.log.clear();
        button.keyDown(c.key, 0);
        // Comparing the whole log also proves that an arrow key neither paints nor starts a press.
        EXPECT_EQ(host.log, QStringList({QStringLiteral("KeyDown %1").arg(c.key), c.expected}));
    }
}

TEST_F(Fixture, HoverStartsTheTimerOnceAndEndsWhenThePointerIsElsewhere) {
    button.mouseMove(0, 0, 10, 10);
    EXPECT_EQ(host.log, QStringList({"timer on", "MouseOver", "paint 0"}));
    EXPECT_TRUE(button.isHovering());
    button.mouseMove(0, 0, 12, 10);
    // True means the pointer is still over the button, so the tick changes nothing and the log
    // stays at its three entries.
    button.hoverTick(true);
    EXPECT_EQ(host.log.size(), 3) << "moving inside a hovering button costs nothing";
    button.hoverTick(false);
    EXPECT_EQ(host.log.mid(3), QStringList({"timer off", "paint 0", "MouseOut"}));
    EXPECT_FALSE(button.isHovering());
    // A late tick after the hover has ended must not raise MouseOut again.
    button.hoverTick(false);
    EXPECT_EQ(host.count("MouseOut"), 1);
}

TEST_F(Fixture, MovesWithOtherButtonsHeldOnlyReportTheMove) {
    // Value 0 starts hovering and 1 follows a drag; 2 and 5 do neither. The host leaves moves out
    // of its log, hence the empty list.
    button.mouseMove(2, 0, 10, 10);
    button.mouseMove(5, 0, 10, 10);
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_FALSE(button.isHovering());
}

TEST_F(Fixture, DisabledButtonDoesNotClick) {
    // Tries the mouse, Space and the access key in turn. Only the absence of a click is checked,
    // not which other events are raised.
    button.setEnabled(false);
    button.mousePress(1, 0, 10, 10);
    button.mouseRelease(1, 0, 10, 10);
    button.keyDown(XpButtonBehaviour::KeySpace, 0);
    button.keyUp(XpButtonBehaviour::KeySpace, 0);
    button.accessKey();
    EXPECT_EQ(host.count("Click"), 0);
}

TEST_F(Fixture, HandlersMayChangeTheEventArguments) {
    // The button has to read the arguments again after the callback: a left press changed to 2 is
    // treated as a right one, with no pressed face.
    host.onMouseDown = [](int& b, int&, double&, double&) { b = 2; };
    button.mousePress(1, 0, 10, 10);
    EXPECT_EQ(host.count("paint 2"), 0) << "the handler turned the press into a right press";
    EXPECT_EQ(button.lastMouseButton(), 2);
    // Removed so that the next step tests the key handler alone.
    host.onMouseDown = nullptr;
    host.onKeyDown = [](int& k, int&) { k = 0; };
    button.keyDown(XpButtonBehaviour::KeySpace, 0);
    button.keyUp(XpButtonBehaviour::KeySpace, 0);
    EXPECT_EQ(host.count("Click"), 0) << "a swallowed Space is no click";
}

TEST_F(Fixture, PaintsAreSkippedWhenNothingChangedAndWithoutHeight) {
    // The normal face is already showing, so asking for it again without the second argument set
    // draws nothing.
    button.paint(0, false);
    EXPECT_TRUE(host.log.isEmpty());
    button.setCaption("Cancel");
    EXPECT_EQ(host.log, QStringList({"paint 0"}));
    button.focusChanged(true);
    EXPECT_EQ(host.log.size(), 2);
    button.resized(83, 0);
    // With a height of 0 neither the true argument nor a press may paint. The count stays at the
    // two paints from the caption and the focus.
    button.paint(2, true);
    button.mousePress(1, 0, 0, 0);
    EXPECT_EQ(host.log.filter("paint").size(), 2);
}
