// Speed of the notes and the sample-table export: a 64 KB formatted note read
// from its stored form into the editor and written back; the notes page
// opened on a dive with a 2 MB note of each shape (one paragraph without a
// blank, one of words, a plain-text line, many short paragraphs, one paragraph
// of many lines, formatted text), with the longest stretch the window then
// waits while the rest of the note is laid out; the clipboard text of 15,000
// sample rows, and the .xlsx workbook of the same rows.

#include "BenchLogbook.h"
#include "browser/DiveRowCursor.h"
#include "export/SampleTableExport.h"
#include "notes/NoteDocumentMapping.h"
#include "notes/NotesPage.h"
#include "richtext/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// A note of about 64 KB as the editor writes it: paragraphs of mixed runs.
QByteArray storedNote() {
    RichTextDocument note;
    int k = 0;
    while (rtf::write(note).size() < 64 * 1024) {
        for (int p = 0; p < 20; ++p, ++k) {
            RichTextParagraph para;
            para.alignment = static_cast<RichTextAlignment>(k % 3);
            para.append(QStringLiteral("Dive %1 at the reef, ").arg(k), {});
            para.append(QStringLiteral("a turtle and two rays"),
                        RichTextFormat{QString(), 0, std::nullopt, true, false, false, false});
            para.append(QStringLiteral(" at 18 m;\tcaff\u00e8 after, "),
                        RichTextFormat{QStringLiteral("Courier New"), 10, 0x0000C0u, false, true, false, false});
            para.append(QStringLiteral("current from the north \u20ac."), {});
            note.paragraphs.push_back(para);
        }
    }
    return rtf::write(note);
}

std::vector<sampleTable::Row> sampleRows(int count) {
    std::vector<sampleTable::Row> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i)
        rows.push_back({QStringLiteral(" %1' %2\"").arg(i / 3).arg((i % 3) * 20),
                        QStringLiteral("%1,%2").arg(i % 40).arg(i % 10), i % 7 == 0 ? QStringLiteral("x") : QString(),
                        QString(), i % 3 == 0 ? QStringLiteral("180") : QString(),
                        i % 3 == 0 ? QStringLiteral("18,5") : QString()});
    return rows;
}

void BM_Note64KReadIntoTheEditorAndWrittenBack(benchmark::State& state) {
    const QByteArray stored = storedNote();
    QTextDocument editor;
    for (auto _ : state) {
        noteDocument::fill(editor, rtf::read(stored), NotesPage::defaultFont());
        const QByteArray again = rtf::write(noteDocument::read(editor, NotesPage::defaultFont()));
        benchmark::DoNotOptimize(again.size());
    }
    state.counters["bytes"] = static_cast<double>(stored.size());
}
BENCHMARK(BM_Note64KReadIntoTheEditorAndWrittenBack)->Unit(benchmark::kMillisecond);

void BM_Note64KStoredFormReadAndWritten(benchmark::State& state) {
    const QByteArray stored = storedNote();
    for (auto _ : state) benchmark::DoNotOptimize(rtf::write(rtf::read(stored)).size());
}
BENCHMARK(BM_Note64KStoredFormReadAndWritten)->Unit(benchmark::kMillisecond);

void BM_Note64KEditorFilledAndRead(benchmark::State& state) {
    const RichTextDocument note = rtf::read(storedNote());
    QTextDocument editor;
    for (auto _ : state) {
        noteDocument::fill(editor, note, NotesPage::defaultFont());
        benchmark::DoNotOptimize(noteDocument::read(editor, NotesPage::defaultFont()).paragraphs.size());
    }
}
BENCHMARK(BM_Note64KEditorFilledAndRead)->Unit(benchmark::kMillisecond);

// The shapes of a 2 MB note.
enum class Shape { NoBlanks, Words, PlainLine, ManyParagraphs, ManyLines, Formatted };
constexpr qsizetype kNoteChars = 2 * 1024 * 1024;

// `count` characters of words of 2 to 9 letters, each followed by `gap`.
QString words(qsizetype count, const QString& gap) {
    QString text;
    text.reserve(count + 16);
    for (int k = 0; text.size() < count; ++k) {
        for (int i = 0; i < 2 + (k * 7) % 8; ++i) text += QChar(u'a' + (k * 5 + i * 3) % 26);
        text += gap;
    }
    text.truncate(count);
    return text;
}

