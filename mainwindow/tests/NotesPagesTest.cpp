// The General Info and Notes pages, the export bar, the date dialog and the
// in-place rename, in the real main window: what the diver sees, what is
// stored, and that viewing a dive never writes it.

#include "BrowserTestSupport.h"
#include "browser/GeneralDate.h"
#include "editing/frmModifyDateTime.h"
#include "export/SampleExportBar.h"
#include "frame/frmMain.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/PrinterOrientation.h"
#include "gui/platform/QtDesktopService.h"
#include "notes/GeneralInfoPage.h"
#include "notes/NoteDocumentMapping.h"
#include "notes/NotesPage.h"
#include "platform/PathWithoutOpener.h"
#include "platform/ScriptedFileDialogService.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TinyDisk.h"
#include "richtext/Rtf.h"
#include "texts/Texts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Declared ahead because Window::picture() calls it before its definition.
QByteArray gif(int w, int h);
const QString kSamples = QStringLiteral("0010000000000000") + QStringLiteral("0020000000010000");
// Two paragraphs: the first in Tahoma with a bold and a red word, the second centred in Courier
// New. The first blank after a control word only ends that word, so the two blanks after \b0 leave
// one in the text and the note reads "Plain bold red", then "centred".
const QString kNote = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Tahoma;}{\\f1 Courier New;}}{\\colortbl "
    ";\\red255\\green0\\blue0;}"
    "\\f0\\fs16 Plain \\b bold\\b0  \\cf1 red\\cf0\\par\\qc\\f1\\fs24 centred\\par}");

// A main window over a logbook with two dives, the setting for the page tests. The scripted
// services and the database are members, so they exist before the constructor makes the window,
// and the destructor's body takes the window down before they go.
struct Window {
    LogbookFixture fx;
    ScriptedMessageService boxes;
    ScriptedFileDialogService files;
    QTemporaryDir dir;
    // The form can be deleted while the test still runs, for instance after the exit command; the
    // pointer then turns null instead of dangling.
    QPointer<frmMain> window;
    int64_t elba = 0, a = 0, b = 0;

    // The logbook is filled before the window loads, so that the tree finds Elba and both dives.
    // Dive a carries a diver, a note and a weather choice, while dive b has none of these, so
    // moving between them shows whether a page is emptied properly.
    Window() {
        configure(fx, 32);
        elba = fx.addLogbook(QStringLiteral("Elba"), 32);
        a = fx.addDive(elba, QStringLiteral("2009-07-14 10:30:00"), kSamples,
                       {{QStringLiteral("DIVER"), QStringLiteral("Anna")},
                        {QStringLiteral("MEMO"), kNote},
                        {QStringLiteral("WEATHER"), 1}});
        b = fx.addDive(elba, QStringLiteral("2009-07-15 11:00:00"), kSamples);
        // A new dive's ACTIVITY is -1 here, as dive a shows later, so the Null that means "no
        // choice" has to be written explicitly.
        fx.exec(QStringLiteral("UPDATE DIVE SET ACTIVITY = NULL WHERE DIVE_ID = %1").arg(b));
        window = new frmMain;
        window->load();
        window->show();
        // Messages from starting up are dropped, so a test counts just those it causes.
        boxes.clear();
    }
    ~Window() {
        forms::unloadAllForms();
        settle();
    }
    // processEvents() does not deliver the deferred deletes that deleteLater() posts from here, so
    // they are sent separately; without the second call, closed forms and editors would linger.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Builds the node's text, such as "DR" and 12 to "DR12", and looks up the parsed key. The
    // result is null when the tree has no such node, which the delete tests rely on.
    QTreeWidgetItem* item(const char* kind, int64_t id) const {
        return window->treeItem(NodeKey::parse(QLatin1String(kind) + QString::number(id)));
    }
    // Makes the node current without a mouse event. Moving the selection is also what makes the
    // window store pending edits, so many tests use it to save or to show that nothing is saved.
    void click(QTreeWidgetItem* i) { window->treeView()->setCurrentItem(i); }
    GeneralInfoPage& general() const { return *window->generalInfoPage(); }
    NotesPage& notes() const { return *window->notesPage(); }
    // Reads the database directly, past the window and its pending edits. A Null comes back as the
    // text "NULL".
    QString column(const char* name, int64_t id) {
        return fx.scalar(QStringLiteral("SELECT %1 FROM DIVE WHERE DIVE_ID = %2").arg(QLatin1String(name)).arg(id));
    }
    // Writes a 40 x 30 picture in one colour and returns its path. The name depends on the format
    // alone, so a second call with the same format overwrites the first file.
    QString picture(const char* format) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x80, 0xC0));
        const QString path = dir.filePath(QStringLiteral("site.") + QLatin1String(format));
        if (QLatin1String(format) == QLatin1String("gif")) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(gif(40, 30));
        } else {
            image.save(path, format);
        }
        return path;
    }
};

