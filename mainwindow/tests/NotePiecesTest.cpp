// Where the note editor cuts a long paragraph: pieces of at most MAX_PIECE
// characters that together are the paragraph, ending after a blank, tab or
// line break in their last quarter when there is one, never inside a
// character of two UTF-16 units or between a letter and its mark.

#include "notes/NotePieces.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using notePieces::MAX_PIECE;

// The pieces of `text` as strings, checked to cover it in order.
QStringList pieces(const QString& text) {
    QStringList out;
    qsizetype start = 0;
    for (const qsizetype end : notePieces::ends(text)) {
        EXPECT_TRUE(text.isEmpty() || end > start) << "an empty piece";
        out << text.mid(start, end - start);
        start = end;
    }
    EXPECT_EQ(start, text.size()) << "the pieces end with the text";
    return out;
}

TEST(NotePieces, LongParagraphsAreCutWhereTheyReadBest) {
    const QString a(MAX_PIECE, QLatin1Char('a'));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x90\xA0");  // a fish: two UTF-16 units
    const QString eAcute = QStringLiteral("e\u0301");             // e and its combining accent
    struct Case {
        const char* name;
        QString text;
        std::vector<qsizetype> sizes;  // of the pieces
    };
    const Case cases[] = {
        {"empty", QString(), {0}},
        {"exactly one piece", a, {MAX_PIECE}},
        {"no blank at all", a + a + QStringLiteral("abc"), {MAX_PIECE, MAX_PIECE, 3}},
        {"a blank in the last quarter", a.left(MAX_PIECE - 100) + QLatin1Char(' ') + a, {MAX_PIECE - 99, MAX_PIECE}},
        {"a blank earlier than the last quarter counts as none",
         a.left(MAX_PIECE / 2) + QLatin1Char(' ') + a,
         {MAX_PIECE, MAX_PIECE / 2 + 1}},
        {"a line break of the paragraph",
         a.left(MAX_PIECE - 10) + QChar(QChar::LineSeparator) + a,
         {MAX_PIECE - 9, MAX_PIECE}},
        {"a tab", a.left(MAX_PIECE - 10) + QLatin1Char('\t') + a, {MAX_PIECE - 9, MAX_PIECE}},
        {"a character of two units at the cut",
         a.left(MAX_PIECE - 1) + emoji + QStringLiteral("bbb"),
         {MAX_PIECE - 1, 5}},
        {"an accent at the cut", a.left(MAX_PIECE - 1) + eAcute + QStringLiteral("bbb"), {MAX_PIECE - 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList p = pieces(c.text);
        ASSERT_EQ(static_cast<size_t>(p.size()), c.sizes.size());
        for (size_t i = 0; i < c.sizes.size(); ++i) EXPECT_EQ(p[static_cast<qsizetype>(i)].size(), c.sizes[i]) << i;
        EXPECT_EQ(p.join(QString()), c.text);
    }
}

TEST(NotePieces, TwoMegabytesOfAnyShapeComeInBoundedPieces) {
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
        const QStringList p = pieces(text);
        for (const QString& piece : p) {
            EXPECT_LE(piece.size(), MAX_PIECE);
            EXPECT_FALSE(piece.front().isLowSurrogate() || piece.front().isMark()) << "a character cut in two";
        }
        EXPECT_EQ(p.join(QString()), text);
    }
}

}  // namespace
