#include "SimulatorMain.h"

#include "SampleDives.h"
#include "SimulatedDevice.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace devicesim {
namespace {

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

void usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [--model CODE] [--dives N] [--samples N] [--bad-checksum N] [--refuse N]\n"
                 "          [--faults-from K] [--silent-after K] [--hang-up-after K] [--delay MS]\n",
                 program);
}

} // namespace

int runSimulator(const char* program, int defaultModel, const int* models, int modelCount, int argc, char** argv)
{
    int model = defaultModel;
    int dives = 12;
    int samples = 40;
    Faults faults;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (i + 1 >= argc) {
            usage(program);
            return 2;
        }
        const int v = std::atoi(argv[++i]);
        if (opt == "--model") model = v;
        else if (opt == "--dives") dives = v;
        else if (opt == "--samples") samples = v;
        else if (opt == "--bad-checksum") faults.badChecksum = v;
        else if (opt == "--refuse") faults.refusals = v;
        else if (opt == "--faults-from") faults.faultsFrom = v;
        else if (opt == "--silent-after") faults.silentAfter = v;
        else if (opt == "--hang-up-after") faults.hangUpAfter = v;
        else if (opt == "--delay") faults.answerDelayMs = v;
        else {
            usage(program);
            return 2;
        }
    }
    bool known = false;
    for (int m = 0; m < modelCount; ++m)
        known = known || models[m] == model;
    if (!known || dives < 0 || samples < 0) {
        std::fprintf(stderr, "%s: model %d or counts not served\n", program, model);
        return 2;
    }
    std::vector<uint8_t> memory;
    try {
        memory = memimage::buildImage(memimage::sampleImage(model, dives, samples));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 2;
    }
    SimulatedDevice device(std::move(memory), faults);
    if (!device.start()) {
        std::fprintf(stderr, "%s: no pseudo-terminal: %s\n", program, std::strerror(errno));
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("%s: model %d, %d dives on %s (export VUMO_COM1=%s)\n", program, model, dives,
                device.slavePath().c_str(), device.slavePath().c_str());
    std::fflush(stdout);
    while (!g_stop && !device.hungUp())
        ::usleep(100'000);
    device.stop();
    return 0;
}

} // namespace devicesim
