#include "notes/NoteDocumentMapping.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace noteDocument {

namespace {
Qt::Alignment qtAlignment(RichTextAlignment a) {
    switch (a) {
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
    if (!f.font.isEmpty()) c.setFontFamilies({f.font});
    if (f.points > 0) c.setFontPointSize(f.points);
    if (f.color) c.setForeground(QColor(static_cast<QRgb>(0xFF000000u | *f.color)));
    c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italic);
    c.setFontUnderline(f.underline);
    c.setFontStrikeOut(f.strike);
    return c;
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
    bool first = true;
    for (const RichTextParagraph& p : note.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(qtAlignment(p.alignment));
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const RichTextRun& r : p.runs) cursor.insertText(r.text, charFormat(r.format));
    }
    cursor.endEditBlock();
    target.setUndoRedoEnabled(true);
    target.setModified(false);
}

RichTextDocument read(const QTextDocument& source, const QFont& defaultFont) {
    RichTextDocument note;
    for (QTextBlock b = source.begin(); b.isValid(); b = b.next()) {
        RichTextParagraph p;
        p.alignment = noteAlignment(b.blockFormat().alignment());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid()) p.append(fragment.text(), noteFormat(fragment.charFormat(), defaultFont));
        }
        note.paragraphs.push_back(std::move(p));
    }
    return note;
}

}  // namespace noteDocument
