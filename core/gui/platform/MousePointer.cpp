/*
 * Turns a pointer number into a Qt cursor and puts it on a widget. apply asks cursorFor and takes
 * an empty result as the order to drop the widget's own cursor, after which the widget shows the
 * one it inherits from its parent.
 */
#include "gui/platform/MousePointer.h"

#include <QWidget>
#include <optional>

namespace mousePointer {
std::optional<QCursor> cursorFor(int16_t pointer, const QPixmap& icon) {
    switch (pointer) {
    case 1: return QCursor(Qt::ArrowCursor);
    case 2: return QCursor(Qt::CrossCursor);
    case 3: return QCursor(Qt::IBeamCursor);
    case 4: return QCursor(Qt::ArrowCursor);
    case 5: return QCursor(Qt::SizeAllCursor);
    case 6: return QCursor(Qt::SizeBDiagCursor);
    case 7: return QCursor(Qt::SizeVerCursor);
    case 8: return QCursor(Qt::SizeFDiagCursor);
    case 9: return QCursor(Qt::SizeHorCursor);
    case 10: return QCursor(Qt::UpArrowCursor);
    case 11: return QCursor(Qt::WaitCursor);
    case 12: return QCursor(Qt::ForbiddenCursor);
    case 13: return QCursor(Qt::BusyCursor);
    case 14: return QCursor(Qt::WhatsThisCursor);
    case 15: return QCursor(Qt::SizeAllCursor);
    case Custom:
        // A null picture gives no cursor, so 99 without an icon ends in apply like an unknown
        // number.
        if (!icon.isNull()) return QCursor(icon);
        return std::nullopt;
    default: return std::nullopt;
    }
}

void apply(QWidget* w, int16_t pointer, const QPixmap& icon) {
    if (!w) return;
    if (const auto c = cursorFor(pointer, icon))
        w->setCursor(*c);
    else
        w->unsetCursor();
}
}  // namespace mousePointer