// A one-colour GIF of w x h (Qt reads GIF but cannot write it): 3-bit LZW
// codes, a clear code before every two pixels so the code width never grows.
QByteArray gif(int w, int h) {
    QByteArray out("GIF89a");
    // GIF stores its 16-bit numbers with the low byte first.
    const auto word = [&](int v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    word(w);
    word(h);
    out.append(char(0x80)).append(char(0)).append(char(0));  // global table of 2 colours
    // The first entry, 20 80 C0, is the colour that picture() uses for the other formats; each
    // pixel below has index 0 and so takes it.
    out.append("\x20\x80\xC0\xFF\xFF\xFF", 6);
    out.append(',');
    word(0);
    word(0);
    word(w);
    word(h);
    out.append(char(0)).append(char(2));  // no local table; code size 2
    QByteArray data;
    uint32_t bits = 0;
    int count = 0;
    // Packs 3-bit codes from the lowest bit up and moves out each full byte. The codes 4, 0, 0
    // give 9 bits with the value 4: the byte 0x04 goes out and one zero bit waits for the next
    // code.
    const auto code = [&](uint32_t c) {
        bits |= c << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    // With code size 2 the pixel values are 0 to 3, 4 is the clear code, 5 the end code and 6 the
    // first free entry. Two pixels after a clear add one entry, number 6, so the reader stays well
    // short of the 8 entries at which it would switch to 4-bit codes.
    for (int k = 0; k < w * h; k += 2) {
        code(4);
        code(0);
        // With an odd number of pixels the last group holds just one.
        if (k + 1 < w * h) code(0);
    }
    code(5);
    // The bits left over still need a byte. At 40 x 30 there are 600 groups of 9 bits and a 3-bit
    // end code, 5403 bits: 675 full bytes and 3 bits in a last one.
    if (count > 0) data.append(char(bits & 0xFF));
    // Image data goes out in blocks that start with their length in one byte, hence at most 255
    // bytes each: 676 bytes become 255, 255 and 166.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size())).append(block);
    }
    // A block of length zero ends the image data, and the semicolon ends the file.
    out.append(char(0)).append(';');
    return out;
}

// An empty font, 0 points and no colour stand for "as the editor's default"; the flags are bold,
// italic, underline and strike, in that order.
RichTextFormat format(const char* font, double points, std::optional<uint32_t> color, bool b, bool i, bool u, bool s) {
    return RichTextFormat{QLatin1String(font), points, color, b, i, u, s};
}
}  // namespace

TEST(NoteDocumentMapping, EveryFormatSurvivesTheEditor) {
    RichTextDocument note;
    RichTextParagraph first;
    first.append(QStringLiteral("plain\tthen"), {});
    first.append(QStringLiteral("bold"), format("", 0, std::nullopt, true, false, false, false));
    first.append(QStringLiteral("italic"), format("", 0, std::nullopt, false, true, false, false));
    first.append(QStringLiteral("under"), format("", 0, std::nullopt, false, false, true, false));
    first.append(QStringLiteral("struck"), format("", 0, std::nullopt, false, false, false, true));
    // U+2028 breaks the line within a paragraph. It has to come back as a character of the same
    // paragraph, not as the start of a new one.
    first.append(QStringLiteral("line") + QChar(0x2028) + QStringLiteral("break"), {});
    note.paragraphs.push_back(first);
    for (const RichTextAlignment a :
         {RichTextAlignment::Center, RichTextAlignment::Right, RichTextAlignment::Justify}) {
        RichTextParagraph p;
        p.alignment = a;
        p.append(QStringLiteral("Courier 14 blue \u20ac"),
                 format("Courier New", 14, 0x0000FFu, false, false, false, false));
        note.paragraphs.push_back(p);
    }
    QTextDocument editor;
    noteDocument::fill(editor, note, NotesPage::defaultFont());
    // Filling the editor must not count as an edit, although it inserts text and formats.
    EXPECT_FALSE(editor.isModified());
    // Text in the default font must come back with an empty font name and 0 points rather than the
    // default's own name and size, so read() needs the same default font that fill() was given.
    EXPECT_EQ(noteDocument::read(editor, NotesPage::defaultFont()), note);
    // And through the codec again.
    const RichTextDocument stored = rtf::read(rtf::write(noteDocument::read(editor, NotesPage::defaultFont())));
    // After the trip through RTF just the text is compared, not the formats.
    EXPECT_EQ(stored.plainText(), note.plainText());
}

