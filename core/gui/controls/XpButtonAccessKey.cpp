#include "gui/controls/XpButtonAccessKey.h"

std::optional<QChar> xpButtonAccessKey(const QString& caption) {
    const QChar amp(u'&');
    if (caption.size() < 2) return std::nullopt;
    const qsizetype first = caption.indexOf(amp);
    if (first < 0 || first == caption.size() - 1) return std::nullopt;
    if (caption[first + 1] != amp) return caption[first + 1].toLower();
    // A doubled ampersand is a literal one: only the next mark after it counts,
    // and only when it is not itself doubled or last.
    const qsizetype next = caption.indexOf(amp, first + 2);
    if (next < 0 || next == caption.size() - 1) return std::nullopt;
    if (caption[next + 1] == amp) return std::nullopt;
    return caption[next + 1].toLower();
}
