// Long notes in the editor: a paragraph longer than a chunk stands in the
// editor as chunks the editor lays out one at a time, and reads back as the
// one paragraph it is, whatever the diver types, breaks, joins, pastes or
// copies; in the main window a 2 MB note is shown whole, left as stored when
// only looked at, and stored whole when edited.

#include "BrowserTestSupport.h"
#include "frame/frmMain.h"
#include "gui/platform/FormRegistry.h"
#include "notes/NoteDocumentMapping.h"
#include "notes/NoteChunks.h"
#include "notes/NotesPage.h"
#include "platform/ScriptedMessageService.h"
#include "richtext/Rtf.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using noteChunks::MAX_CHUNK;

RichTextFormat bold() { return RichTextFormat{QString(), 0, std::nullopt, true, false, false, false}; }
RichTextFormat blue() {
    return RichTextFormat{QStringLiteral("Courier New"), 12, 0x0000FFu, false, true, false, false};
}

// `n` letters without a blank, `seed` varying them.
QString letters(qsizetype n, int seed = 0) {
    QString s(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) s[i] = QChar(static_cast<char16_t>(u'a' + (i * 7 + seed) % 26));
    return s;
}

RichTextDocument read(const QTextDocument& d) { return noteDocument::read(d, NotesPage::defaultFont()); }

// The longest paragraph the editor lays out.
qsizetype longestBlock(const QTextDocument& d) {
    qsizetype longest = 0;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) longest = std::max<qsizetype>(longest, b.length() - 1);
    return longest;
}

// A paragraph of 5,000 characters whose formats change across the chunks'
// ends, a short one, an empty one and a centred one of 4,100 letters.
RichTextDocument longNote() {
    RichTextDocument note;
    RichTextParagraph mixed;
    mixed.append(letters(1990), {});
    mixed.append(letters(30, 1), bold());
    mixed.append(letters(1500, 2) + QStringLiteral(" two words ") + letters(1469, 3), blue());
    mixed.append(letters(1, 4), {});
    note.paragraphs.push_back(mixed);
    RichTextParagraph shortOne;
    shortOne.append(QStringLiteral("a turtle"), bold());
    note.paragraphs.push_back(shortOne);
    note.paragraphs.emplace_back();
    RichTextParagraph centred;
    centred.alignment = RichTextAlignment::Center;
    centred.append(letters(4100, 5), {});
    note.paragraphs.push_back(centred);
    return note;
}

TEST(LongNote, ParagraphsLongerThanAChunkReadBackAsTheyWere) {
    const RichTextDocument note = longNote();
    QTextDocument editor;
    noteDocument::fill(editor, note, NotesPage::defaultFont());
    EXPECT_LE(longestBlock(editor), MAX_CHUNK);
    EXPECT_EQ(editor.blockCount(), 3 + 1 + 1 + 3) << "5,000 and 4,100 characters in three chunks each";
    for (QTextBlock b = editor.findBlockByNumber(5); b.isValid(); b = b.next())
        EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignHCenter) << "every chunk keeps the alignment";
    EXPECT_EQ(read(editor), note);
    EXPECT_EQ(rtf::write(read(editor)), rtf::write(note));
    EXPECT_FALSE(editor.isModified());
}

