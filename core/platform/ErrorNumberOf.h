#pragma once
// For tests: the number of the AppError a call raises, 0 when it raises none.

#include "platform/AppError.h"

#include <cstdint>

template <typename F>
int32_t errorNumberOf(F&& call) {
    try {
        call();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}
