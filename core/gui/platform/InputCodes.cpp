/*
 * Translates Qt's buttons, modifiers and keys into the controls' own numbers by stateless lookups;
 * whatever has no counterpart becomes 0.
 */
#include "gui/platform/InputCodes.h"

#include <QKeyEvent>

namespace inputCodes {
int mouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int mouseButtons(Qt::MouseButtons buttons) {
    // Each held button sets its own bit: left and middle together give 1 | 4 = 5.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int shift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int keyCode(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // 65..90 in both sets
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;  // 48..57
    // Qt numbers the function keys consecutively, so F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; both give 9, and the shift state tells them apart.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int keyAscii(const QKeyEvent& e) {
    const QString t = e.text();
    // Keys without text, such as arrows, and text of several UTF-16 units end here.
    if (t.size() != 1) return 0;
    const ushort u = t.at(0).unicode();
    // Only Latin-1 characters pass: é gives 233, while € (0x20AC) gives 0.
    return u <= 255 ? u : 0;
}
}  // namespace inputCodes
