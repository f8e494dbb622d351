/*
 * Reads stored note bytes into a RichTextDocument: text without the RTF opening goes to readPlain,
 * the rest through one pass of Reader. A stack of GroupState holds the format and destination of
 * the open groups, so closing a group brings back the outer ones. Eight-bit text gathers in
 * m_bytes, and flushBytes decodes it before anything that could change its font or destination, or
 * put other text ahead of it. Decoded text takes the current format and joins m_paragraph, which
 * paragraphEnd moves into the document.
 */
#include "richtext/Rtf.h"

#include <QHash>
#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <QStringDecoder>
#include <array>
#include <memory>

namespace rtf {
namespace {

// Deeper groups than this are read as if they were one level: no document the
// editor writes comes near it, and it bounds the stack a hostile text can grow.
constexpr int MAX_DEPTH = 256;

// What the bytes of a group feed: the note, a font's name, a colour entry, or nothing.
enum class Destination { Text, FontTable, ColorTable, Skip };

// Copied whole when a group opens: the inner group inherits every value, and its own changes
// vanish when it is popped.
struct GroupState {
    Destination destination = Destination::Text;
    int font = -1;  // index into the font table; -1: the default font
    // Sizes count half points: 17 becomes 8.5 points in format(), and 0 leaves the editor's
    // default.
    int halfPoints = 0;
    int color = 0;  // index into the colour table; 0: automatic
    bool bold = false, italic = false, underline = false, strike = false;
    RichTextAlignment alignment = RichTextAlignment::Left;
    int unicodeSkip = 1;  // characters of fallback after a \u
};

struct Font {
    QString name;
    int charset = 0;
};

// The Windows code page of a font's character set.
int codePageOfCharset(int charset) {
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;  // the document's code page
    }
}

// The comparison is exact, case included, and applies only to the word that opens a group.
bool isSkippedDestination(const QByteArray& word) {
    static const char* const words[] = {
        "pict",
        "object",
        "info",
        "stylesheet",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "fldinst",
        "listtable",
        "listoverridetable",
        "rsidtbl",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "xmlnstbl",
        "generator",
        "filetbl",
        "revtbl",
        "bkmkstart",
        "bkmkend",
        "nonshppict",
        "shppict",
        "shp",
        "annotation",
        "atnid",
        "atnauthor",
        "comment",
        "pgdsctbl",
        "mmathPr",
        "userprops",
        "template",
        "docvar",
        "xe",
        "tc",
        "private",
        "objdata",
        "blipuid",
    };
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

class Reader {
public:
    explicit Reader(const QByteArray& in) : m_in(in.left(MAX_STORED_BYTES)) {}

    RichTextDocument run() {
        const char* p = m_in.constData();
        const qsizetype n = m_in.size();
        qsizetype i = 0;
        while (i < n) {
            const char c = p[i];
            if (c == '{') {
                // The pending bytes belong to the outer group and are decoded under its font
                // before a new state is pushed.
                flushBytes();
                m_skipFallback = 0;
                // At the limit a '{' only raises m_flatDepth, and endGroup lowers that count
                // before it pops anything, so the braces stay paired.
                if (m_stack.size() < MAX_DEPTH)
                    m_stack.push_back(state());
                else
                    ++m_flatDepth;
                m_groupStart = true;
                m_ignorable = false;
                ++i;
            } else if (c == '}') {
                flushBytes();
                m_skipFallback = 0;
                endGroup();
                ++i;
            } else if (c == '\\') {
                i = control(p, n, i + 1);
            } else if (c == '\r' || c == '\n') {
                // Raw line ends are layout, not text. They leave m_groupStart alone, so a group's
                // opening word may stand on the next line.
                ++i;
            } else {
                // Once text has come, a later word can no longer choose the group's destination.
                m_groupStart = false;
                textByte(static_cast<uint8_t>(c));
                ++i;
            }
        }
        flushBytes();
        // Keeps a last paragraph that has no closing \par; a document that ends with \par gains no
        // empty one.
        if (!m_paragraph.runs.empty()) m_doc.paragraphs.push_back(std::move(m_paragraph));
        return std::move(m_doc);
    }

private:
    GroupState& state() { return m_stack.back(); }

    void endGroup() {
        // Flat groups are closed first, and the bottom state is never popped, so state() stays
        // valid when a '}' has no partner.
        if (m_flatDepth > 0) {
            --m_flatDepth;
        } else if (m_stack.size() > 1) {
            const Destination ended = state().destination;
            m_stack.pop_back();
            // Stores a last font whose semicolon is absent. Groups inside the table close into
            // FontTable again and do not trigger this.
            if (ended == Destination::FontTable && state().destination != Destination::FontTable) finishFont();
        }
        m_groupStart = false;
        m_ignorable = false;
    }

    // Reads a control word or symbol starting at `i` (just after the backslash);
    // returns where reading goes on.
    qsizetype control(const char* p, qsizetype n, qsizetype i) {
        if (i >= n) return i;
        const char c = p[i];
        // There is no flush here: two escapes can form one double-byte character and must be
        // decoded together.
        if (c == '\'') {
            // A byte in the code page: two hex digits.
            m_groupStart = false;
            // `i` is at the quote, so the digits of \'e9 are at i + 1 and i + 2 and reading
            // resumes at i + 3, also when they are not hexadecimal.
            if (i + 2 < n) {
                bool ok = false;
                const int v = QByteArray(p + i + 1, 2).toInt(&ok, 16);
                if (ok) textByte(static_cast<uint8_t>(v), true);
            }
            return std::min(n, i + 3);
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            // Decoded first so that earlier text stays ahead of the symbol.
            flushBytes();
            m_skipFallback = 0;
            m_groupStart = false;
            switch (c) {
            case '\\':
            case '{':
            case '}': text(QString(QLatin1Char(c))); break;
            case '~': text(QString(QChar(0x00A0))); break;
            case '_': text(QString(QChar(0x2011))); break;
            case '*':
                // Marks the group and reopens its start, so that the word after \* is still taken
                // as the opening word and can be skipped by controlWord.
                m_ignorable = true;
                m_groupStart = true;
                break;
            case '\r':
            // A backslash before a line end acts as \par. With "\r\n" the '\r' ends the paragraph
            // here and run() passes over the '\n', so only one paragraph ends.
            case '\n': paragraphEnd(); break;
            default: break;  // \- optional hyphen, \| and others show nothing
            }
            return i + 1;
        }
        // In "\fs17 Text" the word is "fs", the parameter 17, the blank is swallowed and reading
        // goes on at 'T'.
        qsizetype j = i;
        while (j < n && std::isalpha(static_cast<unsigned char>(p[j])) && j - i < 32) ++j;
        const QByteArray word(p + i, j - i);
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (j < n && p[j] == '-') {
            negative = true;
            ++j;
        }
        const qsizetype digitsStart = j;
        while (j < n && std::isdigit(static_cast<unsigned char>(p[j]))) {
            // Digits past the tenth cannot change a clamped 32-bit value.
            if (j - digitsStart < 10) param = param * 10 + (p[j] - '0');
            ++j;
        }
        hasParam = j > digitsStart;
        if (!hasParam && negative) --j;  // a lone '-' is text
        if (negative) param = -param;
        if (j < n && p[j] == ' ') ++j;  // the delimiter belongs to the control word
        // Ten digits make at most 9999999999, which long long holds and the clamp brings down to
        // INT32_MAX.
        controlWord(word, hasParam, static_cast<int>(std::clamp<long long>(param, INT32_MIN, INT32_MAX)));
        return j;
    }

    void controlWord(const QByteArray& word, bool hasParam, int param) {
        if (word == "u") {
            // A Unicode character, then its fallback characters to pass over.
            flushBytes();
            m_groupStart = false;
            // The parameter is a signed 16-bit number: -4064 is U+F020.
            const QChar unit(static_cast<char16_t>(param < 0 ? param + 65536 : param));
            // Only note text and font names take the character. The name is extended directly
            // because text() drops whatever is outside the Text destination.
            if (state().destination == Destination::Text)
                text(QString(unit));
            else if (state().destination == Destination::FontTable)
                m_fontName += unit;
            m_skipFallback = state().unicodeSkip;
            return;
        }
        // Words such as \f and \ansicpg change how bytes are decoded, so those already read are
        // decoded under the old settings.
        flushBytes();
        m_skipFallback = 0;
        const bool atGroupStart = m_groupStart;
        m_groupStart = false;
        GroupState& s = state();
        // Nested groups inherit Skip with the copied state, so everything down to the closing
        // brace is passed over.
        if (s.destination == Destination::Skip) return;

        if (atGroupStart) {
            if (word == "fonttbl") {
                s.destination = Destination::FontTable;
                return;
            }
            if (word == "colortbl") {
                s.destination = Destination::ColorTable;
                m_colorOpen = false;
                return;
            }
            // Tested after the font and colour tables, so those are read even when marked
            // ignorable. \fldrslt is let through because it holds the visible result of a field.
            if (isSkippedDestination(word) || (m_ignorable && word != "fldrslt")) {
                s.destination = Destination::Skip;
                return;
            }
        }
        m_ignorable = false;

        // \b and \b1 switch bold on, \b0 switches it off.
        const bool on = !hasParam || param != 0;
        switch (s.destination) {
        case Destination::FontTable:
            if (word == "f") {
                // Stores the entry before this one in case no semicolon ended it; after a
                // semicolon there is nothing left to store.
                finishFont();
                m_fontIndex = param;
            } else if (word == "fcharset") {
                m_fontCharset = param;
            }
            return;
        case Destination::ColorTable:
            // Any component marks the entry as explicit, so \red0\green0\blue0; is black and not
            // the automatic colour.
            if (word == "red")
                m_red = param, m_colorOpen = true;
            else if (word == "green")
                m_green = param, m_colorOpen = true;
            else if (word == "blue")
                m_blue = param, m_colorOpen = true;
            return;
        case Destination::Skip: return;
        case Destination::Text: break;
        }

        // \pard resets only the alignment and \plain only the character format. Changes go to the
        // current group's state, and words not listed have no effect.
        if (word == "par")
            paragraphEnd();
        else if (word == "line")
            text(QString(QChar(0x2028)));
        else if (word == "tab")
            text(QStringLiteral("\t"));
        else if (word == "pard")
            s.alignment = RichTextAlignment::Left;
        else if (word == "ql")
            s.alignment = RichTextAlignment::Left;
        else if (word == "qr")
            s.alignment = RichTextAlignment::Right;
        else if (word == "qc")
            s.alignment = RichTextAlignment::Center;
        else if (word == "qj")
            s.alignment = RichTextAlignment::Justify;
        else if (word == "plain") {
            // Stays -1 while no \deff has been read, which the font lookups again take as the
            // default font.
            s.font = m_defaultFont;
            s.halfPoints = 0;
            s.color = 0;
            s.bold = s.italic = s.underline = s.strike = false;
        } else if (word == "b")
            s.bold = on;
        else if (word == "i")
            s.italic = on;
        else if (word == "ulnone")
            s.underline = false;
        else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
                 word == "ulth" || word == "ulwave")
            s.underline = on;
        else if (word == "strike")
            s.strike = on;
        else if (word == "f")
            s.font = param;
        else if (word == "fs")
            s.halfPoints = hasParam && param > 0 ? param : 0;
        else if (word == "cf")
            s.color = param;
        else if (word == "uc")
            s.unicodeSkip = std::clamp(param, 0, 16);
        else if (word == "ansicpg")
            setCodePage(param);
        else if (word == "deff")
            m_defaultFont = param;
        else if (word == "emdash")
            text(QString(QChar(0x2014)));
        else if (word == "endash")
            text(QString(QChar(0x2013)));
        else if (word == "bullet")
            text(QString(QChar(0x2022)));
        else if (word == "lquote")
            text(QString(QChar(0x2018)));
        else if (word == "rquote")
            text(QString(QChar(0x2019)));
        else if (word == "ldblquote")
            text(QString(QChar(0x201C)));
        else if (word == "rdblquote")
            text(QString(QChar(0x201D)));
        else if (word == "sect" || word == "page")
            paragraphEnd();
    }

    void textByte(uint8_t byte, bool escaped = false) {
        // Counted before the destination is looked at; an escaped byte counts as one character
        // like a plain one.
        if (m_skipFallback > 0) {
            --m_skipFallback;
            return;
        }
        const Destination d = state().destination;
        if (d == Destination::Skip) return;
        if (d == Destination::ColorTable) {
            if (byte == ';') {
                // \red255\green0\blue128; gives 0xFF0080. A bare ';', usual as entry 0, adds an
                // entry without a colour, so that later indexes still match. The masks keep a
                // large component out of its neighbours' bits.
                m_colors.push_back(m_colorOpen ? std::optional<uint32_t>(((m_red & 0xFF) << 16) |
                                                                         ((m_green & 0xFF) << 8) | (m_blue & 0xFF))
                                               : std::nullopt);
                m_red = m_green = m_blue = 0;
                m_colorOpen = false;
            }
            return;
        }
        // An escaped byte of the same value does not end the entry: it may be half of a
        // double-byte character in the name.
        if (d == Destination::FontTable && byte == ';' && !escaped) {
            flushBytes();
            finishFont();
            return;
        }
        m_bytes.push_back(static_cast<char>(byte));
    }

    // Decodes the pending bytes in the code page of the current font.
    void flushBytes() {
        if (m_bytes.isEmpty()) return;
        const QByteArray bytes = std::exchange(m_bytes, QByteArray());
        int page = m_codePage;
        const int current = state().font < 0 ? m_defaultFont : state().font;
        // A font's own character set goes before the document's code page: charset 204 decodes as
        // 1251, while charset 0 has no page here and leaves m_codePage in force.
        if (const Font* f = font(current); f && codePageOfCharset(f->charset) != 0)
            page = codePageOfCharset(f->charset);
        const QString decoded = decoder(page)(bytes);
        if (state().destination == Destination::FontTable)
            m_fontName += decoded;
        else
            text(decoded);
    }

    QStringDecoder& decoder(int page) {
        auto it = m_decoders.find(page);
        if (it != m_decoders.end()) return *it->second;
        // Page 1251 is asked for as "windows-1251", page 932 as "cp932".
        const QByteArray name =
            page >= 1250 && page <= 1258 ? "windows-" + QByteArray::number(page) : "cp" + QByteArray::number(page);
        auto d = std::make_unique<QStringDecoder>(name.constData());
        // A page the converter does not know falls back to Western text, so bytes still give
        // characters. The substitute is cached under the page asked for, and the search is not
        // repeated.
        if (!d->isValid()) d = std::make_unique<QStringDecoder>("windows-1252");
        if (!d->isValid()) d = std::make_unique<QStringDecoder>(QStringDecoder::Latin1);
        return *m_decoders.emplace(page, std::move(d)).first->second;
    }

    void setCodePage(int page) {
        // Zero or a negative number leaves the page as it was.
        if (page > 0) m_codePage = page;
    }

    void finishFont() {
        // An index of -1 means no entry is open. It is set back to -1 below, so a second call, as
        // when the table closes after the last semicolon, adds nothing.
        if (m_fontIndex >= 0) {
            QString name = m_fontName.trimmed();
            if (name.endsWith(QLatin1Char(';'))) name.chop(1);
            m_fonts.insert(m_fontIndex, Font{name, m_fontCharset});
        }
        m_fontIndex = -1;
        m_fontCharset = 0;
        m_fontName.clear();
    }

    // The pointer leads into m_fonts and holds only until the next insert, so use it at once and
    // do not keep it.
    const Font* font(int index) const {
        auto it = m_fonts.constFind(index);
        return it == m_fonts.constEnd() ? nullptr : &*it;
    }

    RichTextFormat format() const {
        const GroupState& s = m_stack.back();
        RichTextFormat f;
        // A font missing from the table leaves the name empty, which stands for the editor's
        // default face.
        if (const Font* ft = font(s.font < 0 ? m_defaultFont : s.font)) f.font = ft->name;
        f.points = s.halfPoints / 2.0;
        // With three table entries, \cf2 finds the last one, while \cf0 and \cf3 leave the colour
        // automatic.
        if (s.color > 0 && s.color < static_cast<int>(m_colors.size()))
            f.color = m_colors[static_cast<size_t>(s.color)];
        f.bold = s.bold;
        f.italic = s.italic;
        f.underline = s.underline;
        f.strike = s.strike;
        return f;
    }

    void text(const QString& t) {
        if (state().destination != Destination::Text) return;
        // The alignment is taken when the first run arrives; append() then joins text of equal
        // format to that run.
        if (m_paragraph.runs.empty()) m_paragraph.alignment = state().alignment;
        m_paragraph.append(t, format());
    }

    void paragraphEnd() {
        if (state().destination != Destination::Text) return;
        // An empty paragraph has had no text to set its alignment, so it takes the current one. It
        // is still added, which keeps blank lines.
        if (m_paragraph.runs.empty()) m_paragraph.alignment = state().alignment;
        m_doc.paragraphs.push_back(std::exchange(m_paragraph, RichTextParagraph()));
    }

    QByteArray m_in;
    // Begins with one state, so text or words before the first '{' have formatting to work with.
    std::vector<GroupState> m_stack{GroupState{}};
    int m_flatDepth = 0;
    bool m_groupStart = false;
    bool m_ignorable = false;
    int m_skipFallback = 0;
    // Bytes not yet decoded, all read under the same font and destination.
    QByteArray m_bytes;
    int m_codePage = 1252;
    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;
    QHash<int, Font> m_fonts;
    int m_defaultFont = -1;
    int m_fontIndex = -1;
    int m_fontCharset = 0;
    QString m_fontName;
    // Indexed by \cf; an entry without a value is the automatic colour.
    std::vector<std::optional<uint32_t>> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorOpen = false;
    RichTextParagraph m_paragraph;
    RichTextDocument m_doc;
};

// A stored note that is not RTF: UTF-8 when it is valid UTF-8, else the
// Western code page; one paragraph a line.
RichTextDocument readPlain(const QByteArray& stored) {
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(stored.left(MAX_STORED_BYTES));
    if (utf8.hasError()) text = QStringDecoder("windows-1252")(stored.left(MAX_STORED_BYTES));
    // Pairs are replaced before single '\r' characters; the other way round each "\r\n" would
    // become two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    RichTextDocument doc;
    // split() would turn an empty text into one empty line, so this returns a document without
    // paragraphs instead.
    if (text.isEmpty()) return doc;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        RichTextParagraph p;
        // An empty line adds no run, but its paragraph is still kept.
        p.append(line, RichTextFormat{});
        doc.paragraphs.push_back(std::move(p));
    }
    return doc;
}

}  // namespace

bool isRtf(const QByteArray& stored) {
    qsizetype i = 0;
    while (i < stored.size() && (stored[i] == ' ' || stored[i] == '\r' || stored[i] == '\n' || stored[i] == '\t')) ++i;
    // mid() gives fewer bytes near the end, so a short or blank input compares unequal.
    return stored.mid(i, 5) == "{\\rtf";
}

RichTextDocument read(const QByteArray& stored) {
    if (!isRtf(stored)) return readPlain(stored);
    return Reader(stored).run();
}

}  // namespace rtf
