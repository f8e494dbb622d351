/*
 * Gives widgets a flat background through their palette and builds fonts from family, point size
 * and weight.
 */
#include "gui/platform/FormControls.h"

#include <QPalette>

namespace formControls {

void fill(QWidget* w, const QColor& back) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    w->setPalette(pal);
    // Without this a plain child widget would not paint its Window colour.
    w->setAutoFillBackground(true);
}

QFont font(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace formControls
