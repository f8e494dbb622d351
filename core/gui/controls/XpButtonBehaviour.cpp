/*
 * Decides which face a push button shows and when it clicks, from the input its owner passes in.
 * Mouse and key events go to the host before the face they lead to is painted, and paint() drops
 * requests that would change nothing. A pointer click needs a press that arms it and a release
 * inside; that path, the release of Space and the access key all end in click().
 */
#include "gui/controls/XpButtonBehaviour.h"

#include "gui/controls/XpButtonLook.h"

void XpButtonBehaviour::paint(int state, bool forced) {
    if (!forced && m_painted && state == m_lastState && m_caption == m_lastCaption) return;
    // A request at zero height leaves the remembered state alone, so it does not count as a paint
    // when the next request is compared.
    if (m_height <= 0) return;
    m_lastState = state;
    m_lastCaption = m_caption;
    m_painted = true;
    m_host.renderFace(state);
}

void XpButtonBehaviour::resized(int width, int height) {
    m_width = width;
    m_height = height;
    if (m_height > 0) paint(xpLook::Normal, true);
}

void XpButtonBehaviour::setCaption(const QString& caption) {
    m_caption = caption;
    paint(xpLook::Normal, true);
}

void XpButtonBehaviour::setEnabled(bool enabled) {
    m_enabled = enabled;
    paint(xpLook::Normal, true);
}

void XpButtonBehaviour::focusChanged(bool hasFocus) {
    m_hasFocus = hasFocus;
    paint(m_lastState, true);
}

void XpButtonBehaviour::mouseMove(int button, int shift, double x, double y) {
    m_host.raiseMouseMove(button, shift, x, y);
    // The handler above may have changed these values. Held buttons add up, so 3 (left and right)
    // stops here as well as 2.
    if (button >= 2) return;
    if (!isInside(x, y)) {
        paint(xpLook::Normal, false);
        return;
    }
    if (button == 0 && !m_hover) {
        m_host.startHoverTimer();
        // renderFace reads isHovering(), so the flag must be set before the paint.
        m_hover = true;
        m_host.raiseMouseOver();
        paint(xpLook::Normal, true);
    } else if (button == LeftButton) {
        paint(xpLook::Pressed, false);
    }
}

void XpButtonBehaviour::pressHandling(int button, int shift, double x, double y) {
    m_host.raiseMouseDown(button, shift, x, y);
    m_lastMouseButton = button;
    if (button != RightButton) paint(xpLook::Pressed, false);
}

void XpButtonBehaviour::releaseHandling(int button, int shift, double x, double y) {
    m_host.raiseMouseUp(button, shift, x, y);
    if (button != RightButton) paint(xpLook::Normal, false);
}

void XpButtonBehaviour::mousePress(int button, int shift, double x, double y) {
    m_clickArmed = true;
    pressHandling(button, shift, x, y);
}

void XpButtonBehaviour::mouseRelease(int button, int shift, double x, double y) {
    const bool armed = m_clickArmed;
    m_clickArmed = false;
    // Tested on the position as it came in: a mouse-up handler changes only releaseHandling's own
    // copies.
    const bool inside = isInside(x, y);
    releaseHandling(button, shift, x, y);
    if (armed && inside) click();
}

void XpButtonBehaviour::doubleClick() {
    // The second press of a double click never becomes a click of its own.
    m_clickArmed = false;
    if (m_lastMouseButton == LeftButton) pressHandling(LeftButton, 1, 1, 1);
}

void XpButtonBehaviour::click() {
    // A right press arms m_clickArmed too; this check on the last button keeps its release from
    // clicking.
    if (m_lastMouseButton != LeftButton || !m_enabled) return;
    paint(xpLook::Normal, true);
    m_host.raiseClick();
}

void XpButtonBehaviour::keyDown(int keyCode, int shift) {
    m_host.raiseKeyDown(keyCode, shift);
    m_lastKey = keyCode;
    switch (keyCode) {
    case KeySpace: pressHandling(LeftButton, 1, 1, 1); break;
    case KeyRight:
    case KeyDown: m_host.moveFocus(true); break;
    case KeyLeft:
    case KeyUp: m_host.moveFocus(false); break;
    default: break;
    }
}

void XpButtonBehaviour::keyUp(int keyCode, int shift) {
    m_host.raiseKeyUp(keyCode, shift);
    if (m_lastKey == KeySpace && keyCode == KeySpace) {
        releaseHandling(LeftButton, 1, 1, 1);
        // A mouse-down handler may have altered the button pressHandling stored, and click()
        // accepts only the left one.
        m_lastMouseButton = LeftButton;
        click();
    }
}

void XpButtonBehaviour::keyPress(int keyAscii) { m_host.raiseKeyPress(keyAscii); }

void XpButtonBehaviour::hoverTick(bool cursorOverButton) {
    if (!m_hover || cursorOverButton) return;
    // Hover ends only here: a move outside paints Normal but leaves m_hover set.
    m_host.stopHoverTimer();
    m_hover = false;
    paint(xpLook::Normal, true);
    m_host.raiseMouseOut();
}
