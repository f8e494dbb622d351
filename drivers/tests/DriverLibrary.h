/*
 * Loads one driver library, resolves its five entry points by name and unloads it on destruction.
 * A failed load or a missing symbol throws nothing and leaves null pointers. Callers therefore
 * check ok() before they call through any of them.
 */
#pragma once
// A driver library opened by full path from the program folder, as VUMO opens it.

#include "DriverExports.h"

#include <cstdint>
#include <dlfcn.h>
#include <string>

struct DriverLibrary {
    explicit DriverLibrary(const std::string& file) {
        // The two parts are joined without a separator, so one of them must bring the slash.
        handle = ::dlopen((std::string(VUMO_PROGRAM_DIR) + file).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        getVersion = reinterpret_cast<driverExports::GetVersion*>(::dlsym(handle, "getVersion"));
        getDownloadStatus = reinterpret_cast<driverExports::GetDownloadStatus*>(::dlsym(handle, "getDownloadStatus"));
        startDownload = reinterpret_cast<driverExports::StartDownload*>(::dlsym(handle, "startDownload"));
        getProgress = reinterpret_cast<driverExports::GetProgress*>(::dlsym(handle, "getProgress"));
        downloadProfile = reinterpret_cast<driverExports::DownloadProfile*>(::dlsym(handle, "downloadProfile"));
    }
    ~DriverLibrary() { close(); }
    DriverLibrary(const DriverLibrary&) = delete;
    DriverLibrary& operator=(const DriverLibrary&) = delete;

    // Nulling the handle lets the destructor run after an explicit close without a second dlclose;
    // the function pointers keep their values but must not be called any more.
    void close() {
        if (handle) ::dlclose(handle);
        handle = nullptr;
    }
    bool ok() const {
        return handle && getVersion && getDownloadStatus && startDownload && getProgress && downloadProfile;
    }

    void* handle = nullptr;
    driverExports::GetVersion* getVersion = nullptr;
    driverExports::GetDownloadStatus* getDownloadStatus = nullptr;
    driverExports::StartDownload* startDownload = nullptr;
    driverExports::GetProgress* getProgress = nullptr;
    driverExports::DownloadProfile* downloadProfile = nullptr;
};
