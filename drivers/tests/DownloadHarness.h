#pragma once
// Runs one download through the exports the way the host does: start, poll
// while the status is 1, fetch into arrays of the host's sizes.

#include "DriverLibrary.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

struct HostArrays {
    // The host's arrays: 7 history cells and 30001 profile cells, zero-filled.
    std::vector<int32_t> history = std::vector<int32_t>(7, 0);
    std::vector<int32_t> profiles = std::vector<int32_t>(30001, 0);
};

struct DownloadRun {
    int32_t started = 0;
    int32_t finalStatus = 0;        // the status that ended the poll
    int32_t result = -99;           // downloadProfile
    std::vector<int32_t> progress;  // every value getProgress gave
    HostArrays arrays;
    std::chrono::milliseconds took{0};
};

inline void pointPortAt(int port, const std::string& device) {
    ::setenv(("VUMO_COM" + std::to_string(port)).c_str(), device.c_str(), 1);
}

// lenStor: 4 for Kavo, 7 for R350, as the host passes them.
inline DownloadRun runDownload(DriverLibrary& lib, int port, int32_t lenStor) {
    DownloadRun run;
    const auto t0 = std::chrono::steady_clock::now();
    run.started = lib.startDownload(port);
    const auto limit = t0 + std::chrono::seconds(20);
    while ((run.finalStatus = lib.getDownloadStatus()) == 1 && std::chrono::steady_clock::now() < limit) {
        run.progress.push_back(lib.getProgress());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.result = lib.downloadProfile(run.arrays.history.data(), lenStor, run.arrays.profiles.data(), 30000);
    run.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    return run;
}

// Threads of this process that have not begun to exit; a driver that leaves
// one running shows here, one it has joined does not.
int threadCount();