TEST(LongNote, WhatTheDiverTypesBreaksAndJoinsIsWhatIsRead) {
    // The 5,000-character paragraph stands in three chunks: blocks 0, 1, 2.
    const RichTextDocument note = longNote();
    const QString whole = note.paragraphs[0].runs[0].text + note.paragraphs[0].runs[1].text +
                          note.paragraphs[0].runs[2].text + note.paragraphs[0].runs[3].text;
    struct Case {
        const char* name;
        std::function<void(QTextDocument&)> edit;
        QStringList paragraphs;  // the first paragraph afterwards, split where the diver broke it
    };
    const auto at = [](QTextDocument& d, int block, int offset) {
        QTextCursor c(&d);
        c.setPosition(d.findBlockByNumber(block).position() + offset);
        return c;
    };
    const qsizetype second = noteChunks::ends(whole)[0];  // where the second chunk starts
    const Case cases[] = {
        {"Enter inside the second chunk",
         [&](QTextDocument& d) { at(d, 1, 10).insertBlock(); },
         {whole.left(second + 10), whole.mid(second + 10)}},
        {"Enter at the start of the second chunk",
         [&](QTextDocument& d) { at(d, 1, 0).insertBlock(); },
         {whole.left(second), whole.mid(second)}},
        {"Enter at the end of the first chunk",
         [&](QTextDocument& d) {
             QTextCursor c = at(d, 1, 0);
             c.movePosition(QTextCursor::PreviousCharacter);
             c.insertBlock();
         },
         {whole.left(second), whole.mid(second)}},
        {"Backspace at the start of the second chunk joins what was one",
         [&](QTextDocument& d) { at(d, 1, 0).deletePreviousChar(); },
         {whole}},
        {"Enter, then Backspace, inside a chunk",
         [&](QTextDocument& d) {
             QTextCursor c = at(d, 2, 7);
             c.insertBlock();
             c.deletePreviousChar();
         },
         {whole}},
        {"a word typed at the end of the first chunk",
         [&](QTextDocument& d) {
             QTextCursor c = at(d, 1, 0);
             c.movePosition(QTextCursor::PreviousCharacter);
             c.insertText(QStringLiteral("WORD"));
         },
         {whole.left(second) + QStringLiteral("WORD") + whole.mid(second)}},
        {"a selection across two chunks deleted",
         [&](QTextDocument& d) {
             QTextCursor c = at(d, 0, 100);
             c.setPosition(d.findBlockByNumber(2).position() + 5, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         },
         {whole.left(100) + whole.mid(noteChunks::ends(whole)[1] + 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument editor;
        noteDocument::fill(editor, note, NotesPage::defaultFont());
        c.edit(editor);
        const RichTextDocument after = read(editor);
        ASSERT_EQ(after.paragraphs.size(), note.paragraphs.size() + c.paragraphs.size() - 1);
        for (qsizetype p = 0; p < c.paragraphs.size(); ++p) {
            QString text;
            for (const RichTextRun& r : after.paragraphs[static_cast<size_t>(p)].runs) text += r.text;
            EXPECT_EQ(text, c.paragraphs[p]) << "paragraph " << p;
        }
        // The paragraphs after it are untouched.
        EXPECT_EQ(after.paragraphs.back(), note.paragraphs.back());
    }
}

TEST(LongNote, PastedTextComesInChunksAndCopiedTextWithoutThem) {
    QTextDocument editor;
    RichTextDocument note;
    RichTextParagraph p;
    p.append(QStringLiteral("before|after"), bold());
    note.paragraphs.push_back(p);
    noteDocument::fill(editor, note, NotesPage::defaultFont());
    const QString link = letters(7000);
    QTextCursor c(&editor);
    c.setPosition(7);  // after "before|"
    noteDocument::insertPlainText(c, QStringLiteral("one\r\n") + link + QStringLiteral("\nlast "));
    EXPECT_LE(longestBlock(editor), MAX_CHUNK + 7);
    const RichTextDocument after = read(editor);
    ASSERT_EQ(after.paragraphs.size(), 3u);
    EXPECT_EQ(after.paragraphs[0].runs, (std::vector<RichTextRun>{{QStringLiteral("before|one"), bold()}}))
        << "pasted text takes the format where it goes";
    EXPECT_EQ(after.paragraphs[1].runs, (std::vector<RichTextRun>{{link, bold()}}));
    EXPECT_EQ(after.paragraphs[2].runs, (std::vector<RichTextRun>{{QStringLiteral("last after"), bold()}}));

    // Copied: the chunks of the link joined, the paragraphs on lines of their own.
    QTextCursor all(&editor);
    all.setPosition(3);
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    all.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 2);
    EXPECT_EQ(noteDocument::selectedText(all), QStringLiteral("ore|one\n") + link + QStringLiteral("\nlast aft"));
}

// The main window on a logbook with one dive holding a 2 MB note.
struct Window {
    LogbookFixture fx;
    ScriptedMessageService boxes;
    QPointer<frmMain> window;
    int64_t book = 0, dive = 0, other = 0;
    QString stored;

    explicit Window(const QString& memo) : stored(memo) {
        configure(fx, 32);
        book = fx.addLogbook(QStringLiteral("Reef"), 32);
        dive = fx.addDive(book, QStringLiteral("2024-05-01 10:00:00"), QString(), {{QStringLiteral("MEMO"), memo}});
        other = fx.addDive(book, QStringLiteral("2024-05-02 10:00:00"), QString());
        window = new frmMain;
        window->load();
        window->show();
    }
    ~Window() {
        forms::unloadAllForms();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void showNote(int64_t id) {
        window->treeView()->setCurrentItem(
            window->treeItem(NodeKey::parse(QStringLiteral("DR") + QString::number(id))));
        window->tabDive()->setCurrentIndex(6);
    }
    QString memo() { return fx.scalar(QStringLiteral("SELECT MEMO FROM DIVE WHERE DIVE_ID = %1").arg(dive)); }
};

TEST(LongNote, ATwoMegabyteNoteIsShownWholeKeptAsStoredAndStoredWholeWhenEdited) {
    // An encoded picture pasted into the note: 2 MB without a blank, which the
    // editor once took minutes to lay out (the test's time-out would end it).
    RichTextDocument note;
    RichTextParagraph p;
    p.append(letters(2 * 1024 * 1024), {});
    note.paragraphs.push_back(p);
    Window w(QString::fromLatin1(rtf::write(note)));
    const QStringList before = w.fx.snapshot();
    w.showNote(w.dive);
    QTextEdit* editor = w.window->notesPage()->editor();
    EXPECT_LE(longestBlock(*editor->document()), MAX_CHUNK);
    EXPECT_EQ(read(*editor->document()), note) << "shown whole";
    w.showNote(w.other);
    EXPECT_EQ(w.fx.snapshot(), before) << "only looked at: stored as it was, byte for byte";

    w.showNote(w.dive);
    QTextCursor end(editor->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("!"));
    w.showNote(w.other);
    RichTextDocument edited = note;
    edited.paragraphs[0].runs[0].text += QLatin1Char('!');
    EXPECT_EQ(w.memo().toLatin1(), rtf::write(edited)) << "stored whole, with the edit";
    EXPECT_TRUE(w.boxes.shown().empty());
}

TEST(LongNote, TextPastedIntoTheEditorComesInChunks) {
    Window w{QString()};
    w.showNote(w.dive);
    QTextEdit* editor = w.window->notesPage()->editor();
    const QString link = letters(300000);
    QApplication::clipboard()->setText(QStringLiteral("see ") + link);
    editor->paste();
    EXPECT_LE(longestBlock(*editor->document()), MAX_CHUNK);
    // Copied back whole, as one paragraph.
    editor->selectAll();
    editor->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("see ") + link);
    w.showNote(w.other);
    EXPECT_EQ(rtf::read(w.memo().toLatin1()).plainText(), QStringLiteral("see ") + link);
}

}  // namespace
