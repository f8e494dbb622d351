// Loads the built libR750.so afresh for each test, inside a private working folder
// (the library writes R750.log into the current directory when it loads), and
// offers the simulator and a download loop.
#pragma once

#include "image_builder.h"
#include "r750/R750.h"
#include "simulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

// Tests reach the library only through the function pointers in `api`, whose types come from the
// header's declarations, so a changed signature shows up at compile time. SetUp enters a fresh
// folder and load() fills the table. A test then typically calls simulate() to put a device behind
// a port, download() to start and poll a transfer, and fetch() to size, fill and check the arrays.
// TearDown unloads the library before it destroys the simulators.
struct R750Api {
    decltype(&::DllMain) DllMain;
    decltype(&::StartBSL) StartBSL;
    decltype(&::getVersion) getVersion;
    decltype(&::getDownloadStatus) getDownloadStatus;
    decltype(&::downloadProfile) downloadProfile;
    decltype(&::startDownload) startDownload;
    decltype(&::getProgress) getProgress;
    decltype(&::DataDim) DataDim;
    decltype(&::EsisteSeriale) EsisteSeriale;
    decltype(&::DimensioneProfili) DimensioneProfili;
    decltype(&::DimensioneFree) DimensioneFree;
    decltype(&::stopDownload) stopDownload;
    decltype(&::getTransmissionStatus) getTransmissionStatus;
    decltype(&::getSyncroStatus) getSyncroStatus;
    decltype(&::getDCType) getDCType;
    decltype(&::getVersionEx) getVersionEx;
};

// The vectors come back without their guard cells, while `n` and `m` keep the sizes exactly as the
// library reported them.
struct Fetched {
    std::vector<int32_t> stor, profiles, free;
    int32_t n = 0, m = 0;
};

class R750Test : public ::testing::Test {
protected:
    static constexpr int32_t PORT = 5;

    void SetUp() override {
        oldCwd_ = std::filesystem::current_path();
        char tmpl[] = "/tmp/r750test.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::filesystem::current_path(dir_);
        load();
    }

    void TearDown() override {
        // The library goes first, while the simulators behind its ports still exist. The working
        // directory is restored before the folder is deleted, so the process is not left standing
        // in a removed directory.
        unload();
        sims_.clear();
        std::filesystem::current_path(oldCwd_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void load() {
        // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a test, and
        // RTLD_LOCAL keeps the library's symbols out of the global scope.
        handle_ = ::dlopen(VUMO_PROGRAM_DIR "libR750.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << ::dlerror();
        // EXPECT rather than ASSERT, because a lambda that returns a value cannot use ASSERT; a
        // missing export is reported by name and leaves a null pointer in the table.
        auto sym = [&](const char* name) {
            void* p = ::dlsym(handle_, name);
            EXPECT_NE(p, nullptr) << name;
            return p;
        };
// `#name` turns the member's name into the string to look up, so each member must be spelled
// exactly like the export.
#define R750_SYM(name) api.name = reinterpret_cast<decltype(api.name)>(sym(#name))
        R750_SYM(DllMain);
        R750_SYM(StartBSL);
        R750_SYM(getVersion);
        R750_SYM(getDownloadStatus);
        R750_SYM(downloadProfile);
        R750_SYM(startDownload);
        R750_SYM(getProgress);
        R750_SYM(DataDim);
        R750_SYM(EsisteSeriale);
        R750_SYM(DimensioneProfili);
        R750_SYM(DimensioneFree);
        R750_SYM(stopDownload);
        R750_SYM(getTransmissionStatus);
        R750_SYM(getSyncroStatus);
        R750_SYM(getDCType);
        R750_SYM(getVersionEx);
#undef R750_SYM
    }

    void unload() {
        if (handle_) ::dlclose(handle_);
        // Clearing the handle makes a second unload() harmless, so a test may unload by itself
        // before TearDown does. The pointers in `api` stay stale until load() runs again.
        handle_ = nullptr;
    }

    // Starts a simulator and points port `port` at it.
    tarselsim::Simulator& simulate(tarselsim::SimOptions opt, int32_t port = PORT) {
        auto sim = std::make_unique<tarselsim::Simulator>(std::move(opt));
        EXPECT_TRUE(sim->open());
        sim->start();
        // The device path is read only after open() has been called on the simulator.
        pointPort(port, sim->devicePath());
        sims_.push_back(std::move(sim));
        // The reference survives later simulate() calls: when `sims_` grows only the unique_ptrs
        // move, not the simulators they own.
        return *sims_.back();
    }

    // Port 5 becomes the variable VUMO_COM5; an earlier value is overwritten, so pointing the same
    // port again replaces its device.
    static void pointPort(int32_t port, const std::string& path) {
        ::setenv(("VUMO_COM" + std::to_string(port)).c_str(), path.c_str(), 1);
    }

    // The host's polling loop: returns the number of getProgress calls.
    int poll(int maxCalls = 2000) {
        int calls = 0;
        // Status 1 keeps the loop going. `maxCalls` bounds a transfer that never leaves that
        // state, and a return value equal to it may mean the loop gave up.
        while (api.getDownloadStatus() == 1 && calls < maxCalls) {
            lastPercent = api.getProgress();
            percents.push_back(lastPercent);
            ++calls;
        }
        return calls;
    }

    int download(int32_t port = PORT) {
        EXPECT_EQ(api.EsisteSeriale(port), 1);
        EXPECT_EQ(api.startDownload(port), 1);
        return poll();
    }

    // Sizes and fills the arrays as VUMO does; `guard` extra cells after each array
    // must stay untouched.
    Fetched fetch(int guard = 8) {
        Fetched f;
        f.n = api.DimensioneProfili();
        f.m = api.DimensioneFree();
        f.stor.assign(13 + guard, GUARD);
        // At least one cell is allocated besides the guard, so data() has real storage even for a
        // size of 0 and no guard. The library is still told the true size `f.n`.
        f.profiles.assign(std::max(f.n, 1) + guard, GUARD);
        f.free.assign(std::max(f.m, 1) + guard, GUARD);
        EXPECT_EQ(api.downloadProfile(f.stor.data(), 13, f.profiles.data(), f.n, f.free.data(), f.m), 0);
        for (int i = 0; i < guard; ++i) {
            EXPECT_EQ(f.stor[13 + i], GUARD);
            // The guard starts right after the reported size: with n = 0 and guard = 8, cells 0 to
            // 7 of the 9 allocated are checked.
            EXPECT_EQ(f.profiles[std::max(f.n, 0) + i], GUARD);
            EXPECT_EQ(f.free[std::max(f.m, 0) + i], GUARD);
        }
        f.stor.resize(13);
        f.profiles.resize(std::max(f.n, 0));
        f.free.resize(std::max(f.m, 0));
        return f;
    }

    // Reads from `dir_` rather than the current directory; if the file cannot be opened the result
    // is an empty string.
    std::string log() const {
        std::ifstream in(dir_ / "R750.log");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::filesystem::path dir() const { return dir_; }

    static constexpr int32_t GUARD = -77777;
    R750Api api{};
    int lastPercent = -1;
    // Grows over every poll() of a test and is not cleared between downloads.
    std::vector<int> percents;

private:
    std::filesystem::path oldCwd_, dir_;
    void* handle_ = nullptr;
    std::vector<std::unique_ptr<tarselsim::Simulator>> sims_;
};

inline double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}
