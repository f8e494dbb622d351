// tarselsim: a simulated Tarsel-family dive computer on a pseudo-terminal.
// Prints the path of its device end; point VUMO_COMn at it and download.
#include "image_builder.h"
#include "simulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

using namespace tarselsim;

namespace {

// Set by the signal handler and tested by main's loop; volatile std::sig_atomic_t is a type the
// language lets a handler store to.
volatile std::sig_atomic_t quit = 0;

void onSignal(int) { quit = 1; }

// Waits up to 200 ms for standard input with the stop signals let through only here,
// so they always land on this thread and never inside the simulator's.
int waitInput(bool watchStdin, const sigset_t& unblocked) {
    // After the end of input the descriptor is -1, which poll skips, so the call is a plain 200 ms
    // wait; a closed input would otherwise report ready every time and the loop would spin.
    pollfd p{watchStdin ? STDIN_FILENO : -1, POLLIN, 0};
    timespec ts{0, 200 * 1000 * 1000};
    // The mask is swapped in and out as one step with the wait, so a signal that came after the
    // loop tested quit is still pending and ends this wait at once. The result is then -1, which
    // main treats as no input.
    return ::ppoll(&p, 1, &ts, &unblocked);
}

void usage(std::FILE* to) {
    std::fputs(
        "usage: tarselsim [options]\n"
        "Plays a Tarsel-family dive computer sending its memory on a pseudo-terminal and\n"
        "prints its path; point VUMO_COMn at it and download on port n.\n"
        "  --model mirel|brevan|tarsel    memory to serve (default mirel): a demo logbook\n"
        "  --image FILE                   serve this memory image (up to 32768 bytes) instead\n"
        "  --paced                        send at 9600 baud (960 bytes/s) instead of full speed\n"
        "  --wait                         send nothing by itself: each Enter sends the memory\n"
        "                                 once (the device's send button)\n"
        "  --lead-in N                    bytes before the preamble (default 16)\n"
        "Faults, counting the 32-byte blocks of the memory from 0:\n"
        "  --long-lead-in                 a lead-in of 50001 bytes, one over the host's limit:\n"
        "                                 one search for the preamble fails, the next finds it\n"
        "  --bad-first-copy K             block K's first copy carries a wrong sum; the host\n"
        "                                 takes the second (repeatable)\n"
        "  --bad-both-copies K            both copies of block K carry a wrong sum: the\n"
        "                                 download fails (repeatable)\n"
        "  --silent                       never send anything: the host times out\n"
        "  --stall-after K                fall silent after K blocks: the host times out in\n"
        "                                 the middle of the transfer\n"
        "  --hang-up-after K              hang up the line after K blocks, once the host has\n"
        "                                 read them, in the middle of the transfer, and end\n"
        "  --bsl accept|refuse|silent     answer to the bootstrap command (default accept)\n"
        "  --help                         this text\n"
        "Without --wait every download gets the memory by itself: it waits on the line\n"
        "from the start, and afresh once a download has closed the port.\n",
        to);
}

// Adds six rounds of records: a scuba dive and then a free session, or for a Brevan the session
// alone. The free-sample area is filled once, after the records.
Image demoImage(const std::string& model) {
    const bool brevan = model == "brevan";
    ImageBuilder b(model == "tarsel" ? 1536 : 17, brevan);
    for (int d = 0; d < 6; ++d) {
        if (!brevan) {
            ScubaDive dive;
            dive.type = static_cast<uint8_t>(d % 2);
            dive.day = static_cast<uint8_t>(1 + d);
            dive.maxDepth = static_cast<uint16_t>(150 + 40 * d);
            dive.minTemp = 18;
            for (int s = 0; s < 90; ++s) {
                ScubaSample smp;
                // A triangle in integer arithmetic: with a maxDepth of 150, sample 44 is 44 * 150
                // / 45 = 146, sample 45 starts the falling side at 150, and sample 89 is 3. The
                // deepest dive reaches 350, well inside the 11 bits a depth has.
                smp.depth = static_cast<uint16_t>(s < 45 ? s * dive.maxDepth / 45 : (90 - s) * dive.maxDepth / 45);
                dive.samples.push_back(smp);
            }
            b.addScuba(dive);
        }
        FreeSession f;
        f.day = static_cast<uint8_t>(10 + d);
        f.maxDepth = 120;
        for (int k = 0; k < 5; ++k) f.dives.push_back({static_cast<uint16_t>(80 + 10 * k), 40, 1, 30, 2});
        b.addFree(f);
    }
    std::vector<uint16_t> profile;
    for (int i = 0; i < 60; ++i) profile.push_back(static_cast<uint16_t>(i < 30 ? i * 4 : (60 - i) * 4));
    b.setFreeArea(profile);
    b.setFreeOwner(brevan ? 6 : 12);
    return b.image();
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions opt;
    std::string model = "mirel", imageFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the value after an option and moves i past it, so the loop doesn't read it as an
        // option; with nothing left it prints the usage and exits with status 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage(stderr);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--model")
            model = next();
        else if (a == "--image")
            imageFile = next();
        else if (a == "--paced")
            opt.paced = true;
        else if (a == "--wait")
            opt.stream = false;
        else if (a == "--lead-in")
            opt.leadIn = static_cast<uint32_t>(std::stoul(next()));
        else if (a == "--long-lead-in")
            opt.leadIn = 50001;
        else if (a == "--bad-first-copy")
            opt.badFirstCopy.push_back(static_cast<uint32_t>(std::stoul(next())));
        else if (a == "--bad-both-copies")
            opt.badBothCopies.push_back(static_cast<uint32_t>(std::stoul(next())));
        else if (a == "--silent")
            opt.silent = true;
        else if (a == "--stall-after")
            opt.stallAfterBlocks = std::stoll(next());
        else if (a == "--hang-up-after")
            opt.hangupAfterBlocks = std::stoll(next());
        else if (a == "--bsl") {
            const std::string v = next();
            opt.bsl = v == "refuse" ? BslReply::Refuse : v == "silent" ? BslReply::Silent : BslReply::Accept;
        } else if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else {
            usage(stderr);
            return 2;
        }
    }
    // An image file wins over --model, whose name is then not even checked.
    if (!imageFile.empty()) {
        std::ifstream in(imageFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "tarselsim: cannot read %s\n", imageFile.c_str());
            return 1;
        }
        // A file shorter than the image leaves the remaining bytes zero, as opt.image starts
        // zeroed; of a longer one only the first 32768 bytes are read.
        in.read(reinterpret_cast<char*>(opt.image.data()), static_cast<std::streamsize>(opt.image.size()));
    } else if (model == "mirel" || model == "brevan" || model == "tarsel") {
        opt.image = demoImage(model);
    } else {
        usage(stderr);
        return 2;
    }

    // The constructor builds the whole stream from these options, so the image and the faults must
    // be settled by now.
    Simulator sim(opt);
    if (!sim.open()) {
        std::fprintf(stderr, "tarselsim: cannot create a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    std::printf("%s\n", sim.devicePath().c_str());
    // A pipe would hold the path back in the buffer while the program goes on serving, so a script
    // waiting for it needs the flush.
    std::fflush(stdout);
    std::fprintf(stderr, "tarselsim: serving on %s: start VUMO with VUMO_COM1=%s and download on port 1%s\n",
                 sim.devicePath().c_str(), sim.devicePath().c_str(), opt.stream ? "" : "; Enter sends the memory");
    // Stop signals are blocked everywhere but in the wait below.
    sigset_t stops, unblocked;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    // This must come before sim.start(), because a new thread inherits the mask of the one
    // creating it. The old mask lands in unblocked, and the two stop signals are taken out of it
    // in case the caller had them blocked.
    pthread_sigmask(SIG_BLOCK, &stops, &unblocked);
    sigdelset(&unblocked, SIGINT);
    sigdelset(&unblocked, SIGTERM);
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sim.start();
    // Enter sends the memory once more (with --wait, the only way it is sent); at
    // the end of input the device goes on serving.
    // Each pass of the memory is told, so that whoever watches knows a download has its data.
    bool watchStdin = true;
    int told = 0;
    // The simulator's thread doesn't wake this wait, so a hang-up is noticed within about 200 ms,
    // when the wait runs out.
    while (!quit && !sim.hungUp()) {
        if (waitInput(watchStdin, unblocked) > 0 && watchStdin) {
            char buf[256];
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            // Zero is the end of input and a negative value an error; both stop the watching, and
            // the loop below then runs no times.
            if (n <= 0) watchStdin = false;
            // Each newline queues a pass, so three Enters read at once send the memory three
            // times, one after the other.
            for (ssize_t k = 0; k < n; ++k)
                if (buf[k] == '\n') sim.startStream();
        }
        // More than one pass may have begun since the last look: with told at 1 and three begun,
        // this prints (2) and (3).
        for (; told < sim.passesBegun(); ++told) std::fprintf(stderr, "tarselsim: sending the memory (%d)\n", told + 1);
    }
    if (sim.hungUp()) std::fprintf(stderr, "tarselsim: hung up the line\n");
    sim.stop();
    return 0;
}