TEST(NotesPage, ViewingWritesNothingAndEditsAreStoredOnTheNextMove) {
    Window w;
    // Taken before the first click, so that whatever showing a page might write would make a
    // difference.
    const QStringList before = w.fx.snapshot();
    w.click(w.item("DR", w.a));
    w.window->tabDive()->setCurrentIndex(6);
    QTextEdit* editor = w.notes().editor();
    EXPECT_EQ(editor->objectName(), QStringLiteral("txtNotes"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Plain bold red\ncentred"));
    EXPECT_EQ(editor->document()->lastBlock().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    w.click(w.item("DR", w.b));
    EXPECT_EQ(w.window->tabDive()->currentIndex(), 6);
    // Dive b has no note, so the editor must be emptied and not keep the text of dive a.
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    w.window->tabDive()->setCurrentIndex(2);
    w.click(w.item("DR", w.a));
    w.click(w.item("LB", w.elba));
    EXPECT_EQ(w.fx.snapshot(), before) << "looking at dives writes nothing";

    // Typing, then moving to another dive: the note is stored for its own dive.
    w.click(w.item("DR", w.b));
    w.window->tabDive()->setCurrentIndex(6);
    QTextCursor c(editor->document());
    c.insertText(QStringLiteral("Manta!"));
    editor->setTextCursor(c);
    // The whole text is selected again, because the bold button acts on the selection and the
    // insertion left just a cursor.
    c.select(QTextCursor::Document);
    editor->setTextCursor(c);
    w.notes().tlbNotes_ButtonClick(QStringLiteral("RTF_BOLD"));
    w.notes().tlbNotes_ButtonClick(QStringLiteral("RTF_RIGHT"));
    // This move is what stores the note. The editor is about to show dive a, so the text has to be
    // written under b's id before the page changes over.
    w.click(w.item("DR", w.a));
    const RichTextDocument stored = rtf::read(w.column("MEMO", w.b).toLatin1());
    ASSERT_EQ(stored.paragraphs.size(), 1u);
    EXPECT_EQ(stored.plainText(), QStringLiteral("Manta!"));
    EXPECT_TRUE(stored.paragraphs[0].runs[0].format.bold);
    EXPECT_EQ(stored.paragraphs[0].alignment, RichTextAlignment::Right);
    // Compared as raw RTF: a note that was merely read and written again could differ in its
    // control words even with the same text.
    EXPECT_EQ(w.column("MEMO", w.a), kNote) << "the other note untouched";
    EXPECT_TRUE(w.boxes.shown().empty());
}

TEST(NotesPage, TypingSurvivesAnotherTabAndIsStoredOnClosing) {
    Window w;
    w.click(w.item("DR", w.b));
    w.window->tabDive()->setCurrentIndex(6);
    QTextEdit* editor = w.notes().editor();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("Grouper"));
    w.window->tabDive()->setCurrentIndex(2);
    w.window->tabDive()->setCurrentIndex(6);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Grouper"));
    // Changing tabs keeps the typing in the editor but writes nothing yet.
    EXPECT_EQ(w.column("MEMO", w.b), QStringLiteral("NULL"));
    // The exit command asks before it stores and closes, so the answer must be waiting before the
    // menu is triggered.
    w.boxes.queueAnswer(MsgResult::Yes);
    w.window->menuItem(QStringLiteral("mnuExit"))->trigger();
    Window::settle();
    // The window may be gone by now, so the check uses the database alone.
    EXPECT_EQ(rtf::read(w.column("MEMO", w.b).toLatin1()).plainText(), QStringLiteral("Grouper"));
}

TEST(NotesPage, ToolBarSwitchesAndAppliesTheDialogsChoices) {
    Window w;
    w.click(w.item("DR", w.a));
    w.window->tabDive()->setCurrentIndex(6);
    NotesPage& page = w.notes();
    for (const char* key : {"RTF_BOLD", "RTF_ITALIC", "RTF_UNDERLINE", "RTF_LEFT", "RTF_CENTER", "RTF_RIGHT",
                            "RTF_FONT", "RTF_COLOR", "RTF_PRINT"})
        EXPECT_NE(page.button(QLatin1String(key)), nullptr) << key;
    EXPECT_EQ(page.button(QStringLiteral("RTF_BOLD"))->toolTip(), getString(1510));
    EXPECT_EQ(page.button(QStringLiteral("RTF_PRINT"))->toolTip(), getString(1518));

    QTextEdit* editor = page.editor();
    QTextCursor c(editor->document());
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 5);  // "Plain"
    editor->setTextCursor(c);
    // The button toggles: the first press makes "Plain" italic and the second takes it back, so
    // the stored text later carries no trace of it.
    page.tlbNotes_ButtonClick(QStringLiteral("RTF_ITALIC"));
    EXPECT_TRUE(editor->textCursor().charFormat().fontItalic());
    page.tlbNotes_ButtonClick(QStringLiteral("RTF_ITALIC"));
    EXPECT_FALSE(editor->textCursor().charFormat().fontItalic());

    // Cancelled dialogs change nothing.
    editor->document()->setModified(false);
    page.chooseFont = [](const QFont&) { return std::nullopt; };
    page.chooseColor = [](const QColor&) { return std::nullopt; };
    page.tlbNotes_ButtonClick(QStringLiteral("RTF_FONT"));
    page.tlbNotes_ButtonClick(QStringLiteral("RTF_COLOR"));
    EXPECT_FALSE(editor->document()->isModified());

    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSizeF(15);
    chosen.setStrikeOut(true);
    page.chooseFont = [&](const QFont&) { return std::optional<QFont>(chosen); };
    page.chooseColor = [](const QColor&) { return std::optional<QColor>(QColor(0, 128, 0)); };
    // "Plain" is still selected, so both choices land on the same five characters, and the colour
    // must leave the font just chosen alone.
    page.tlbNotes_ButtonClick(QStringLiteral("RTF_FONT"));
    page.tlbNotes_ButtonClick(QStringLiteral("RTF_COLOR"));
    // The page hands over its edits first and the browser then writes them, so the note can be
    // read back without moving to another dive.
    page.collectEdits();
    ASSERT_TRUE(w.window->browser().storePendingEdits(QStringLiteral("test")));
    const RichTextDocument stored = rtf::read(w.column("MEMO", w.a).toLatin1());
    ASSERT_FALSE(stored.paragraphs.empty());
    const RichTextFormat& f = stored.paragraphs[0].runs[0].format;
    // The stored run ends exactly where the selection did; the blank after "Plain" starts the next
    // run with the old format.
    EXPECT_EQ(stored.paragraphs[0].runs[0].text, QStringLiteral("Plain"));
    EXPECT_EQ(f.font, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.points, 15);
    EXPECT_TRUE(f.strike);
    EXPECT_EQ(f.color, 0x008000u);
    EXPECT_EQ(stored.paragraphs[0].runs[1].format.font, QStringLiteral("Tahoma")) << "the rest keeps its face";
}

// The text of a PDF file, as pdftotext reads it.
QString pdfText(const QString& pdf) {
    // The final "-" sends the text to standard output. A missing tool, a timeout of 60 seconds or
    // a failing exit code gives a text that contains none of the expected words, so the caller's
    // check fails and shows it.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("(not a PDF)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(NotesPage, PrintsTheSelectionOrTheWholeNoteThroughTheProgramsPrintPath) {
    // The program's printer is the PDF file: the file is asked for (".pdf"
    // added, an existing file asked about), the note printed upright, and a
    // PDF that a full disk cuts short leaves the diver's file as it was and
    // says which file and why.
    Window w;
    w.click(w.item("DR", w.a));
    w.window->tabDive()->setCurrentIndex(6);
    NotesPage& page = w.notes();
    QPrinter& program = currentPrinter();
    program.setOutputFormat(QPrinter::PdfFormat);
    // Landscape is set on the program's shared printer so that the upright page expected later
    // must come from the print path.
    program.setPageOrientation(QPageLayout::Landscape);
    const QString pdf = w.dir.filePath(QStringLiteral("note.pdf"));
    struct Case {
        const char* name;
        int selected;        // characters selected from the start; 0 none
        bool exists;         // a note.pdf is there already
        MsgResult replace;   // the answer to "replace it?"
        const char* shows;   // in the printed file; empty: no file printed
        const char* hidden;  // not in it
    };
    // In the second row five characters are selected, so "Plain" must be printed and "centred"
    // must not. In the last row an empty shows means that the file has to stay as it was.
    const Case cases[] = {
        {"the whole note", 0, false, MsgResult::No, "centred", ""},
        {"the selection", 5, true, MsgResult::Yes, "Plain", "centred"},
        {"replacing refused, then cancelled", 0, true, MsgResult::No, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves a note.pdf behind; it is removed so that the exists column
        // alone decides whether there is one.
        QFile::remove(pdf);
        if (c.exists) {
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the diver's own note.pdf");
        }
        QTextCursor cursor(page.editor()->document());
        // Moving by 0 characters leaves no selection, and without one the whole note is printed.
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, c.selected);
        page.editor()->setTextCursor(cursor);
        w.boxes.clear();
        w.files.queueAnswer(w.dir.filePath(QStringLiteral("note")));  // typed without its suffix
        if (c.exists) w.boxes.queueAnswer(c.replace);
        // After a refused replacement the file is asked for again, so a second answer is needed;
        // the empty one cancels and ends the asking.
        if (c.exists && c.replace == MsgResult::No) w.files.queueAnswer(std::nullopt);
        page.tlbNotes_ButtonClick(QStringLiteral("RTF_PRINT"));
        // The one box is the question about replacing. Neither a finished print nor a cancelled
        // one adds a message.
        EXPECT_EQ(w.boxes.shown().size(), c.exists ? 1u : 0u);
        if (*c.shows == 0) {
            EXPECT_EQ(bytesOf(pdf), QByteArray("the diver's own note.pdf"));
            continue;
        }
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QLatin1String(c.shows))) << text.toStdString();
        EXPECT_TRUE(*c.hidden == 0 || !text.contains(QLatin1String(c.hidden))) << text.toStdString();
        EXPECT_EQ(program.pageLayout().orientation(), QPageLayout::Portrait);
    }

    // A file system of 32 KB makes the write fail for real, so the message carries the system's
    // own reason.
    TinyDisk disk(32 * 1024);
    ASSERT_TRUE(disk.isMounted());
    const QString full = disk.filePath(QStringLiteral("note.pdf"));
    {
        // The inner block closes the file, which brings its bytes to the disk before the printing
        // starts.
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the diver's own note.pdf");
    }
    QTextCursor end(page.editor()->document());
    end.movePosition(QTextCursor::End);
    // 12,000 times five characters, 60,000 in all, added after the existing note.
    end.insertText(QStringLiteral("reef ").repeated(12000));  // more pages than the disk holds
    page.editor()->setTextCursor(end);
    w.boxes.clear();
    w.files.queueAnswer(full);
    w.boxes.queueAnswer(MsgResult::Yes);
    page.tlbNotes_ButtonClick(QStringLiteral("RTF_PRINT"));
    // The first box asks whether to replace the file, the second reports the failure.
    ASSERT_EQ(w.boxes.shown().size(), 2u);
    EXPECT_EQ(w.boxes.shown()[1].text,
              QStringLiteral("Printing not completed successfully.\nThe PDF file '%1' could not be written: "
                             "No space left on device")
                  .arg(full));
    // The old content survives a failed print, so the new PDF must not be written straight over
    // the existing file.
    EXPECT_EQ(bytesOf(full), QByteArray("the diver's own note.pdf"));
}

