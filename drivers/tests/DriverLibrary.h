#pragma once
// A driver library opened by full path from the program folder, as VUMO opens it.

#include <cstdint>
#include <dlfcn.h>
#include <string>

struct DriverLibrary {
    using Fn0 = int32_t (*)();
    using FnStart = int32_t (*)(int32_t);
    using FnFetch = int32_t (*)(uint32_t*, int32_t, uint32_t*, int32_t);

    explicit DriverLibrary(const std::string& file) {
        handle = ::dlopen((std::string(VUMO_PROGRAM_DIR) + file).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        getVersion = reinterpret_cast<Fn0>(::dlsym(handle, "getVersion"));
        getDownloadStatus = reinterpret_cast<Fn0>(::dlsym(handle, "getDownloadStatus"));
        startDownload = reinterpret_cast<FnStart>(::dlsym(handle, "startDownload"));
        getProgress = reinterpret_cast<Fn0>(::dlsym(handle, "getProgress"));
        downloadProfile = reinterpret_cast<FnFetch>(::dlsym(handle, "downloadProfile"));
    }
    ~DriverLibrary() { close(); }
    DriverLibrary(const DriverLibrary&) = delete;
    DriverLibrary& operator=(const DriverLibrary&) = delete;

    void close() {
        if (handle) ::dlclose(handle);
        handle = nullptr;
    }
    bool ok() const {
        return handle && getVersion && getDownloadStatus && startDownload && getProgress && downloadProfile;
    }

    void* handle = nullptr;
    Fn0 getVersion = nullptr;
    Fn0 getDownloadStatus = nullptr;
    FnStart startDownload = nullptr;
    Fn0 getProgress = nullptr;
    FnFetch downloadProfile = nullptr;
};
