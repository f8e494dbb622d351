#include "notes/NoteChunks.h"

namespace noteChunks {

namespace {
// A cut before `at` would split a character or part a mark from its letter.
bool splitsCharacter(const QString& text, qsizetype at) {
    const QChar c = text.at(at);
    return c.isLowSurrogate() || c.isMark();
}

// Where a chunk ends best: after a blank, a tab or a line break.
bool isBreak(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar::LineSeparator; }
}  // namespace

std::vector<qsizetype> ends(const QString& text) {
    std::vector<qsizetype> result;
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (n - start > MAX_CHUNK) {
        const qsizetype limit = start + MAX_CHUNK;
        qsizetype end = limit;
        // After the last blank or line break of the chunk's last quarter, if there is one.
        for (qsizetype i = limit; i > limit - MAX_CHUNK / 4; --i) {
            if (isBreak(text.at(i - 1))) {
                end = i;
                break;
            }
        }
        // Back to the start of a character (a mark stays with its letter).
        while (end > start + 1 && splitsCharacter(text, end)) --end;
        if (end <= start + 1) end = limit;  // a chunk of marks alone: cut where it must
        result.push_back(end);
        start = end;
    }
    result.push_back(n);
    return result;
}

}  // namespace noteChunks