QByteArray storedNote(Shape shape) {
    RichTextDocument note;
    RichTextParagraph one;
    switch (shape) {
    case Shape::NoBlanks: {
        // An encoded picture pasted whole.
        static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        QString text(kNoteChars, Qt::Uninitialized);
        for (qsizetype i = 0; i < kNoteChars; ++i) text[i] = QLatin1Char(digits[(i * 37 + i / 64) % 64]);
        one.append(text, {});
        break;
    }
    case Shape::Words: one.append(words(kNoteChars, QStringLiteral(" ")), {}); break;
    case Shape::PlainLine:
        // Written by another program as plain text: one line of words.
        return words(kNoteChars, QStringLiteral(" ")).toUtf8();
    case Shape::ManyParagraphs:
        for (qsizetype at = 0; at < kNoteChars; at += 80) {
            RichTextParagraph p;
            p.append(words(79, QStringLiteral(" ")), {});
            note.paragraphs.push_back(std::move(p));
        }
        return rtf::write(note);
    case Shape::ManyLines: {
        // One paragraph of short lines, each ended by a line break.
        QString text = words(kNoteChars, QStringLiteral(" "));
        for (qsizetype at = 79; at < text.size(); at += 80) text[at] = QChar::LineSeparator;
        one.append(text, {});
        break;
    }
    case Shape::Formatted:
        for (int k = 0; rtf::write(note).size() < kNoteChars; ++k) {
            for (int p = 0; p < 200; ++p, ++k) {
                RichTextParagraph para;
                para.alignment = static_cast<RichTextAlignment>(k % 3);
                para.append(QStringLiteral("Dive %1 at the reef, ").arg(k), {});
                para.append(QStringLiteral("a turtle and two rays"),
                            RichTextFormat{QString(), 0, std::nullopt, true, false, false, false});
                para.append(QStringLiteral(" at 18 m;\tcaff\u00e8 after, "),
                            RichTextFormat{QStringLiteral("Courier New"), 10, 0x0000C0u, false, true, false, false});
                para.append(QStringLiteral("current from the north \u20ac."), {});
                note.paragraphs.push_back(para);
            }
        }
        return rtf::write(note);
    }
    note.paragraphs.push_back(std::move(one));
    return rtf::write(note);
}

// A logbook of one dive holding `memo`, in a folder of its own.
struct NoteLogbook {
    QTemporaryDir dir;
    QString path;
    explicit NoteLogbook(const QByteArray& memo) {
        path = dir.filePath(QStringLiteral("dives.mdb"));
        benchLogbook::write(QStringLiteral(VUMO_EMPTY_LOGBOOK), path, 1, 1);
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, "UPDATE DIVE SET MEMO = ?", -1, &update, nullptr);
        sqlite3_bind_text(update, 1, memo.constData(), static_cast<int>(memo.size()), SQLITE_STATIC);
        const int done = sqlite3_step(update);
        sqlite3_finalize(update);
        sqlite3_close(db);
        if (done != SQLITE_DONE) throw std::runtime_error("the note was not stored");
    }
};

// The notes page on a dive with a 2 MB note: from the page asked to show the
// dive's note (reading it from the logbook, the codec, the editor's document)
// until the editor has drawn its first screen. Then, not timed, the window
// goes on until the note is laid out to its end; the longest stretch it was
// held meanwhile (one turn of its event loop) is the counter longest_hold_ms.
void BM_NotesPageOpened2MB(benchmark::State& state) {
    const Shape shape = static_cast<Shape>(state.range(0));
    const QByteArray stored = storedNote(shape);
    NoteLogbook logbook(stored);
    DiveRowCursor cursor;
    cursor.setDatabaseName(logbook.path);
    cursor.setRecordSource(QStringLiteral("SELECT * FROM DIVE"));
    if (!cursor.findDive(1)) {
        state.SkipWithError("no dive");
        return;
    }
    QWidget frame;
    frame.resize(900, 600);
    NotesPage page(&frame, cursor);
    page.editor()->resize(860, 540);
    frame.show();
    QCoreApplication::processEvents();
    double longestHold = 0;
    for (auto _ : state) {
        page.fillNotesPage();
        page.editor()->viewport()->repaint();
        state.PauseTiming();
        const QTextDocument* doc = page.editor()->document();
        QElapsedTimer wait;
        wait.start();
        while (doc->lastBlock().layout()->lineCount() == 0 && wait.elapsed() < 120000) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents();
            longestHold = std::max(longestHold, static_cast<double>(turn.nsecsElapsed()) / 1e6);
        }
        state.ResumeTiming();
    }
    // The page shows the whole note, as it is stored.
    const RichTextDocument shown = noteDocument::read(*page.editor()->document(), NotesPage::defaultFont());
    if (rtf::write(shown) != rtf::write(rtf::read(stored))) state.SkipWithError("the page shows another note");
    state.counters["chars"] = static_cast<double>(shown.plainText().size());
    state.counters["longest_hold_ms"] = longestHold;
    state.SetLabel(QStringList{"no blanks", "words", "plain-text line", "many paragraphs", "many lines",
                               "formatted"}[static_cast<int>(shape)]
                       .toStdString());
}
BENCHMARK(BM_NotesPageOpened2MB)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClipboardText15000Rows(benchmark::State& state) {
    const auto rows = sampleRows(15000);
    for (auto _ : state) benchmark::DoNotOptimize(sampleTableExport::clipboardText(rows).size());
}
BENCHMARK(BM_ClipboardText15000Rows)->Unit(benchmark::kMillisecond);

void BM_Workbook15000Rows(benchmark::State& state) {
    const auto rows = sampleRows(15000);
    QTemporaryDir dir;
    for (auto _ : state) {
        const QString path = sampleTableExport::newWorkbookPath(dir.path());
        const bool written = sampleTableExport::writeWorkbook(path, sampleTableExport::spreadsheetCells(rows));
        if (!written) state.SkipWithError("workbook not written");
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Workbook15000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // fonts of the editor's document
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
