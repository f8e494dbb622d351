#pragma once
// exp(minutes x (-0.693) / T) of the RGBM compartments: the share of the gap
// to the inspired pressure left after whole minutes. Travel and stop times are
// whole minutes, so small ones are looked up; the table holds exactly what the
// expression gives, so a lookup and a fresh evaluation agree to the last bit.

#include "RgbmTables.h"

#include <array>
#include <cmath>
#include <cstdint>

class ExpMinutes {
public:
    static constexpr int32_t CACHED = 256;

    ExpMinutes() {
        for (size_t c = 0; c < rgbm::TISSUES; ++c)
            for (int32_t a = 0; a < CACHED; ++a) m_table[c][static_cast<size_t>(a)] = evaluate(c, a);
    }

    double operator()(size_t compartment, int32_t minutes) const {
        if (minutes >= 0 && minutes < CACHED) return m_table[compartment][static_cast<size_t>(minutes)];
        return evaluate(compartment, minutes);
    }

private:
    static double evaluate(size_t c, int32_t minutes) {
        return std::exp(minutes * (-rgbm::LN2) / static_cast<double>(rgbm::HALF_TIME[c]));
    }

    std::array<std::array<double, CACHED>, rgbm::TISSUES> m_table{};
};
