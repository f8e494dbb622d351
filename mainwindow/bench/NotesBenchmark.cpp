// Speed of the notes and the sample-table export: a 64 KB formatted note read
// from its stored form into the editor and written back, the clipboard text of
// 15,000 sample rows, and the .xlsx workbook of the same rows.

#include "export/SampleTableExport.h"
#include "notes/NoteDocumentMapping.h"
#include "notes/NotesPage.h"
#include "richtext/Rtf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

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