TEST(NotesPage, LargeAndDamagedNotesShowWithoutBeingRewritten) {
    Window w;
    QString big = QStringLiteral("{\\rtf1\\ansi ");
    // Each round has an unknown group marked with \*, which a reader must skip whole. The blank
    // before it and the one after it both stay, hence the two blanks in "ipsum  dolor".
    while (big.size() < 4 * 1024 * 1024)
        big += QStringLiteral("\\b lorem\\b0  ipsum {\\*\\unknown skipped} dolor\\par ");
    // The note is put into the SQL as it is, which works because it holds no quote and no percent
    // sign that the second arg() could take for a place marker.
    w.fx.exec(QStringLiteral("UPDATE DIVE SET MEMO = '%1' WHERE DIVE_ID = %2").arg(big).arg(w.a));
    // The groups are never closed and the text ends while bold is on; the readable part, "half",
    // still has to show.
    w.fx.exec(QStringLiteral("UPDATE DIVE SET MEMO = '{\\rtf1{{{{{{{{{\\b half' WHERE DIVE_ID = %1").arg(w.b));
    // Taken after the two updates, so the comparison covers just what the window does.
    const QStringList before = w.fx.snapshot();
    w.click(w.item("DR", w.a));
    w.window->tabDive()->setCurrentIndex(6);
    EXPECT_TRUE(w.notes().editor()->toPlainText().startsWith(QStringLiteral("lorem ipsum  dolor")));
    w.click(w.item("DR", w.b));
    EXPECT_EQ(w.notes().editor()->toPlainText(), QStringLiteral("half"));
    w.click(w.item("LB", w.elba));
    EXPECT_EQ(w.fx.snapshot(), before);
}

