/*
 * Turns a command line into one simulated device and keeps it serving until a signal arrives or
 * the device hangs up its line. The options fill a model code, two counts and a Faults record;
 * sample dives made from the first three become the memory image handed to the device. Once
 * start() succeeds, this thread only polls two flags every tenth of a second. The exit status is 2
 * for options that cannot be served, 1 when no terminal can be had, and 0 for help or a normal
 * end.
 */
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

// The handler does nothing but set this flag, because very little else is allowed inside a signal
// handler; the main loop notices it within one sleep.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

// The stream is a parameter because help that was asked for goes to stdout and a usage mistake to
// stderr.
void usage(const char* program, const int* models, int modelCount, int defaultModel, std::FILE* to) {
    std::string codes;
    for (int m = 0; m < modelCount; ++m) codes += (m == 0 ? "" : ", ") + std::to_string(models[m]);
    std::fprintf(to,
                 "usage: %s [options]\n"
                 "Serves the memory of a simulated dive computer on a pseudo-terminal and prints\n"
                 "its path; point VUMO_COMn at it and download on port n.\n"
                 "  --model CODE       the model served: %s (default %d)\n"
                 "  --dives N          dives in its memory (default 12)\n"
                 "  --samples N        profile samples of a dive (default 40)\n"
                 "Faults, counting the read commands the device receives from 0:\n"
                 "  --bad-checksum N   N answers carry a wrong data checksum; the driver retries\n"
                 "                     each, and fails after three in a row\n"
                 "  --refuse N         N commands are refused (NACK); the driver retries each,\n"
                 "                     and fails after three in a row\n"
                 "  --faults-from K    the first command the two faults above apply to (default 0)\n"
                 "  --silent-after K   from command K on the device answers nothing: the driver\n"
                 "                     times out\n"
                 "  --hang-up-after K  at command K the device hangs up the line in the middle\n"
                 "                     of the transfer, and the simulator ends\n"
                 "  --delay MS         a pause of MS milliseconds before every answer: a slow line\n"
                 "  --help             this text\n",
                 program, codes.c_str(), defaultModel);
}

}  // namespace

int runSimulator(const char* program, int defaultModel, const int* models, int modelCount, int argc, char** argv) {
    int model = defaultModel;
    int dives = 12;
    int samples = 40;
    Faults faults;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            usage(program, models, modelCount, defaultModel, stdout);
            return 0;
        }
        // Each option other than help takes a value, so one in last place without a value ends
        // here, known or not.
        if (i + 1 >= argc) {
            usage(program, models, modelCount, defaultModel, stderr);
            return 2;
        }
        // Stepping i here consumes the value, so the loop goes on at the next option. Text that is
        // not a number reads as 0.
        const int v = std::atoi(argv[++i]);
        if (opt == "--model")
            model = v;
        else if (opt == "--dives")
            dives = v;
        else if (opt == "--samples")
            samples = v;
        else if (opt == "--bad-checksum")
            faults.badChecksum = v;
        else if (opt == "--refuse")
            faults.refusals = v;
        else if (opt == "--faults-from")
            faults.faultsFrom = v;
        else if (opt == "--silent-after")
            faults.silentAfter = v;
        else if (opt == "--hang-up-after")
            faults.hangUpAfter = v;
        else if (opt == "--delay")
            faults.answerDelayMs = v;
        else {
            usage(program, models, modelCount, defaultModel, stderr);
            return 2;
        }
    }
    bool known = false;
    for (int m = 0; m < modelCount; ++m) known = known || models[m] == model;
    // Zero dives or zero samples are accepted; the image then holds only totals, or records
    // without profile data.
    if (!known || dives < 0 || samples < 0) {
        std::fprintf(stderr, "%s: model %d or counts not served\n", program, model);
        return 2;
    }
    std::vector<uint8_t> memory;
    // Counts can pass the check above and still be too large for the model's memory map;
    // buildImage reports that by throwing.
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
    // Both handlers are in place before the path is printed, so a script that reads the path and
    // interrupts at once still gets the orderly stop below.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("%s: model %d, %d dives on %s (export VUMO_COM1=%s)\n", program, model, dives,
                device.slavePath().c_str(), device.slavePath().c_str());
    // Output to a pipe is buffered, so without the flush a script waiting for the path would wait
    // as long as the simulator runs.
    std::fflush(stdout);
    while (!g_stop && !device.hungUp()) ::usleep(100'000);
    device.stop();
    return 0;
}

}  // namespace devicesim
