#include "log.h"

#include <cstdarg>
#include <cstdio>

namespace r750 {

namespace {

// Before the load-time initialiser has run, entries go to standard error.
std::FILE* logStream = nullptr;
bool logFileOwned = false;

std::FILE* stream() { return logStream ? logStream : stderr; }

void writeEntry(int level, const char* tag, const char* format, va_list args) {
    if (level > logLevel) return;
    std::FILE* out = stream();
    // A log that cannot be written never fails an operation: errors are ignored.
    std::fputs(tag, out);
    std::vfprintf(out, format, args);
    std::fflush(out);
}

}  // namespace

void logOpen() {
    logClose();
    std::FILE* f = std::fopen("R750.log", "we");
    if (f) {
        logStream = f;
        logFileOwned = true;
    }
}

void logClose() {
    if (logFileOwned && logStream) std::fclose(logStream);
    logStream = nullptr;
    logFileOwned = false;
}

void LogDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeEntry(LOG_DEBUG, "[DEBUG]", format, args);
    va_end(args);
}

void LogInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeEntry(LOG_INFO, "[INFO]", format, args);
    va_end(args);
}

void LogError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeEntry(LOG_ERROR, "[ERROR]", format, args);
    va_end(args);
}

void DumpEepromImage(const uint8_t* image, uint32_t size) {
    if constexpr (logLevel != LOG_DEBUG) {
        (void)image;
        (void)size;
        return;
    } else {
        std::FILE* f = std::fopen("EepromProfile.bin", "wbe");
        if (!f) return;  // a dump that cannot be created is skipped
        std::fwrite(image, 1, size, f);
        std::fclose(f);
    }
}

}  // namespace r750
