/*
 * Turns a rich text document into RTF bytes that hold only ASCII characters. It passes over the
 * runs twice: first to number the fonts and colours, then, once those tables stand in the header,
 * to write paragraphs whose runs refer to them by number. Font names and run text go through the
 * same escaping, which prefers a code page byte and falls back to a Unicode escape.
 */
#include "richtext/Rtf.h"

#include <QHash>
#include <cmath>

namespace rtf {
namespace {

// The Western code page's bytes 0x80..0x9F; the rest of 0xA0..0xFF is Latin-1.
constexpr char16_t CP1252_HIGH[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte of `c` in the Western code page, or -1 when it has none.
int cp1252Byte(char16_t c) {
    if (c >= 0xA0 && c <= 0xFF) return c;
    // Zero marks an unassigned byte; without the test for it, a NUL character would match index 1
    // and come back as 0x81.
    for (int i = 0; i < 32; ++i)
        if (CP1252_HIGH[i] != 0 && CP1252_HIGH[i] == c) return 0x80 + i;
    return -1;
}

void appendHex(QByteArray& out, int byte) {
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[(byte >> 4) & 0xF];
    out += digits[byte & 0xF];
}

void appendText(QByteArray& out, const QString& text) {
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            // The blank ends the control word and is swallowed by the reader; without it, a
            // following "x" would make the word "tabx".
            out += "\\tab ";
        } else if (c == 0x2028 || c == '\n') {
            out += "\\line ";
        } else if (c == '\r') {
            // A carriage return alone has no place inside a paragraph.
        } else if (c >= 0x20 && c < 0x80) {
            out += static_cast<char>(c);
        } else if (const int b = cp1252Byte(c); b >= 0) {
            appendHex(out, b);
        } else if (c < 0x20) {
            // Control characters are not part of a note.
        } else {
            // \u takes a signed 16-bit number, followed by one fallback character.
            out += "\\u";
            // Works on UTF-16 units: U+FFFD (65533) becomes -3, and a character beyond 16 bits
            // becomes two escapes, one per surrogate.
            out += QByteArray::number(c > 32767 ? static_cast<int>(c) - 65536 : static_cast<int>(c));
            out += '?';
        }
    }
}

QByteArray alignmentWord(RichTextAlignment a) {
    switch (a) {
    case RichTextAlignment::Right: return "\\qr";
    case RichTextAlignment::Center: return "\\qc";
    case RichTextAlignment::Justify: return "\\qj";
    case RichTextAlignment::Left: break;
    }
    return "\\ql";
}

}  // namespace

QByteArray write(const RichTextDocument& doc, const QString& defaultFont, double defaultPoints) {
    // The tables first: every face and colour the runs use, in order of use.
    QStringList fonts{defaultFont};
    // Kept in step with the list: a face's value is its position there, and the default face at 0
    // is what \deff0 names.
    QHash<QString, int> fontIndex{{defaultFont, 0}};
    std::vector<uint32_t> colors;
    QHash<uint32_t, int> colorIndex;
    for (const RichTextParagraph& p : doc.paragraphs) {
        for (const RichTextRun& r : p.runs) {
            const QString face = r.format.font.isEmpty() ? defaultFont : r.format.font;
            if (!fontIndex.contains(face)) {
                fontIndex.insert(face, static_cast<int>(fonts.size()));
                fonts << face;
            }
            if (r.format.color && !colorIndex.contains(*r.format.color)) {
                colors.push_back(*r.format.color);
                colorIndex.insert(*r.format.color, static_cast<int>(colors.size()));  // 0 is automatic
            }
        }
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        appendText(out, fonts[i]);
        out += ";}";
    }
    out += "}\r\n";
    if (!colors.empty()) {
        // The lone semicolon is the empty entry 0, the automatic colour, so the first listed
        // colour is number 1.
        out += "{\\colortbl ;";
        for (uint32_t c : colors)
            out += "\\red" + QByteArray::number((c >> 16) & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF) +
                   "\\blue" + QByteArray::number(c & 0xFF) + ";";
        out += "}\r\n";
    }
    out += "\\viewkind4\\uc1";
    for (const RichTextParagraph& p : doc.paragraphs) {
        out += "\\pard" + alignmentWord(p.alignment);
        for (const RichTextRun& r : p.runs) {
            const RichTextFormat& f = r.format;
            // Must pick the face as the first pass did; a face missing from the hash would
            // silently give font 0.
            const QString face = f.font.isEmpty() ? defaultFont : f.font;
            const double points = f.points > 0 ? f.points : defaultPoints;
            // \plain clears the previous run's character formatting, so no style needs switching
            // off. Sizes are in half points: 10.5 becomes \fs21.
            out += "\\plain\\f" + QByteArray::number(fontIndex.value(face)) + "\\fs" +
                   QByteArray::number(static_cast<int>(std::lround(points * 2)));
            if (f.color) out += "\\cf" + QByteArray::number(colorIndex.value(*f.color));
            if (f.bold) out += "\\b";
            if (f.italic) out += "\\i";
            if (f.underline) out += "\\ul";
            if (f.strike) out += "\\strike";
            // Ends the last control word, so that text starting with a digit is not read as its
            // number; a blank that opens the text itself survives.
            out += ' ';
            appendText(out, r.text);
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

}  // namespace rtf