TEST(GeneralInfoPage, ViewingWritesNothingAndListsStoreAtOnce) {
    Window w;
    const QStringList before = w.fx.snapshot();
    w.click(w.item("DR", w.a));
    // Page 2 is the one shown when the first dive is selected, without any switch of tabs.
    EXPECT_EQ(w.window->tabDive()->currentIndex(), 2);
    GeneralInfoPage& page = w.general();
    EXPECT_EQ(page.field(QStringLiteral("fldDiver"))->text(), QStringLiteral("Anna"));
    EXPECT_EQ(page.list(QStringLiteral("cmbWeather"))->currentIndex(), 1);
    EXPECT_EQ(page.list(QStringLiteral("cmbWeather"))->currentText(), getString(1151));
    EXPECT_EQ(page.airTemperatureUnit()->text(), getString(1082));
    EXPECT_EQ(w.window->findChild<QLabel*>(QStringLiteral("lblDiver"))->text(), getString(1410));
    w.click(w.item("DR", w.b));
    EXPECT_EQ(page.list(QStringLiteral("cmbActivity"))->currentIndex(), -1) << "Null: no choice";
    EXPECT_TRUE(page.field(QStringLiteral("fldDiver"))->text().isEmpty());
    w.click(w.item("LB", w.elba));
    EXPECT_EQ(w.fx.snapshot(), before);

    w.click(w.item("DR", w.b));
    QComboBox* activity = page.list(QStringLiteral("cmbActivity"));
    activity->setCurrentIndex(4);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // the signal is sent by hand.
    emit activity->activated(4);  // the diver picks "Night"
    // No move to another dive is needed: a choice in a list is written at once, unlike typed text.
    EXPECT_EQ(w.column("ACTIVITY", w.b), QStringLiteral("4"));
    EXPECT_EQ(w.column("ACTIVITY", w.a), QStringLiteral("-1"));

    // Typing stays pending until the selection moves.
    QLineEdit* location = page.field(QStringLiteral("fldLocation"));
    location->setFocus();
    // Selecting everything first makes the keys replace what the field holds.
    location->selectAll();
    QTest::keyClicks(location, QStringLiteral("Secca"));
    EXPECT_EQ(w.column("LOCATION", w.b), QStringLiteral("NULL"));
    w.click(w.item("DR", w.a));
    EXPECT_EQ(w.column("LOCATION", w.b), QStringLiteral("Secca"));
    EXPECT_TRUE(w.boxes.shown().empty());
}

TEST(GeneralInfoPage, AListShowsOnlyAChoiceThatWasStored) {
    Window w;
    w.click(w.item("DR", w.a));
    QComboBox* weather = w.general().list(QStringLiteral("cmbWeather"));
    ASSERT_EQ(weather->currentIndex(), 1);
    // The logbook refuses the write: the list goes back to the stored choice.
    w.fx.exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF WEATHER ON DIVE BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END"));
    // The list already shows entry 4 when the handler runs, so after the refused write it has to
    // be set back to 1 actively.
    weather->setCurrentIndex(4);
    emit weather->activated(4);
    EXPECT_EQ(weather->currentIndex(), 1);
    EXPECT_EQ(w.column("WEATHER", w.a), QStringLiteral("1"));
    ASSERT_EQ(w.boxes.shown().size(), 1u);
    EXPECT_EQ(w.boxes.shown()[0].style, MsgStyle::Critical);

    // Another program deleted the dive: no choice, and the tree without it.
    w.fx.exec(QStringLiteral("DROP TRIGGER refuse"));
    // Deleted behind the window's back, so the page still shows the dive when the next choice is
    // made.
    w.fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(w.a));
    weather->setCurrentIndex(3);
    emit weather->activated(3);
    // With the row gone there is no stored choice to return to, so the list ends up empty. The
    // message is a milder Exclamation here, not the Critical of a failed write.
    EXPECT_EQ(weather->currentIndex(), -1);
    EXPECT_EQ(w.item("DR", w.a), nullptr);
    ASSERT_EQ(w.boxes.shown().size(), 2u);
    EXPECT_EQ(w.boxes.shown()[1].style, MsgStyle::Exclamation);
}

