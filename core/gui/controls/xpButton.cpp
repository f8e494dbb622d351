/*
 * Connects the button logic and the face drawing to a Qt widget. Qt events are translated into the
 * program's button, shift and key codes and passed to m_behaviour, which calls back through the
 * host methods here. renderFace() draws the whole face into m_face, and paintEvent() only copies
 * that image to the screen. Since m_behaviour may paint during a call, m_captionRect has to be up
 * to date before any call that changes the caption, font or size.
 */
#include "gui/controls/xpButton.h"

#include "gui/controls/XpButtonAccessKey.h"
#include "gui/controls/XpButtonLook.h"
#include "gui/platform/InputCodes.h"
#include "gui/platform/MousePointer.h"
#include "gui/platform/PropertyBag.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <cmath>

namespace {
xpButton::CursorProbe& cursorProbe() {
    static xpButton::CursorProbe probe;
    return probe;
}

bool cursorIsOver(const xpButton* b) {
    // An installed probe replaces the real pointer test; an empty one falls through to asking Qt
    // which widget is under the cursor.
    if (const auto& p = cursorProbe()) return p(b);
    return QApplication::widgetAt(QCursor::pos()) == b;
}

QFont designFont() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    return f;
}
}  // namespace

void xpButton::setCursorProbe(CursorProbe probe) { cursorProbe() = std::move(probe); }

xpButton::xpButton(QWidget* parent) : QWidget(parent), m_behaviour(*this) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and hover starts only on a
    // move with none held.
    setMouseTracking(true);
    // Tells Qt not to clear the background first, as the image covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(designFont());
    m_overTimer.setInterval(HoverIntervalMs);
    connect(&m_overTimer, &QTimer::timeout, this, &xpButton::onOverTimer);
}

xpButton::xpButton(const QString& caption, QWidget* parent) : xpButton(parent) { setCaption(caption); }

xpButton::~xpButton() { m_overTimer.stop(); }

QSize xpButton::sizeHint() const { return QSize(83, 25); }  // 1245 x 375 twips, the dialogs' command buttons

void xpButton::setCaption(const QString& caption) {
    // Measured from the argument, because m_behaviour still holds the old caption here and its
    // setCaption() paints at once with this rectangle.
    m_captionRect = xpLook::captionRect(width(), height(), font(), caption);
    m_behaviour.setCaption(caption);
    updateAccessKey();
}

void xpButton::setDefault(bool isDefault) {
    if (m_default == isDefault) return;
    m_default = isDefault;
    // An id of 0 means that no shortcut is held. The old one is released before a new one is
    // grabbed, so at most one exists.
    if (m_defaultShortcutId) {
        releaseShortcut(m_defaultShortcutId);
        m_defaultShortcutId = 0;
    }
    if (m_default) m_defaultShortcutId = grabShortcut(QKeySequence(Qt::Key_Return), Qt::WindowShortcut);
    // renderFace() gives a default button the focus frame even without the focus, so the face must
    // be drawn again.
    m_behaviour.paint(m_behaviour.lastPaintedState(), true);
}

void xpButton::setShowFocusRect(bool show) {
    m_showFocus = show;
    m_behaviour.paint(m_behaviour.lastPaintedState(), true);
}

// The font setters change a copy and hand it to setFont(). Qt answers a real change with a
// FontChange event, and changeEvent() then measures the caption again and repaints.
void xpButton::setFontBold(bool v) {
    QFont f = font();
    f.setBold(v);
    setFont(f);
}
void xpButton::setFontItalic(bool v) {
    QFont f = font();
    f.setItalic(v);
    setFont(f);
}
void xpButton::setFontUnderline(bool v) {
    QFont f = font();
    f.setUnderline(v);
    setFont(f);
}
void xpButton::setFontName(const QString& name) {
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}
// Rounded to a whole number: the design size of 8.25 is reported as 8.
int16_t xpButton::FontSize() const { return static_cast<int16_t>(std::nearbyint(font().pointSizeF())); }
void xpButton::setFontSize(double points) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(points > 0) || points > 2048) return;  // Qt refuses such sizes; keep the font
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void xpButton::setMousePointer(int16_t pointer) {
    m_mousePointer = pointer;
    mousePointer::apply(this, m_mousePointer, m_mouseIcon);
}

void xpButton::setMouseIcon(const QPixmap& icon) {
    m_mouseIcon = icon;
    mousePointer::apply(this, m_mousePointer, m_mouseIcon);
}

void xpButton::readProperties(const PropertyBag& b) {
    setCaption(bag::readText(b, QStringLiteral("TX"), QString()));
    setEnabled(bag::readBool(b, QStringLiteral("ENAB"), true));
    setFont(bag::readFont(b, QStringLiteral("FONT"), font()));
    setShowFocusRect(bag::readBool(b, QStringLiteral("FOCUSR"), true));
    // Stored directly, since setMousePointer() on the next line applies the pointer and the icon
    // together.
    m_mouseIcon = bag::readPicture(b, QStringLiteral("MICON"));
    setMousePointer(bag::readInt16(b, QStringLiteral("MPTR"), 0));
    updateAccessKey();
}

void xpButton::writeProperties(PropertyBag& b) const {
    b.write(QStringLiteral("TX"), Caption());
    b.write(QStringLiteral("ENAB"), isEnabled());
    b.write(QStringLiteral("FONT"), font().toString());
    b.write(QStringLiteral("FOCUSR"), m_showFocus);
    b.write(QStringLiteral("MPTR"), static_cast<int>(m_mousePointer));
    b.write(QStringLiteral("MICON"), m_mouseIcon);
}

