#pragma once
// The numbering that the program's controls use in their mouse and key events:
// mouse buttons 1 left, 2 right, 4 middle (added up when several are held);
// shift states 1 Shift, 2 Ctrl, 4 Alt; key codes of the classic virtual-key set
// (8 Backspace, 9 Tab, 13 Enter, 27 Escape, 32 Space, 37-40 arrows, 48-57
// digits, 65-90 letters, 112-123 F1-F12).

#include <Qt>

class QKeyEvent;

namespace inputCodes {
int mouseButton(Qt::MouseButton button);
int mouseButtons(Qt::MouseButtons buttons);
int shift(Qt::KeyboardModifiers modifiers);
// 0 for keys outside the set.
int keyCode(int qtKey);
// The character code of a key press, 0 when the key gives no single character.
int keyAscii(const QKeyEvent& e);
}  // namespace inputCodes
