#pragma once
// Constants of the Kavo tissue model (codes 1 and 2): eleven nitrogen
// compartments in feet of sea water with linear M-values, stops every 10 ft.
// The factor columns are the values the dive computers use; they differ from
// the exponentials of the half-times in the fourth or fifth decimal, so they are
// kept exactly as written and no exponential is ever evaluated.

#include "model/Dive.h"

#include <array>
#include <cstdint>

namespace kavo {

inline constexpr int TISSUES = 11;
inline constexpr int MAX_STOP = 8;
// Per-sample tables hold 0..901: at most 900 samples (300 minutes).
inline constexpr int SAMPLE_LIMIT = Dive::MAX_KAVO_MODEL_SAMPLES;
inline constexpr int TABLE_SIZE = SAMPLE_LIMIT + 2;

inline constexpr std::array<float, TISSUES> HALF_TIME = {2.5f, 5, 10, 20, 30, 40, 60, 80, 120, 240, 480};
// Surface M-value (fsw) and its growth per 10-ft stop.
inline constexpr std::array<float, TISSUES> M0 = {108.9f, 94.4f, 77.4f, 64, 57.7f, 53.3f, 48, 47, 46, 44.5f, 42.9f};
inline constexpr std::array<float, TISSUES> DM = {23, 20, 18, 16, 14, 12.5f, 12, 11.5f, 11, 10.5f, 9.6f};
// Share of the gap to the inspired pressure taken up in one 20-s sample.
inline constexpr std::array<float, TISSUES> U20 = {0.08825962f,   0.04514903f,   0.022835238f,  0.011483555f,
                                                   0.007670431f,  0.005758357f,  0.0038425983f, 0.002883335f,
                                                   0.0019231484f, 0.0009620369f, 0.0004811342f};
// Share of the gap left after one minute and after ten minutes.
inline constexpr std::array<float, TISSUES> D1 = {0.7579029f,  0.8705762f, 0.9330467f,  0.96594346f,
                                                  0.97716475f, 0.9828242f, 0.98851645f, 0.9913749f,
                                                  0.99424165f, 0.9971167f, 0.99855727f};
inline constexpr std::array<float, TISSUES> D10 = {0.062536806f, 0.2500736f,  0.5000736f, 0.7071588f,
                                                   0.79373944f,  0.84092736f, 0.8909206f, 0.9170209f,
                                                   0.94388586f,  0.9715379f,  0.9856662f};

// Altitude classes 0..3: surface pressure (metres of sea water) and feet per metre
// used for the inspired pressure.
inline constexpr std::array<float, 4> SURFACE_MSW = {10, 9, 8, 7};
inline constexpr std::array<float, 4> FEET_PER_METRE = {3.3f, 3.663f, 4.026f, 4.389f};

// Stop k: depth 10k ft, absolute pressure 33 + 10k fsw.
inline constexpr std::array<float, MAX_STOP + 1> STOP_FEET = {0, 10, 20, 30, 40, 50, 60, 70, 80};
inline constexpr std::array<float, MAX_STOP + 1> STOP_ABSOLUTE_FSW = {33, 43, 53, 63, 73, 83, 93, 103, 113};

inline constexpr double ASCENT_FT_PER_MIN = 50;
// Feet per metre for the stops, whatever the altitude class.
inline constexpr double FEET_PER_METRE_STOPS = 3.3;
inline constexpr double N2_AIR = 0.79;
// Inspired nitrogen at the surface on air (33 x 0.79 fsw).
inline constexpr double SURFACE_PIN2 = 26.07;
inline constexpr int16_t MINUTES_CAP = 99;

}  // namespace kavo
