#pragma once
// What the fake drivers (libR750.so, libKavo.so, libR350.so built for the
// tests) have in common: the state of a scripted download, the log of the
// calls, and the exports that behave alike in every fake. Compiled into each
// fake library; each fake defines fakeState() over its own state.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#define EXPORT extern "C" __attribute__((visibility("default")))

struct FakeDriverState {
    int32_t version = 0;
    int32_t statusBeforeStart = 0;  // what getDownloadStatus answers before startDownload
    int32_t start = 1;
    int32_t polls = 3;  // getProgress calls until the download has finished
    int32_t result = 0;
    bool running = false;
    int32_t progressCalls = 0;
    int32_t lastPort = 0;
    std::map<std::string, int32_t> calls;
    std::string order;  // the calls in order, blank-separated
};

// The state of this library's fake.
FakeDriverState& fakeState();

// Notes a call of export `name`.
void called(const char* name);

// Copies at most `len` cells of `src` into `dst`.
void copyInto(int32_t* dst, int32_t len, const std::vector<int32_t>& src);
