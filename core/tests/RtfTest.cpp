// The note's RTF: what the reader makes of the editor's documents, hand-made
// ones and damaged ones, and the writer's documents read back.
#include "richtext/Rtf.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Joins the runs of the whole document with a bar. A paragraph boundary looks like a run boundary
// here, so callers check the number of paragraphs separately.
QString runTexts(const RichTextDocument& d) {
    QStringList parts;
    for (const auto& p : d.paragraphs)
        for (const auto& r : p.runs) parts << r.text;
    return parts.join(QLatin1Char('|'));
}

TEST(RtfRead, TextTable) {
    struct Case {
        const char* name;
        QByteArray stored;
        const char16_t* plain;
    };
    const Case cases[] = {
        {"not RTF", "Hello\r\nWorld", u"Hello\nWorld"},
        {"plain UTF-8", "caf\xc3\xa8", u"caf\u00e8"},
        {"plain Western bytes", "caf\xe8", u"caf\u00e8"},
        {"paragraphs and breaks", "{\\rtf1 one\\par two\\line three\\tab four\\par}", u"one\ntwo\u2028three\tfour"},
        {"escaped symbols", "{\\rtf1 a\\{b\\}c\\\\d}", u"a{b}c\\d"},
        {"8-bit under 1252", "{\\rtf1\\ansi\\ansicpg1252 caff\\'e8 \\'80}", u"caff\u00e8 \u20ac"},
        {"8-bit under 1251", "{\\rtf1\\ansi\\ansicpg1251 \\'e8}", u"\u0438"},
        {"font charset decides", "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}\\f1\\'e8\\f0\\'e8}",
         u"\u0438\u00e8"},
        {"unicode with fallback", "{\\rtf1\\uc1 \\u8364?\\u-4064?x}", u"\u20ac\uf020x"},
        {"unicode, two fallback characters", "{\\rtf1\\uc2 \\u8364\\'80\\'80x}", u"\u20acx"},
        {"unicode, no fallback", "{\\rtf1\\uc0 \\u8364 x}", u"\u20acx"},
        {"ignorable groups skipped", "{\\rtf1{\\*\\generator Riched20 10.0;}{\\*\\unknownthing zz}a}", u"a"},
        {"pictures, info and style sheets skipped",
         "{\\rtf1{\\info{\\title T}{\\author X}}{\\stylesheet{\\s0 Normal;}}{\\pict\\wmetafile8 0102ff}b{\\object x}}",
         u"b"},
        {"field result kept", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", u"link"},
        {"unbalanced closing braces", "{\\rtf1 a}}}} b", u"a b"},
        {"truncated document", "{\\rtf1 abc\\par de", u"abc\nde"},
        {"truncated hex", "{\\rtf1 x\\'e", u"x"},
        {"truncated control word", "{\\rtf1 x\\", u"x"},
        {"huge parameter", "{\\rtf1\\fs99999999999999 x\\u99999999999?}", u"x\uffff"},
    };
    for (const Case& c : cases) {
        const RichTextDocument d = rtf::read(c.stored);
        EXPECT_EQ(d.plainText(), QString::fromUtf16(c.plain)) << c.name;
    }
}

TEST(RtfRead, CharacterFormatsFontsAndColours) {
    // One space after a control word belongs to that word and is dropped; a second one is text.
    // That is why the single-space runs appear after \b0 and \i0, and why the last run of the
    // first paragraph begins with a space.
    const QByteArray stored =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}{\\f1\\fswiss Arial;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}"
        "\\pard\\qc\\f0\\fs16 plain \\b bold\\b0  \\i\\ul it\\ulnone\\i0  \\strike s\\strike0 "
        "\\f1\\fs28\\cf2 blue\\cf0\\plain  end\\par"
        "\\pard\\qr right\\par}";
    const RichTextDocument d = rtf::read(stored);
    ASSERT_EQ(d.paragraphs.size(), 2u);
    EXPECT_EQ(d.paragraphs[0].alignment, RichTextAlignment::Center);
    EXPECT_EQ(d.paragraphs[1].alignment, RichTextAlignment::Right);
    const auto& runs = d.paragraphs[0].runs;
    EXPECT_EQ(runTexts(d), QStringLiteral("plain |bold| |it| |s|blue| end|right"));
    EXPECT_EQ(runs[0].format.font, QStringLiteral("Tahoma"));
    // \fs counts half points: 16 is 8 points, and 28 further on is 14.
    EXPECT_EQ(runs[0].format.points, 8.0);
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_TRUE(runs[3].format.italic);
    EXPECT_TRUE(runs[3].format.underline);
    EXPECT_TRUE(runs[5].format.strike);
    EXPECT_EQ(runs[6].format.font, QStringLiteral("Arial"));
    EXPECT_EQ(runs[6].format.points, 14.0);
    // The empty first entry of the colour table is number 0, the automatic colour, so \cf2 picks
    // the entry with red 0, green 128 and blue 255.
    EXPECT_EQ(runs[6].format.color, 0x0080FFu);
    // \plain returns to the default face, no size, automatic colour.
    EXPECT_EQ(runs[7].format, (RichTextFormat{QStringLiteral("Tahoma"), 0, std::nullopt}));
}

