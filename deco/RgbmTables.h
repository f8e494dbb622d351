#pragma once
// Constants of the RGBM tissue model (codes 4, 8, 16, 32, 64, 128): ten
// nitrogen compartments in bar with exponential uptake and linear M-values,
// stops every 3 m down to 24 m.

#include "model/Dive.h"

#include <array>
#include <cstdint>

namespace rgbm {

inline constexpr int TISSUES = 10;
inline constexpr int MAX_STOP = 8;
// Per-sample tables hold 0..15001.
inline constexpr int SAMPLE_LIMIT = Dive::MAX_RGBM_MODEL_SAMPLES;
inline constexpr int TABLE_SIZE = SAMPLE_LIMIT + 2;
// Compartments 0..6 take the repetitive-dive reduction.
inline constexpr int REDUCED_TISSUES = 7;

inline constexpr std::array<float, TISSUES> HALF_TIME = {2.5f, 5, 10, 20, 30, 40, 60, 80, 120, 240};
inline constexpr std::array<float, TISSUES> M0 = {3.3f,   2.861f, 2.345f, 1.939f, 1.748f,
                                                  1.615f, 1.455f, 1.424f, 1.394f, 1.348f};
// M-value growth per 3-m stop (bar).
inline constexpr std::array<float, TISSUES> SLOPE = {0.751f, 0.654f, 0.556f, 0.523f, 0.457f,
                                                     0.409f, 0.393f, 0.375f, 0.359f, 0.343f};

inline constexpr std::array<float, MAX_STOP + 1> STOP_DEPTH = {0, 3, 6, 9, 12, 15, 18, 21, 24};
// A literal table: entries 4 and 5 are 2.21 and 2.51, not 1 + 0.303k.
inline constexpr std::array<float, MAX_STOP + 1> STOP_PRESSURE = {1,     1.303f, 1.606f, 1.909f, 2.21f,
                                                                  2.51f, 2.818f, 3.121f, 3.424f};
// Surface pressure (bar) of the altitude classes 0..3.
inline constexpr std::array<float, 4> SURFACE_PRESSURE = {1, 0.858f, 0.766f, 0.657f};

inline constexpr double ASCENT_SPEED = 10;  // m/min
inline constexpr double BAR_PER_METRE_SALT = 0.102564102564;
inline constexpr double N2_AIR = 0.79;
inline constexpr double N2_AIR_HALF = 0.395;
// ln 2 as the dive computers write it.
inline constexpr double LN2 = 0.693;
// Exponent of one 20-s sample: -13.86 / (60 x T).
inline constexpr double SAMPLE_EXPONENT = -13.86;
inline constexpr int16_t MINUTES_CAP = 99;
// Start of the no-decompression search: no limit found.
inline constexpr int16_t NO_LIMIT = 200;

// Personal (conservatism) factor 0, 1, 2; any other value counts as 0.
inline float personalFactor(int16_t setting) {
    switch (setting) {
    case 1: return 0.95f;
    case 2: return 0.9f;
    default: return 1.0f;
    }
}

}  // namespace rgbm
