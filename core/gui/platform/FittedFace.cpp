#include "gui/platform/FittedFace.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
// The width a label leaves its text: its contents less its margin and indent.
int roomFor(const QLabel& label, const QFont& font) {
    int room = label.contentsRect().width() - 2 * label.margin();
    int indent = label.indent();
    if (indent < 0 && label.frameWidth()) indent = QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0 && (label.alignment() & (Qt::AlignLeft | Qt::AlignRight))) room -= indent;
    return room;
}
}  // namespace

bool shrinkToFit(QLabel& label, double smallestPoints) {
    QFont font = label.font();
    // Measured as the label lays its text out.
    const auto fits = [&] {
        const QRect text = QFontMetrics(font).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft, label.text());
        return text.width() <= roomFor(label, font);
    };
    while (!fits() && font.pointSizeF() - 0.5 >= smallestPoints) font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font != label.font()) label.setFont(font);
    return fits();
}