TEST(GeneralInfoPage, PicturesAcceptedShownAgainAndDeleted) {
    Window w;
    w.click(w.item("DR", w.a));
    GeneralInfoPage& page = w.general();
    EXPECT_FALSE(page.hasPicture());
    EXPECT_EQ(page.picture()->toolTip(), getString(1421));
    for (const char* format : {"bmp", "gif", "jpg", "png"}) {
        SCOPED_TRACE(format);
        // The file is made and its path queued before the double click, because the click asks for
        // a file right away.
        w.files.queueAnswer(w.picture(format));
        page.pictureLocation_DblClick();
        EXPECT_TRUE(page.hasPicture());
        // Leaving the dive stores the picture, and coming back reads it from the database, so the
        // check after that covers the stored bytes and not a leftover on the page.
        w.click(w.item("DR", w.b));
        EXPECT_FALSE(page.hasPicture());
        w.click(w.item("DR", w.a));
        EXPECT_TRUE(page.hasPicture()) << "stored and shown again";
        EXPECT_EQ(page.picture()->pixmap().size(), QSize(40, 30));
    }
    EXPECT_TRUE(w.boxes.shown().empty());

    // A text file: 3006, the picture kept.
    QFile text(w.dir.filePath(QStringLiteral("words.jpg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    // Read after the loop, so this is the PNG, the last picture stored. It also serves below to
    // show when a deletion reaches the database.
    const QString stored = w.fx.scalar(QStringLiteral("SELECT hex(PICTURE) FROM DIVE WHERE DIVE_ID = %1").arg(w.a));
    // The name ends in .jpg although the content is plain text, so the refusal has to come from
    // the content.
    w.files.queueAnswer(text.fileName());
    page.pictureLocation_DblClick();
    EXPECT_EQ(w.boxes.texts(), QStringList{getString(3006)});
    EXPECT_TRUE(page.hasPicture());

    // The pop-up: Delete Image enabled only with a picture.
    std::vector<bool> enabled;
    // Takes the place of the real pop-up and notes whether Delete Image would be enabled.
    page.showImagePopup = [&](const QPoint&, bool deleteEnabled) { enabled.push_back(deleteEnabled); };
    page.pictureLocation_MouseDown(Qt::LeftButton, QPoint(5, 5));
    page.pictureLocation_MouseDown(Qt::RightButton, QPoint(5, 5));
    w.window->menuItem(QStringLiteral("mnuPopupDeleteImage"))->trigger();
    EXPECT_FALSE(page.hasPicture());
    page.pictureLocation_MouseDown(Qt::RightButton, QPoint(5, 5));
    // Three presses give two entries: the left button opens nothing, the first right click finds a
    // picture and the second finds none.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false}));
    // Deleting empties the page but is still pending; the database keeps the picture until the
    // selection moves.
    EXPECT_EQ(w.fx.scalar(QStringLiteral("SELECT hex(PICTURE) FROM DIVE WHERE DIVE_ID = %1").arg(w.a)), stored);
    w.click(w.item("DR", w.b));
    EXPECT_EQ(w.column("PICTURE", w.a), QStringLiteral("NULL"));
}

TEST(GeneralInfoPage, PicturesTooLargeAreToldAsSuchWithTheLimits) {
    // Two valid pictures: a bitmap of 17 MB and a PNG of 7,000 x 7,000 pixels.
    // Each is refused as too large (text 3051 with the limits), not as damaged,
    // and the stored picture stays.
    Window w;
    w.click(w.item("DR", w.a));
    GeneralInfoPage& page = w.general();
    w.files.queueAnswer(w.picture("png"));
    page.pictureLocation_DblClick();
    ASSERT_TRUE(page.hasPicture());
    // Moving away and back stores the good picture, so that there is a stored one to protect from
    // the refused files.
    w.click(w.item("DR", w.b));
    w.click(w.item("DR", w.a));
    const QString stored = w.fx.scalar(QStringLiteral("SELECT hex(PICTURE) FROM DIVE WHERE DIVE_ID = %1").arg(w.a));
    struct Case {
        const char* name;
        QSize size;
        QImage::Format format;
        const char* type;
    };
    // The two files hit different limits. The bitmap takes 2400 x 2400 x 3 bytes, about 17 MB,
    // with modest dimensions. The PNG has one bit per pixel in a single colour, so its file is
    // small, but it unfolds to 49 million pixels.
    const Case cases[] = {{"17 MB bitmap", QSize(2400, 2400), QImage::Format_RGB888, "bmp"},
                          {"7,000 x 7,000 PNG", QSize(7000, 7000), QImage::Format_Mono, "png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(c.size, c.format);
        // A new QImage holds undefined pixels, so it is filled before it is saved.
        image.fill(0);
        const QString path = w.dir.filePath(QStringLiteral("large.") + QLatin1String(c.type));
        ASSERT_TRUE(image.save(path, c.type));
        ASSERT_TRUE(QImageReader(path).canRead()) << "a valid picture";
        w.boxes.clear();
        w.files.queueAnswer(path);
        page.pictureLocation_DblClick();
        EXPECT_EQ(w.boxes.texts(), QStringList{GeneralInfoPresenter::tooLargeText()});
        EXPECT_TRUE(page.hasPicture());
    }
    // Had a refused picture been left pending, this move would write it.
    w.click(w.item("DR", w.b));
    // hex() of a missing picture is an empty text, so without this check the comparison after it
    // could pass with nothing stored at all.
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_EQ(w.fx.scalar(QStringLiteral("SELECT hex(PICTURE) FROM DIVE WHERE DIVE_ID = %1").arg(w.a)), stored);
}

TEST(GeneralInfoPage, AFieldTakesWhatItsColumnHoldsAndShowsWhatIsStoredWhole) {
    // 100,000 characters pasted into the diver's name: the field takes the
    // 255 its column holds, and those are stored. An older logbook's longer
    // name is shown whole and, only looked at, stays as it is.
    Window w;
    // 300 characters, more than the 255 a field accepts; written by SQL because the field itself
    // would not take them.
    const QString older(300, QLatin1Char('o'));
    w.fx.exec(QStringLiteral("UPDATE DIVE SET LOCATION = '%1' WHERE DIVE_ID = %2").arg(older).arg(w.b));
    w.click(w.item("DR", w.a));
    GeneralInfoPage& page = w.general();
    for (const auto& f : GeneralInfoPresenter::textFields())
        EXPECT_EQ(page.field(QLatin1String(f.control))->maxLength(), 255) << f.control;
    QLineEdit* diver = page.field(QStringLiteral("fldDiver"));
    diver->setFocus();
    diver->selectAll();
    // Pasting goes through the same limit as typing: the line edit drops what exceeds its maximum
    // length.
    QApplication::clipboard()->setText(QString(100000, QLatin1Char('d')));
    diver->paste();
    EXPECT_EQ(diver->text().size(), 255);
    w.click(w.item("DR", w.b));
    EXPECT_EQ(w.column("DIVER", w.a), QString(255, QLatin1Char('d')));
    // QLineEdit also cuts text set by the program to its maximum length, so the field has to raise
    // its limit for this dive before showing the name.
    EXPECT_EQ(page.field(QStringLiteral("fldLocation"))->text(), older);
    const QStringList before = w.fx.snapshot();
    w.click(w.item("DR", w.a));
    // The raised limit belongs to the one long name; left in place, it would let the diver type
    // more than 255 characters for the next dive.
    EXPECT_EQ(page.field(QStringLiteral("fldLocation"))->maxLength(), 255) << "the next dive's field takes 255 again";
    EXPECT_EQ(w.fx.snapshot(), before);
    EXPECT_TRUE(w.boxes.shown().empty());
}

TEST(GeneralInfoPage, RightClickOpensThePopUpWithDeleteImageOnlyForAPicture) {
    Window w;
    w.click(w.item("DR", w.a));
    QAction* item = w.window->menuItem(QStringLiteral("mnuPopupDeleteImage"));
    const auto rightClick = [&] {
        QTest::mouseClick(w.general().picture(), Qt::RightButton, {}, QPoint(10, 10));
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(popup && popup->actions().contains(item));
        if (popup) popup->close();
    };
    rightClick();
    EXPECT_FALSE(item->isEnabled());
    w.files.queueAnswer(w.picture("bmp"));
    QTest::mouseDClick(w.general().picture(), Qt::LeftButton);
    EXPECT_TRUE(w.general().hasPicture());
    // One double click asks for a file once, although it also consists of single presses.
    EXPECT_EQ(w.files.requests().size(), 1u);
    rightClick();
    EXPECT_TRUE(item->isEnabled());
}

TEST(GeneralInfoPage, BytesThatAreNoPictureShowNoneAndStay) {
    Window w;
    // Ten bytes that are no known picture format, written straight into the column.
    w.fx.exec(QStringLiteral("UPDATE DIVE SET PICTURE = X'00112233445566778899' WHERE DIVE_ID = %1").arg(w.a));
    const QStringList before = w.fx.snapshot();
    w.click(w.item("DR", w.a));
    EXPECT_FALSE(w.general().hasPicture());
    // Leaving the dive must not take the empty picture area for a deletion and write Null over the
    // bytes.
    w.click(w.item("DR", w.b));
    EXPECT_EQ(w.fx.snapshot(), before);
    EXPECT_TRUE(w.boxes.shown().empty());
}

TEST(SampleExportBar, ClipboardHoldsTheShownTable) {
    Window w;
    w.click(w.item("DR", w.a));
    w.window->tabDive()->setCurrentIndex(5);
    SampleExportBar* bar = w.window->sampleExportBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->button(QStringLiteral("EXP_CLIPBOARD"))->toolTip(), getString(1476));
    EXPECT_EQ(bar->button(QStringLiteral("EXP_EXCEL"))->toolTip(), getString(1477));
    bar->button(QStringLiteral("EXP_CLIPBOARD"))->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    // QChar(13) is the carriage return that ends a row, and QChar(9) below is the tab between
    // columns, so the clipboard holds the table as plain text.
    EXPECT_EQ(text.count(QChar(13)), 3);
    EXPECT_TRUE(text.contains(QChar(9) + QStringLiteral("-")));
}

TEST(SampleExportBar, WithoutAProgramToOpenTheSpreadsheetTheMessageNamesTheFile) {
    // The program's own desktop service, on a desktop without xdg-open or a
    // browser: the workbook is written, and the message says where it is.
    Window w;
    w.click(w.item("DR", w.a));
    w.window->tabDive()->setCurrentIndex(5);
    QTemporaryDir temporary;
    const QByteArray previousTmp = qgetenv("TMPDIR");
    // The temporary folder is pointed at a new, empty directory, so the workbook is the one .xlsx
    // file found there.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    {
        PathWithoutOpener noOpener;
        QtDesktopService desktop;
        DesktopService* previous = DesktopService::install(&desktop);
        w.window->sampleExportBar()->button(QStringLiteral("EXP_EXCEL"))->trigger();
        // The previous service goes back before desktop leaves its scope; otherwise the program
        // would keep a pointer to a destroyed object.
        DesktopService::install(previous);
    }
    // Put back before the assertions, which may leave the test early.
    qputenv("TMPDIR", previousTmp);
    const QStringList written = QDir(temporary.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    const QString path = QDir(temporary.path()).filePath(written[0]);
    EXPECT_GT(QFileInfo(path).size(), 0);
    // The message is text 3043, an empty line and text 3049 with its |1 replaced by the full path.
    EXPECT_EQ(w.boxes.texts(), QStringList{getString(3043) + QStringLiteral("\n\n") +
                                           getStringReplace(3049, QStringLiteral("|1"), path)});
}

TEST(frmModifyDateTime, ShowsTheDiveAndGivesTheChosenDateAndTime) {
    LogbookFixture fx;
    configure(fx, 32);
    ModifyDateTimePresenter dates;
    // The text shows 0 seconds and the date value has 15, so the checks below can tell that the
    // label takes the text and the two editors take the value.
    dates.open(QStringLiteral("14/07/2009 10:30:00"), QDateTime(QDate(2009, 7, 14), QTime(10, 30, 15), Qt::UTC));
    for (const bool ok : {true, false}) {
        QPointer<frmModifyDateTime> dialog = new frmModifyDateTime(dates);
        dialog->load();
        EXPECT_EQ(dialog->windowTitle(), getString(1716));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lbl_Title"))->text(), getString(1716));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblCurrentDateTime"))->text(), getString(1717));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblNewDateTime"))->text(), getString(1718));
        EXPECT_EQ(dialog->lbl_CurrentDateTime->text(), QStringLiteral("14/07/2009 10:30:00"));
        EXPECT_EQ(dialog->DTNewDate->date(), QDate(2009, 7, 14));
        EXPECT_EQ(dialog->DTNewTime->time(), QTime(10, 30, 15));
        // The editors are changed before Cancel as well, so the outcome depends on the button
        // alone.
        dialog->DTNewDate->setDate(QDate(2008, 5, 31));
        dialog->DTNewTime->setTime(QTime(14, 20));
        if (ok)
            dialog->OKButton_Click();
        else
            dialog->CancelButton_Click();
        EXPECT_EQ(dates.bOk, ok);
        if (ok) {
            // The two editors are joined into one UTC time. The seconds are those of the new time,
            // 0, and not the 15 the dialog opened with.
            EXPECT_EQ(dates.newDateTime, QDateTime(QDate(2008, 5, 31), QTime(14, 20), Qt::UTC));
        }
        forms::unload(dialog);
        // After the OK round bOk is true, so this shows that open() clears it. It also readies the
        // presenter for the Cancel round.
        dates.open(QStringLiteral("14/07/2009 10:30:00"), QDateTime(QDate(2009, 7, 14), QTime(10, 30, 15), Qt::UTC));
        EXPECT_FALSE(dates.bOk) << "cleared whenever the dialog opens";
    }
}

