#pragma once
// A rectangle of a page in twips, filled by a page routine and read (or
// completed) by the block or graph it is given to.

#include <cstdint>

struct PageRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};
