#pragma once
// The program's version, defined once: the splash window, the about box, the
// first-start dialog's caption and the support address all derive from it.

struct ProgramVersion {
    int majorVersion;
    int minorVersion;
    int revision;
};

inline constexpr ProgramVersion kProgramVersion{2, 4, 0};