TEST(RtfRead, GroupsRestoreTheFormatAndDeepNestingIsHarmless) {
    // An inner group starts from the format around it, so c is bold as well as italic. Both
    // closing braces together bring back the plain format for d.
    const RichTextDocument d = rtf::read("{\\rtf1 a{\\b b{\\i c}}d}");
    ASSERT_EQ(d.paragraphs.size(), 1u);
    const auto& runs = d.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].format.bold);
    EXPECT_TRUE(runs[2].format.bold && runs[2].format.italic);
    EXPECT_FALSE(runs[3].format.bold);

    QByteArray deep = "{\\rtf1 x";
    // At this depth, a reader that called itself once per brace could run out of stack. The
    // letters on both sides of the nesting show that reading goes on correctly after it.
    deep += QByteArray(200000, '{') + "y" + QByteArray(200000, '}') + "z}";
    EXPECT_EQ(rtf::read(deep).plainText(), QStringLiteral("xyz"));
}

TEST(RtfWrite, ReadBackGivesTheSameDocument) {
    RichTextDocument d;
    RichTextParagraph p1;
    p1.alignment = RichTextAlignment::Center;
    p1.runs.push_back({QStringLiteral("Plongée à "), {QStringLiteral("Tahoma"), 8, std::nullopt}});
    // Braces and backslashes have to be escaped by the writer or they would be read back as groups
    // and control words. The euro sign, the omega, the tab and the line separator in these runs
    // need escapes or control words as well.
    p1.runs.push_back({QStringLiteral("{Elba} \\ 20 €"), {QStringLiteral("Arial"), 12, 0xFF0000u, true, false, true}});
    p1.runs.push_back(
        {QStringLiteral("\tΩ\u2028ok"), {QStringLiteral("Verdana"), 9.5, 0x00FF00u, false, true, false, true}});
    // A paragraph without runs has to survive with its own alignment, though there is no text to
    // carry it.
    RichTextParagraph empty;
    empty.alignment = RichTextAlignment::Right;
    RichTextParagraph p3;
    p3.runs.push_back({QStringLiteral("last"), {QStringLiteral("Tahoma"), 8, std::nullopt}});
    d.paragraphs = {p1, empty, p3};

    const QByteArray stored = rtf::write(d);
    EXPECT_TRUE(rtf::isRtf(stored));
    EXPECT_EQ(rtf::read(stored), d) << stored.constData();
    // Only 7-bit text is stored: the code page or \u carries the rest.
    for (char c : stored) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
}

TEST(RtfWrite, EmptyRunFormatTakesTheEditorDefaults) {
    RichTextDocument d;
    RichTextParagraph p;
    // The format names no font and no size, so the face and size passed to the writer must turn up
    // in the document read back.
    p.append(QStringLiteral("x"), RichTextFormat{});
    d.paragraphs.push_back(p);
    const RichTextDocument back = rtf::read(rtf::write(d, QStringLiteral("Verdana"), 10));
    ASSERT_EQ(back.paragraphs.size(), 1u);
    EXPECT_EQ(back.paragraphs[0].runs[0].format.font, QStringLiteral("Verdana"));
    EXPECT_EQ(back.paragraphs[0].runs[0].format.points, 10.0);
}

// Damaged notes: fixtures cut, flipped and spliced at random never break the
// reader, and what it gives can always be written and read again.
TEST(RtfFuzz, MutatedDocumentsNeverBreakTheReader) {
    const QByteArray fixtures[] = {
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "\\pard\\qc\\f0\\fs16\\cf1\\b x\\'e8\\u8364?\\par}",
        "{\\rtf1{\\*\\generator g;}{\\pict 0102}{\\field{\\*\\fldinst a}{\\fldrslt "
        "b}}\\uc2\\u-4064\\'80\\'80\\line\\tab}",
    };
    // A fixed seed gives the same mutations on each run, so a failure can be repeated.
    QRandomGenerator rng(20261217);
    // Mostly characters that mean something in RTF, plus two bytes above 0x7F. Where it is used,
    // sizeof less 1 leaves out the closing zero byte.
    const char alphabet[] = "{}\\'*;0123456789abcfuqrlp -\xe8\x80";
    for (int round = 0; round < 3000; ++round) {
        QByteArray text = fixtures[round % 2];
        const int edits = 1 + static_cast<int>(rng.bounded(8));
        // Removals can empty the text, and there is no position to pick in an empty one, so the
        // edits stop there.
        for (int e = 0; e < edits && !text.isEmpty(); ++e) {
            const int at = static_cast<int>(rng.bounded(text.size()));
            switch (rng.bounded(3)) {
            case 0: text[at] = alphabet[rng.bounded(static_cast<int>(sizeof alphabet - 1))]; break;
            // Up to six bytes go; a removal that reaches past the end just cuts the tail.
            case 1: text.remove(at, 1 + static_cast<int>(rng.bounded(6))); break;
            default: text.insert(at, alphabet[rng.bounded(static_cast<int>(sizeof alphabet - 1))]); break;
            }
        }
        const RichTextDocument d = rtf::read(text);
        const RichTextDocument again = rtf::read(rtf::write(d));
        EXPECT_EQ(again.plainText().size() >= 0, true);
        // The mutated bytes themselves need not come back. What must hold is that writing what was
        // read and reading it again keeps the number of paragraphs.
        ASSERT_EQ(again.paragraphs.size(), d.paragraphs.size()) << text.constData();
    }
}

}  // namespace
