#pragma once
// The program's version, in one place: the splash, the about box and the
// configuration dialog's caption all show it.

namespace programVersion {
inline constexpr int kMajor = 2;
inline constexpr int kMinor = 4;
inline constexpr int kRevision = 0;
inline constexpr const char* kProgramVersion = "2.4.0";
}  // namespace programVersion
