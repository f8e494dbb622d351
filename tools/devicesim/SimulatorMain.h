#pragma once
// The command line shared by kavosim and r350sim.

namespace devicesim {

// Options: --model CODE, --dives N, --samples N, --bad-checksum N, --refuse N,
// --faults-from K, --silent-after K, --hang-up-after K, --delay MS; --help tells
// what each fault plays.
// Serves until interrupted; returns the process exit status.
int runSimulator(const char* program, int defaultModel, const int* models, int modelCount, int argc, char** argv);

}  // namespace devicesim