TEST(frmMainEditing, RenameInPlaceStoresOrRestoresTheLabel) {
    Window w;
    w.click(w.item("LB", w.elba));
    // The diver types into the label's editor and confirms (or leaves with Escape).
    const auto rename = [&](const QString& typed, Qt::Key key) {
        w.window->menuItem(QStringLiteral("mnuLBRename"))->trigger();
        // The label can be edited just for the duration of the rename; the flag must be gone again
        // at the end.
        ASSERT_TRUE(w.item("LB", w.elba)->flags() & Qt::ItemIsEditable);
        QLineEdit* editor = nullptr;
        // The tree's editor is a child of its viewport. Taking the visible one passes over an
        // editor of an earlier rename that is still waiting to be deleted.
        for (QLineEdit* e : w.window->treeView()->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->maxLength(), 20) << "the line takes what a logbook's name holds";
        // The line cuts the text to 20 characters: the long name used below becomes "Bad & long
        // name of a", which still has its "&".
        editor->setText(typed);
        QTest::keyClick(editor, key);
        // The editor closes on a queued call; the check is queued after it.
        Window::settle();
        Window::settle();
        EXPECT_FALSE(w.item("LB", w.elba)->flags() & Qt::ItemIsEditable);
    };
    // Cut to the 20 characters a name holds as it is typed: refused for its "&" alone.
    rename(QStringLiteral("Bad & long name of a logbook"), Qt::Key_Return);
    EXPECT_EQ(w.boxes.texts(), QStringList{getString(3013) + QStringLiteral(": & ' % *")});
    // The refused text must not stay in the tree; the label goes back to the stored name.
    EXPECT_EQ(w.item("LB", w.elba)->text(0), QStringLiteral("Elba"));

    w.boxes.clear();
    rename(QStringLiteral("Elba"), Qt::Key_Return);
    EXPECT_EQ(w.boxes.texts(), QStringList{getString(3014)}) << "its own name, unchanged, is refused";

    w.boxes.clear();
    rename(QStringLiteral("Capri"), Qt::Key_Escape);
    // Leaving with Escape brings no check and no message, though the typed name would have been
    // valid.
    EXPECT_TRUE(w.boxes.shown().empty());
    EXPECT_EQ(w.item("LB", w.elba)->text(0), QStringLiteral("Elba"));

    // The blanks around the name are removed before it is stored and shown.
    rename(QStringLiteral("  Capri "), Qt::Key_Return);
    EXPECT_TRUE(w.boxes.shown().empty());
    EXPECT_EQ(w.fx.scalar(QStringLiteral("SELECT FILENAME FROM FILE WHERE FILE_ID = %1").arg(w.elba)),
              QStringLiteral("Capri"));
    EXPECT_EQ(w.item("LB", w.elba)->text(0), QStringLiteral("Capri"));
    EXPECT_EQ(w.window->treeView()->currentItem(), w.item("LB", w.elba));
}

