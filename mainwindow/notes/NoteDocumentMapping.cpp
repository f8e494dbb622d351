/*
 * Converts a note between RichTextDocument and the editor's QTextDocument, splitting paragraphs
 * longer than MAX_CHUNK into several blocks. The blocks after a paragraph's first carry a
 * ContinuedParagraph mark, and read and selectedText test it to join them again without a line
 * break. Both ways in, fill and insertPlainText, take their cuts from noteChunks::ends and set the
 * mark through startChunk. A font or size equal to the default is dropped on reading, so fill and
 * read need the same default font.
 */
#include "notes/NoteDocumentMapping.h"

#include "notes/NoteChunks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>
#include <vector>

namespace noteDocument {

namespace {
// The mark of a chunk after the first of a long paragraph. A block's user
// data stays with the block when the diver breaks it (the new block has none)
// and goes with it when the diver joins it to the one before.
class ContinuedParagraph final : public QTextBlockUserData {};

void startChunk(QTextCursor& cursor, const QTextBlockFormat& format) {
    cursor.insertBlock(format);
    // insertBlock has moved the cursor into the new block, so the mark lands there and not on the
    // chunk before; the block takes ownership of it.
    cursor.block().setUserData(new ContinuedParagraph);
}

Qt::Alignment qtAlignment(RichTextAlignment a) {
    switch (a) {
    // Without AlignAbsolute, Qt would swap left and right in a paragraph that runs from right to
    // left.
    case RichTextAlignment::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case RichTextAlignment::Center: return Qt::AlignHCenter;
    case RichTextAlignment::Justify: return Qt::AlignJustify;
    case RichTextAlignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

RichTextAlignment noteAlignment(Qt::Alignment a) {
    if (a & Qt::AlignRight) return RichTextAlignment::Right;
    if (a & Qt::AlignHCenter) return RichTextAlignment::Center;
    if (a & Qt::AlignJustify) return RichTextAlignment::Justify;
    return RichTextAlignment::Left;
}

QTextCharFormat charFormat(const RichTextFormat& f) {
    QTextCharFormat c;
    // Font, size and colour are set only when the note gives them; otherwise the document's
    // defaults show through.
    if (!f.font.isEmpty()) c.setFontFamilies({f.font});
    if (f.points > 0) c.setFontPointSize(f.points);
    if (f.color) c.setForeground(QColor(static_cast<QRgb>(0xFF000000u | *f.color)));
    c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italic);
    c.setFontUnderline(f.underline);
    c.setFontStrikeOut(f.strike);
    return c;
}

// The editor's formats of a note's few formats, each made once: the document
// finds a format it was given before by its cached hash.
class Formats {
public:
    // The reference holds until the next call that adds a format, since the vector may then move
    // its elements. Callers use it before asking for another.
    const QTextCharFormat& of(const RichTextFormat& f) {
        for (const auto& [note, editor] : m_made)
            if (note == f) return editor;
        return m_made.emplace_back(f, charFormat(f)).second;
    }

private:
    std::vector<std::pair<RichTextFormat, QTextCharFormat>> m_made;
};

// Inserts one paragraph's runs; a long paragraph in chunks.
void insertRuns(QTextCursor& cursor, const std::vector<RichTextRun>& runs, const QTextBlockFormat& block,
                Formats& formats) {
    qsizetype length = 0;
    for (const RichTextRun& r : runs) length += r.text.size();
    if (length <= noteChunks::MAX_CHUNK) {
        for (const RichTextRun& r : runs) cursor.insertText(r.text, formats.of(r.format));
        return;
    }
    // The cuts are found in the joined text because a chunk may span several runs. Runs of 1500
    // and 1000 letters without blanks give ends 2000 and 2500, so the second run is inserted as
    // 500 and 500.
    QString whole;
    whole.reserve(length);
    for (const RichTextRun& r : runs) whole += r.text;
    const std::vector<qsizetype> ends = noteChunks::ends(whole);
    size_t chunk = 0;
    qsizetype at = 0;  // position in the paragraph's text
    for (const RichTextRun& r : runs) {
        const QTextCharFormat& f = formats.of(r.format);
        qsizetype from = 0;
        while (from < r.text.size()) {
            // A chunk is opened when text is waiting for it, so a paragraph never ends in an empty
            // marked block.
            if (at == ends[chunk]) {
                startChunk(cursor, block);
                ++chunk;
            }
            const qsizetype take = std::min(r.text.size() - from, ends[chunk] - at);
            cursor.insertText(r.text.mid(from, take), f);
            from += take;
            at += take;
        }
    }
}

RichTextFormat noteFormat(const QTextCharFormat& c, const QFont& defaultFont) {
    RichTextFormat f;
    if (c.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = c.fontFamilies().toStringList();
        if (!families.isEmpty() && families.front() != defaultFont.family()) f.font = families.front();
    }
    if (c.hasProperty(QTextFormat::FontPointSize) && c.fontPointSize() > 0 &&
        c.fontPointSize() != defaultFont.pointSizeF())
        f.points = c.fontPointSize();
    if (c.hasProperty(QTextFormat::ForegroundBrush) && c.foreground().style() != Qt::NoBrush)
        f.color = static_cast<uint32_t>(c.foreground().color().rgb() & 0xFFFFFFu);
    // A threshold, because text from elsewhere may have other weights than the two that charFormat
    // sets.
    f.bold = c.fontWeight() >= QFont::DemiBold;
    f.italic = c.fontItalic();
    f.underline = c.fontUnderline();
    f.strike = c.fontStrikeOut();
    return f;
}
}  // namespace

void fill(QTextDocument& target, const RichTextDocument& note, const QFont& defaultFont) {
    // A new note starts a new history: nothing to undo into the last dive's.
    target.setUndoRedoEnabled(false);
    target.clear();
    target.setDefaultFont(defaultFont);
    QTextCursor cursor(&target);
    cursor.beginEditBlock();
    Formats formats;
    QTextBlockFormat blocks[4];
    for (const RichTextAlignment a :
         {RichTextAlignment::Left, RichTextAlignment::Right, RichTextAlignment::Center, RichTextAlignment::Justify})
        blocks[static_cast<int>(a)].setAlignment(qtAlignment(a));
    bool first = true;
    for (const RichTextParagraph& p : note.paragraphs) {
        const QTextBlockFormat& block = blocks[static_cast<int>(p.alignment) & 3];
        // A cleared document still has one empty block. The first paragraph takes it over;
        // inserting a block instead would put an empty paragraph before the note.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        insertRuns(cursor, p.runs, block, formats);
    }
    cursor.endEditBlock();
    target.setUndoRedoEnabled(true);
    // Comes last, because the insertions above have marked the document as modified.
    target.setModified(false);
}

RichTextDocument read(const QTextDocument& source, const QFont& defaultFont) {
    RichTextDocument note;
    for (QTextBlock b = source.begin(); b.isValid(); b = b.next()) {
        // A marked block with no paragraph before it still starts one, so back() is never called
        // on an empty list. The alignment comes from a paragraph's first block.
        if (!continuesParagraph(b) || note.paragraphs.empty()) {
            note.paragraphs.emplace_back();
            note.paragraphs.back().alignment = noteAlignment(b.blockFormat().alignment());
        }
        RichTextParagraph& p = note.paragraphs.back();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid()) p.append(fragment.text(), noteFormat(fragment.charFormat(), defaultFont));
        }
    }
    return note;
}

