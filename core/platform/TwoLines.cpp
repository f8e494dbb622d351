/*
 * Breaks a text in two by trying each blank in turn, measuring both halves with the caller's
 * function and keeping the break whose wider half is narrowest.
 */
#include "platform/TwoLines.h"

#include <algorithm>

namespace twoLines {

QStringList split(const QString& text, const std::function<double(const QString&)>& width) {
    const QString whole = text.trimmed();
    QStringList best{whole};
    double bestWidth = -1;
    for (qsizetype i = whole.indexOf(QLatin1Char(' ')); i > 0; i = whole.indexOf(QLatin1Char(' '), i + 1)) {
        const QStringList lines{whole.left(i).trimmed(), whole.mid(i + 1).trimmed()};
        if (lines[0].isEmpty() || lines[1].isEmpty()) continue;
        const double w = widest(lines, width);
        // The negative start admits the first candidate whatever its width; the strict comparison
        // then keeps the earliest of equal breaks.
        if (bestWidth < 0 || w < bestWidth) {
            best = lines;
            bestWidth = w;
        }
    }
    return best;
}

double widest(const QStringList& lines, const std::function<double(const QString&)>& width) {
    double w = 0;
    for (const QString& line : lines) w = std::max(w, width(line));
    return w;
}

}  // namespace twoLines
