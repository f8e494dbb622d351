// Reading and writing a 64 KB formatted note (goal: under 5 ms each).
#include "richtext/Rtf.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the note by adding paragraphs until the written RTF, not the plain text, reaches 65536
// bytes. The whole document is written again after each paragraph, so building is slow; both
// benchmarks call this before their timed loop.
RichTextDocument note64k() {
    RichTextDocument d;
    const RichTextFormat plain{QStringLiteral("Tahoma"), 8, std::nullopt};
    const RichTextFormat bold{QStringLiteral("Arial"), 12, 0xFF0000u, true};
    qsizetype size = 0;
    for (int i = 0; size < 64 * 1024; ++i) {
        RichTextParagraph p;
        // Paragraphs 0, 3, 6 and so on are centred, so alignment changes occur throughout the
        // note.
        p.alignment = i % 3 == 0 ? RichTextAlignment::Center : RichTextAlignment::Left;
        p.runs.push_back({QStringLiteral("Immersione al relitto, visibilità 20 m, "), plain});
        p.runs.push_back({QStringLiteral("corrente forte"), bold});
        p.runs.push_back({QStringLiteral(" e acqua a 18 °C.\tFine."), plain});
        d.paragraphs.push_back(p);
        size = rtf::write(d).size();
    }
    return d;
}

void BM_WriteNote64k(benchmark::State& state) {
    const RichTextDocument d = note64k();
    for (auto _ : state) benchmark::DoNotOptimize(rtf::write(d));
    // This extra write only measures the size, after timing has ended.
    state.SetBytesProcessed(state.iterations() * rtf::write(d).size());
}
BENCHMARK(BM_WriteNote64k)->Unit(benchmark::kMillisecond);

void BM_ReadNote64k(benchmark::State& state) {
    const QByteArray stored = rtf::write(note64k());
    // The bytes are prepared once above, so only parsing is timed.
    for (auto _ : state) benchmark::DoNotOptimize(rtf::read(stored));
    state.SetBytesProcessed(state.iterations() * stored.size());
}
BENCHMARK(BM_ReadNote64k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