void insertPlainText(QTextCursor& cursor, const QString& text) {
    QString plain = text;
    // Pairs go first: replacing the lone carriage returns before them would turn one line end into
    // two and add an empty paragraph.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QTextCharFormat format = cursor.charFormat();
    const QTextBlockFormat block = cursor.blockFormat();
    // Makes the whole insertion a single undo step, however many blocks it creates.
    cursor.beginEditBlock();
    bool first = true;
    for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
        if (!first) cursor.insertBlock(block, format);
        first = false;
        qsizetype start = 0;
        for (const qsizetype end : noteChunks::ends(paragraph)) {
            // The ends increase, so start is above 0 for the chunks after the first. An empty
            // paragraph has the single end 0 and opens no chunk.
            if (start > 0) startChunk(cursor, block);
            cursor.insertText(paragraph.mid(start, end - start), format);
            start = end;
        }
    }
    cursor.endEditBlock();
}

QString selectedText(const QTextCursor& cursor) {
    const QTextDocument* doc = cursor.document();
    const int from = cursor.selectionStart(), to = cursor.selectionEnd();
    QString text;
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        if (b.position() > from && !continuesParagraph(b)) text += QLatin1Char('\n');
        const int start = std::max(from, b.position()) - b.position();
        // A block's length counts its separator, hence the 1 taken off. With "abc" at 0 and "de"
        // at 4, a selection from 1 to 5 gives "bc", a line break and "d".
        const int end = std::min(to, b.position() + b.length() - 1) - b.position();
        if (end > start) text += b.text().mid(start, end - start);
    }
    // A line break inside a paragraph is a line break to other programs too.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

bool continuesParagraph(const QTextBlock& block) {
    // A block without user data gives a null pointer, which the cast passes on, so it counts as
    // the start of a paragraph.
    return dynamic_cast<const ContinuedParagraph*>(block.userData()) != nullptr;
}

}  // namespace noteDocument
