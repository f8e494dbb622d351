#include "platform/TextLines.h"

#include <algorithm>

namespace textLines {

QStringList split(const QString& text, const std::function<double(const QString&)>& width) {
    const QString whole = text.trimmed();
    QStringList best{whole};
    double bestWidth = -1;
    bool bestAtDash = false;
    for (qsizetype i = whole.indexOf(QLatin1Char(' ')); i > 0; i = whole.indexOf(QLatin1Char(' '), i + 1)) {
        const QStringList lines{whole.left(i).trimmed(), whole.mid(i + 1).trimmed()};
        if (lines[0].isEmpty() || lines[1].isEmpty()) continue;
        // A range ("20 - 30 m.") is not broken beside its dash while another break is possible.
        const bool atDash = lines[0].endsWith(QLatin1Char('-')) || lines[1].startsWith(QLatin1Char('-'));
        const double w = widest(lines, width);
        const bool better = bestWidth < 0 || (bestAtDash && !atDash) || (bestAtDash == atDash && w < bestWidth);
        if (better) {
            best = lines;
            bestWidth = w;
            bestAtDash = atDash;
        }
    }
    return best;
}

QStringList wrap(const QString& text, double room, const std::function<double(const QString&)>& width) {
    QStringList lines;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && width(lines.last() + QLatin1Char(' ') + word) <= room)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines.isEmpty() ? QStringList{QString()} : lines;
}

double widest(const QStringList& lines, const std::function<double(const QString&)>& width) {
    double w = 0;
    for (const QString& line : lines) w = std::max(w, width(line));
    return w;
}

}  // namespace textLines
