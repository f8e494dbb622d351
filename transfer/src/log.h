// The library's text log: R750.log in the host's current directory.
#pragma once

#include <cstdint>

namespace r750 {

// Entry levels; an entry is written when its level is at or below the threshold.
enum LogLevel : int { LOG_ERROR = 2, LOG_INFO = 4, LOG_DEBUG = 5 };

// The threshold is a constant of the library: no export changes it.
inline constexpr int logLevel = LOG_INFO;

// Creates (or empties) "R750.log" in the current directory and sends every later
// entry there. When the file cannot be created, entries go to standard error.
void logOpen();
// Closes the file when the library is unloaded, so nothing is left dangling.
void logClose();

void LogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the 32768-byte image to "EepromProfile.bin", only at the most detailed level.
void DumpEepromImage(const uint8_t* image, uint32_t size);

}  // namespace r750