void xpButton::updateAccessKey() {
    // Also runs when the new caption has no key, so the old Alt shortcut does not outlive its
    // caption.
    if (m_shortcutId) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    const auto key = xpButtonAccessKey(Caption());
    if (!key) return;
    // The key arrives in lower case, while Qt's key codes for Latin letters equal the upper-case
    // characters: "&Open" gives 'o', then 'O', and so Alt+O.
    const char16_t upper = key->toUpper().unicode();
    m_shortcutId = grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(upper))));
}

void xpButton::calcCaptionRect() { m_captionRect = xpLook::captionRect(width(), height(), font(), Caption()); }

void xpButton::renderFace(int state) {
    xpLook::Input in;
    in.width = width();
    in.height = height();
    in.enabled = isEnabled();
    in.state = state;
    in.hover = m_behaviour.isHovering();
    // The default button and the focused one look the same, and setShowFocusRect(false) hides the
    // frame for both.
    in.focusFrame = (m_behaviour.hasFocus() || m_default) && m_showFocus;
    in.captionRect = m_captionRect;
    m_face = xpLook::renderImage(in, font(), Caption());
    // Only schedules a paintEvent, so several faces drawn in a row may reach the screen as one;
    // raiseClick() uses repaint() where it cannot wait.
    update();
}

void xpButton::raiseClick() {
    // The released face is on screen before any handler runs (it may open a window).
    repaint();
    emit Click();
}

void xpButton::moveFocus(bool next) { focusNextPrevChild(next); }

void xpButton::onOverTimer() { m_behaviour.hoverTick(cursorIsOver(this)); }

void xpButton::fontChanged() {
    // Must come before the paint, which would otherwise place the text by the old font's
    // measurements.
    calcCaptionRect();
    m_behaviour.paint(xpLook::Normal, true);
}

bool xpButton::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(e);
        // Alt with the access key and Return on the default button take the same route. click()
        // still checks that the button is enabled.
        if (se->shortcutId() == m_shortcutId || se->shortcutId() == m_defaultShortcutId) {
            m_behaviour.accessKey();
            return true;
        }
    }
    return QWidget::event(e);
}

void xpButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_face.isNull()) p.drawImage(0, 0, m_face);
}

void xpButton::resizeEvent(QResizeEvent*) {
    // The rectangle and the window shape are set first, because resized() draws the new face
    // straight away.
    calcCaptionRect();
    setMask(xpLook::region(width(), height()));
    m_behaviour.resized(width(), height());
    // At zero height resized() paints nothing, so the image of the former size is dropped here.
    if (height() <= 0) m_face = QImage();
}

void xpButton::mousePressEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    m_behaviour.mousePress(inputCodes::mouseButton(e->button()), inputCodes::shift(e->modifiers()), p.x(), p.y());
}

void xpButton::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    m_behaviour.mouseRelease(inputCodes::mouseButton(e->button()), inputCodes::shift(e->modifiers()), p.x(), p.y());
}

void xpButton::mouseDoubleClickEvent(QMouseEvent* e) {
    // The base handler is not called: it would forward to mousePressEvent() and arm a second
    // click.
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton || e->button() == Qt::MiddleButton)
        m_behaviour.doubleClick();
}

void xpButton::mouseMoveEvent(QMouseEvent* e) {
    const QPointF p = e->position();
    // Passes the buttons held during the move, not the one that changed, so plain hovering arrives
    // as 0.
    m_behaviour.mouseMove(inputCodes::mouseButtons(e->buttons()), inputCodes::shift(e->modifiers()), p.x(), p.y());
}

void xpButton::keyPressEvent(QKeyEvent* e) {
    const int code = inputCodes::keyCode(e->key());
    m_behaviour.keyDown(code, inputCodes::shift(e->modifiers()));
    // Key-down goes out before key-press, and a key that yields no character code raises no
    // key-press.
    if (const int ascii = inputCodes::keyAscii(*e)) m_behaviour.keyPress(ascii);
    switch (code) {
    case XpButtonBehaviour::KeySpace:
    case XpButtonBehaviour::KeyLeft:
    case XpButtonBehaviour::KeyUp:
    case XpButtonBehaviour::KeyRight:
    // Accepted so that the parent widget does not act on the same key again.
    case XpButtonBehaviour::KeyDown: e->accept(); break;
    default: e->ignore(); break;  // Enter and Escape belong to the window
    }
}

void xpButton::keyReleaseEvent(QKeyEvent* e) {
    // Qt can send repeated releases while a key is held; letting them through would make a held
    // Space click again and again.
    if (e->isAutoRepeat()) return;
    m_behaviour.keyUp(inputCodes::keyCode(e->key()), inputCodes::shift(e->modifiers()));
}

void xpButton::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // Repaints in the last painted state, so a pressed face stays pressed when the focus arrives.
    m_behaviour.focusChanged(true);
}

void xpButton::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    m_behaviour.focusChanged(false);
}

void xpButton::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        // Qt also sends this event when a parent is enabled or disabled, so m_behaviour follows
        // the state in effect and not only direct calls on the button.
        m_behaviour.setEnabled(isEnabled());
    } else if (e->type() == QEvent::FontChange) {
        fontChanged();
    }
}
