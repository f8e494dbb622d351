#include "platform/TextLines.h"

#include <QRegularExpression>
#include <algorithm>

namespace textLines {

namespace {
// A number and its unit ("20 m.", "1.4 bar", "32 %", "19 °C") and a sign and
// its number ("> 50") are read as one: no line ends between them.
bool isNumber(QStringView word) {
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d+([.,]\\d+)?$"));
    return number.match(word.toString()).hasMatch();
}

bool keptTogether(QStringView before, QStringView after) {
    if (before.isEmpty() || after.isEmpty()) return false;
    const QChar first = after.front();
    if (isNumber(before) && (first.isLetter() || QStringView(u"%°'\"µ").contains(first))) return true;
    return before.size() == 1 && QStringView(u"<>≤≥±~").contains(before.front()) && isNumber(after);
}

// The last word of `text` and the first, blanks around them left out.
QStringView lastWord(QStringView text) {
    text = text.trimmed();
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.mid(blank + 1);
}
QStringView firstWord(QStringView text) {
    text = text.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}
}  // namespace

QStringList split(const QString& text, const std::function<double(const QString&)>& width) {
    const QString whole = text.trimmed();
    QStringList best{whole};
    double bestWidth = -1;
    bool bestAtDash = false;
    for (qsizetype i = whole.indexOf(QLatin1Char(' ')); i > 0; i = whole.indexOf(QLatin1Char(' '), i + 1)) {
        const QStringList lines{whole.left(i).trimmed(), whole.mid(i + 1).trimmed()};
        if (lines[0].isEmpty() || lines[1].isEmpty()) continue;
        if (keptTogether(lastWord(lines[0]), firstWord(lines[1]))) continue;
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
    // The words, a number with its unit as one.
    QStringList words;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!words.isEmpty() && keptTogether(lastWord(words.last()), word))
            words.last() += QLatin1Char(' ') + word;
        else
            words << word;
    }
    QStringList lines;
    for (const QString& word : words) {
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
