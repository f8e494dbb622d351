// Download speed over a pseudo-terminal against the simulator (full speed and paced
// at 9600 baud), and translation speed of a full Mirel ring.
#include "image_builder.h"
#include "r750/R750.h"
#include "ring.h"
#include "simulator.h"
#include "translate.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <ctime>

#include <dlfcn.h>
#include <unistd.h>

namespace {

using namespace tarselsim;

// The exports the benchmark calls, typed as the library declares them.
struct Api {
    decltype(&::EsisteSeriale) EsisteSeriale;
    decltype(&::startDownload) startDownload;
    decltype(&::getProgress) getProgress;
    decltype(&::getDownloadStatus) getDownloadStatus;
    decltype(&::stopDownload) stopDownload;
    decltype(&::DimensioneProfili) DimensioneProfili;
};

Api& api() {
    static Api a = [] {
        // R750.log goes into the current folder: keep it out of the caller's way.
        char tmpl[] = "/tmp/r750bench.XXXXXX";
        if (::mkdtemp(tmpl)) std::filesystem::current_path(tmpl);
        void* h = ::dlopen(VUMO_PROGRAM_DIR "libR750.so", RTLD_NOW);
        if (!h) std::abort();
        Api x{};
#define R750_SYM(name) x.name = reinterpret_cast<decltype(x.name)>(::dlsym(h, #name))
        R750_SYM(EsisteSeriale);
        R750_SYM(startDownload);
        R750_SYM(getProgress);
        R750_SYM(getDownloadStatus);
        R750_SYM(stopDownload);
        R750_SYM(DimensioneProfili);
#undef R750_SYM
        return x;
    }();
    return a;
}

// A Mirel ring filled with dives of 200 samples.
Image fullMirelRing() {
    ImageBuilder b(17);
    ScubaDive d;
    d.maxDepth = 300;
    for (int s = 0; s < 200; ++s)
        d.samples.push_back({static_cast<uint16_t>(s * 7 % 2000), 1, s % 3 == 0, false, false, {}});
    while (b.writePosition() + 455 < b.ringEnd()) b.addScuba(d);
    return b.image();
}

// CPU time of the calling thread: the library's work, not the simulator's.
double threadCpuSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Runs one download against a fresh simulator; returns the wall time in seconds
// from the start of the stream to the finished download.
double oneDownload(bool paced, uint64_t& bytes, double& cpu) {
    SimOptions opt;
    opt.image = fullMirelRing();
    opt.paced = paced;
    opt.stream = false;
    Simulator sim(opt);
    if (!sim.open()) std::abort();
    sim.start();
    ::setenv("VUMO_COM7", sim.devicePath().c_str(), 1);
    Api& a = api();
    if (a.EsisteSeriale(7) != 1 || a.startDownload(7) != 1) std::abort();
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = threadCpuSeconds();
    sim.startStream();
    while (a.getDownloadStatus() == 1) a.getProgress();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu = threadCpuSeconds() - cpu0;
    if (a.DimensioneProfili() <= 0) std::abort();
    a.stopDownload();
    bytes = sim.bytesStreamed();
    sim.stop();
    return wall;
}

void BM_DownloadFullSpeed(benchmark::State& state) {
    uint64_t bytes = 0, total = 0;
    double cpu = 0, cpuTotal = 0;
    for (auto _ : state) {
        const double wall = oneDownload(false, bytes, cpu);
        state.SetIterationTime(wall);
        total += bytes;
        cpuTotal += cpu;
    }
    state.SetBytesProcessed(static_cast<int64_t>(total));
    state.counters["bytes_per_download"] = static_cast<double>(bytes);
    state.counters["library_cpu_ms"] = 1000.0 * cpuTotal / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DownloadFullSpeed)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DownloadPaced9600(benchmark::State& state) {
    uint64_t bytes = 0;
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        wall = oneDownload(true, bytes, cpu);
        state.SetIterationTime(wall);
    }
    const double lineTime = static_cast<double>(bytes) / LINE_BYTES_PER_SECOND;
    state.counters["line_time_s"] = lineTime;
    state.counters["wall_over_line_time"] = wall / lineTime;
    state.counters["library_cpu_ms"] = 1000.0 * cpu;
}
BENCHMARK(BM_DownloadPaced9600)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_TranslateFullMirelRing(benchmark::State& state) {
    const Image built = fullMirelRing();
    r750::Image img;
    std::memcpy(img.data(), built.data(), img.size());
    const int32_t n = r750::profileCells(img, 17);
    std::vector<int32_t> cells(static_cast<size_t>(n));
    for (auto _ : state) {
        r750::CellSink sink(cells.data(), n);
        r750::translateRecords(img, 17, sink);
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["cells"] = n;
}
BENCHMARK(BM_TranslateFullMirelRing);

}  // namespace

BENCHMARK_MAIN();
