// Where the note editor cuts a long paragraph: chunks of at most MAX_CHUNK
// characters that together are the paragraph, ending after a blank, tab or
// line break in their last quarter when there is one, never inside a
// character of two UTF-16 units or between a letter and its mark.

#include "notes/NoteChunks.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using noteChunks::MAX_CHUNK;

// The chunks of `text` as strings, checked to cover it in order.
QStringList chunks(const QString& text) {
    QStringList out;
    qsizetype start = 0;
    for (const qsizetype end : noteChunks::ends(text)) {
        EXPECT_TRUE(text.isEmpty() || end > start) << "an empty chunk";
        out << text.mid(start, end - start);
        start = end;
    }
    EXPECT_EQ(start, text.size()) << "the chunks end with the text";
    return out;
}

TEST(NoteChunks, LongParagraphsAreCutWhereTheyReadBest) {
    const QString a(MAX_CHUNK, QLatin1Char('a'));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x90\xA0");  // a fish: two UTF-16 units
    const QString eAcute = QStringLiteral("e\u0301");             // e and its combining accent
    struct Case {
        const char* name;
        QString text;
        std::vector<qsizetype> sizes;  // of the chunks
    };
    const Case cases[] = {
        {"empty", QString(), {0}},
        {"exactly one chunk", a, {MAX_CHUNK}},
        {"no blank at all", a + a + QStringLiteral("abc"), {MAX_CHUNK, MAX_CHUNK, 3}},
        {"a blank in the last quarter", a.left(MAX_CHUNK - 100) + QLatin1Char(' ') + a, {MAX_CHUNK - 99, MAX_CHUNK}},
        {"a blank earlier than the last quarter counts as none",
         a.left(MAX_CHUNK / 2) + QLatin1Char(' ') + a,
         {MAX_CHUNK, MAX_CHUNK / 2 + 1}},
        {"a line break of the paragraph",
         a.left(MAX_CHUNK - 10) + QChar(QChar::LineSeparator) + a,
         {MAX_CHUNK - 9, MAX_CHUNK}},
        {"a tab", a.left(MAX_CHUNK - 10) + QLatin1Char('\t') + a, {MAX_CHUNK - 9, MAX_CHUNK}},
        {"a character of two units at the cut",
         a.left(MAX_CHUNK - 1) + emoji + QStringLiteral("bbb"),
         {MAX_CHUNK - 1, 5}},
        {"an accent at the cut", a.left(MAX_CHUNK - 1) + eAcute + QStringLiteral("bbb"), {MAX_CHUNK - 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList p = chunks(c.text);
        ASSERT_EQ(static_cast<size_t>(p.size()), c.sizes.size());
        for (size_t i = 0; i < c.sizes.size(); ++i) EXPECT_EQ(p[static_cast<qsizetype>(i)].size(), c.sizes[i]) << i;
        EXPECT_EQ(p.join(QString()), c.text);
    }
}

TEST(NoteChunks, TwoMegabytesOfAnyShapeComeInBoundedChunks) {
    // The bound the editor's layout relies on, over texts of every shape:
    // without blanks, words, marks throughout and characters of two units.
    QString words, marks, wide, letters;
    for (int i = 0; i < 300000; ++i) {
        words += QStringLiteral("reef ");
        marks += QStringLiteral("e\u0301\u0323");
        wide += QString::fromUtf8("\xF0\x9F\x90\xA0");
        letters += QLatin1Char('A' + i % 26);
    }
    for (const QString& text : {words, marks, wide, letters}) {
        const QStringList p = chunks(text);
        for (const QString& chunk : p) {
            EXPECT_LE(chunk.size(), MAX_CHUNK);
            EXPECT_FALSE(chunk.front().isLowSurrogate() || chunk.front().isMark()) << "a character cut in two";
        }
        EXPECT_EQ(p.join(QString()), text);
    }
}

}  // namespace
