#pragma once
// The numbered mouse pointers that controls keep as a property (0 the default
// pointer, 1 arrow, 2 cross, 3 I-beam, ... 15 size all, 99 the control's own
// picture). Numbers the program does not know give the default pointer.

#include <QCursor>
#include <QPixmap>
#include <cstdint>
#include <optional>

namespace mousePointer {
inline constexpr int16_t Default = 0;
inline constexpr int16_t Custom = 99;
// Nothing when the number means "the default pointer of the control".
std::optional<QCursor> cursorFor(int16_t pointer, const QPixmap& icon);
// Sets or unsets the widget's cursor to match.
void apply(class QWidget* w, int16_t pointer, const QPixmap& icon);
}  // namespace mousePointer
