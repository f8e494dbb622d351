// Speed and memory of printing: a 100-page data job to PDF with computing, a
// profile page of the longest dive, the preview's first draw and a zoom
// change, and the peak memory of a 1000-dive job.
#include "PrintTestSupport.h"
#include "engine/PrinterManager.h"
#include "gui/page/PicturePageDevice.h"
#include "gui/page/PrinterPageDevice.h"
#include "gui/platform/FontSubstitutions.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// A two-hour RGBM dive: 360 samples, down to 30 m and slowly back.
DivePtr twoHourDive(int variant) {
    std::vector<float> m;
    // Samples 0 to 9 descend 3 m each, to 30 m. From sample 10 the depth falls by 0.08 m a sample,
    // shifted by variant % 5 metres: variant 0 ends at 30 - 349 * 0.08 = 2.08 m. Variants five
    // apart give the same depths.
    for (int i = 0; i < 360; ++i) {
        const float t = static_cast<float>(i);
        m.push_back(i < 10 ? 3.0f * (t + 1)
                           : std::max(0.5f, 30.0f - (t - 10) * 0.08f + static_cast<float>(variant % 5)));
    }
    return diveOfDepths(m);
}

// Call this before a page device is put on the printer, since page size and orientation have to be
// settled before painting begins.
void pdfPrinter(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
}

void BM_HundredDataPagesToPdf(benchmark::State& state) {
    PrintEnvironment env;
    std::vector<DivePtr> dives;
    // The dives are built once, ahead of the loop, so the measured time holds the manager, the
    // printer and the job but not the making of samples.
    for (int i = 0; i < 100; ++i) dives.push_back(twoHourDive(i));
    QTemporaryDir dir;
    for (auto _ : state) {
        PrinterManager pm;
        for (const DivePtr& d : dives) pm.addDive(d);
        pm.setMode(pm.PROFILE_DATA_MODE);
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, dir.filePath(QStringLiteral("hundred.pdf")));
        // Declared after the printer it draws on, so it is destroyed first at the end of the
        // iteration.
        PrinterPageDevice device(printer);
        if (!pm.doPrint(device)) state.SkipWithError("job failed");
    }
}
BENCHMARK(BM_HundredDataPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProfilePageOf15000Samples(benchmark::State& state) {
    PrintEnvironment env;
    // A flat dive at 12 m: the load comes from the number of samples, not from changes in depth.
    std::vector<float> m(15000, 12.0f);
    DivePtr dive = diveOfDepths(m);
    QTemporaryDir dir;
    for (auto _ : state) {
        PrinterManager pm;
        pm.addDive(dive);
        // A position near the middle of the 15000 samples. No mode is set here, so the job runs in
        // the manager's initial one.
        pm.iDivePosition = 7000;
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, dir.filePath(QStringLiteral("long.pdf")));
        PrinterPageDevice device(printer);
        if (!pm.doPrint(device)) state.SkipWithError("job failed");
    }
}
BENCHMARK(BM_ProfilePageOf15000Samples)->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr double PAPER_W = 16838, PAPER_H = 11906;

// The preview's first draw: the page recorded into the picture, then painted at 100 %.
void BM_PreviewFirstDraw(benchmark::State& state) {
    PrintEnvironment env;
    DivePtr dive = twoHourDive(0);
    for (auto _ : state) {
        // Manager and picture are new in each iteration, so recording the page is measured every
        // time along with painting it.
        PrinterManager pm;
        pm.addDive(dive);
        // The printable area leaves 360 units free on each side, hence 720 less in width and
        // height.
        PicturePageDevice picture(QSizeF(PAPER_W, PAPER_H), QRectF(360, 360, PAPER_W - 720, PAPER_H - 720));
        pm.doPrint(picture);
        // Fifteen page units make one pixel; the cast drops the fraction, giving 1122 x 793.
        QImage shown(static_cast<int>(PAPER_W / 15), static_cast<int>(PAPER_H / 15), QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        shown.fill(Qt::white);
        // The painter must end before its image is destroyed; declaring it second ensures that.
        QPainter p(&shown);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(1.0 / 15, 1.0 / 15);
        p.drawPicture(0, 0, picture.picture());
    }
}
BENCHMARK(BM_PreviewFirstDraw)->Unit(benchmark::kMillisecond);

// A zoom change: the recorded picture painted again at 50 %.
void BM_PreviewZoomChange(benchmark::State& state) {
    PrintEnvironment env;
    PrinterManager pm;
    pm.addDive(twoHourDive(0));
    PicturePageDevice picture(QSizeF(PAPER_W, PAPER_H), QRectF(360, 360, PAPER_W - 720, PAPER_H - 720));
    // Recorded once outside the loop, so the iterations measure only the replay into a new image.
    pm.doPrint(picture);
    const QPicture& page = picture.picture();
    for (auto _ : state) {
        // Half of the full size: 30 units to a pixel, 561 x 396. The scale below, 0.5 / 15, is the
        // same 1 / 30, so the page fills the image; change both together.
        QImage shown(static_cast<int>(PAPER_W / 30), static_cast<int>(PAPER_H / 30), QImage::Format_RGB32);
        shown.fill(Qt::white);
        QPainter p(&shown);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(0.5 / 15, 0.5 / 15);
        p.drawPicture(0, 0, page);
    }
}
BENCHMARK(BM_PreviewZoomChange)->Unit(benchmark::kMillisecond);

// A whole 1000-dive logbook in data mode to PDF; the counter is the process's peak memory.
void BM_PeakMemoryOf1000Dives(benchmark::State& state) {
    PrintEnvironment env;
    QTemporaryDir dir;
    for (auto _ : state) {
        PrinterManager pm;
        // Unlike in the hundred-page job, the dives are made inside the loop: building them is
        // part of the time, and their memory is part of the peak.
        for (int i = 0; i < 1000; ++i) pm.addDive(twoHourDive(i));
        pm.setMode(pm.PROFILE_DATA_MODE);
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, dir.filePath(QStringLiteral("thousand.pdf")));
        PrinterPageDevice device(printer);
        if (!pm.doPrint(device)) state.SkipWithError("job failed");
    }
    // ru_maxrss is a high-water mark of the process that never falls, so benchmarks run earlier in
    // the same process count too. Use a benchmark filter to get this job's own figure. Linux
    // reports kilobytes, so 204800 becomes 200.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PeakMemoryOf1000Dives)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // The application object must exist before fonts and painters are used. It also takes Qt's own
    // options out of argv before the benchmark library parses the rest.
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