TEST(frmMainEditing, DeleteAndChangeDiveTimeFromTheMenu) {
    Window w;
    // Kept as a pointer so that later comparisons show whether the logbook's node is still the
    // same object, which a rebuilt tree would not give.
    QTreeWidgetItem* elba = w.item("LB", w.elba);
    elba->setExpanded(true);
    ASSERT_EQ(elba->child(1), w.item("DR", w.a)) << "newest first";
    w.click(w.item("DR", w.a));
    int shown = 0;
    // Stands in for the dialog and changes just the date, so the stored time must stay 10:30:00.
    w.window->showModifyDateTime = [&](ModifyDateTimePresenter& p) {
        ++shown;
        p.setDate(QDate(2010, 1, 2));
        p.OKButton_Click();
    };
    w.window->menuItem(QStringLiteral("mnuLBModifyDiveTime"))->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w.column("DATETIME", w.a), QStringLiteral("2010-01-02 10:30:00"));
    ASSERT_NE(w.item("DR", w.a), nullptr);
    EXPECT_EQ(w.window->treeView()->currentItem(), w.item("DR", w.a));
    // The node changed in place: its new date, its new place; the logbook stays open.
    EXPECT_EQ(w.item("LB", w.elba), elba);
    EXPECT_TRUE(elba->isExpanded());
    // Dated 2010, dive a is now newer than dive b of July 2009 and moves from second to first
    // place.
    EXPECT_EQ(elba->child(0), w.item("DR", w.a));
    EXPECT_EQ(w.item("DR", w.a)->text(0), generalDate::text(QStringLiteral("2010-01-02 10:30:00")));

    // Deleting asks for confirmation, so the answer has to be queued before the menu is triggered.
    w.boxes.queueAnswer(MsgResult::Yes);
    w.window->menuItem(QStringLiteral("mnuLBDelete"))->trigger();
    EXPECT_EQ(w.item("DR", w.a), nullptr);
    // With the dive gone, its logbook becomes the current node.
    EXPECT_EQ(w.window->treeView()->currentItem(), w.item("LB", w.elba));
    EXPECT_EQ(w.item("LB", w.elba), elba);
    EXPECT_TRUE(elba->isExpanded()) << "the open logbook stays open";
    EXPECT_EQ(elba->childCount(), 1);
    // The tree, the list of dives and the database must all be down to the one dive that is left.
    EXPECT_EQ(w.window->diveRecord()->model()->rowCount(), 1);
    EXPECT_EQ(w.fx.scalar(QStringLiteral("SELECT COUNT(*) FROM DIVE")), QStringLiteral("1"));
}
