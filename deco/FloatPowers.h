#pragma once
// Whole powers of a 32-bit factor, built the way the dive computers build them:
// by multiplying the factor n times, the product kept as a 32-bit float after
// every step. Small powers are looked up, larger ones built on the spot; both
// give the same value.

#include <array>
#include <cstddef>
#include <cstdint>

class FloatPowers {
public:
    static constexpr int32_t CACHED = 128;

    explicit FloatPowers(float base = 1.0f) { setBase(base); }

    void setBase(float base) {
        m_base = base;
        float p = 1.0f;
        for (int32_t n = 0; n < CACHED; ++n) {
            m_table[static_cast<std::size_t>(n)] = p;
            p = static_cast<float>(static_cast<double>(p) * base);
        }
    }

    // base^n for n >= 0; 1 for n <= 0.
    float operator()(int32_t n) const {
        if (n <= 0) return 1.0f;
        if (n < CACHED) return m_table[static_cast<std::size_t>(n)];
        float p = m_table[CACHED - 1];
        for (int32_t k = CACHED - 1; k < n; ++k) p = static_cast<float>(static_cast<double>(p) * m_base);
        return p;
    }

private:
    float m_base = 1.0f;
    std::array<float, CACHED> m_table{};
};
