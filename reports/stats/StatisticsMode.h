#pragma once
// Which dives the statistics cover. The setting's bit 1 asks every time, bit 2
// chooses all logbooks of the configured dive computer (clear: the current
// logbook). Without a selected logbook there is nothing to ask: all logbooks.

#include <cstdint>

namespace statsmode {

constexpr int16_t ALL_LOGBOOKS = 2;
constexpr int16_t CURRENT_LOGBOOK = 0;
constexpr int16_t CANCELLED = -1;

struct Decision {
    bool ask = false;             // show the question; its answer is the mode
    int16_t mode = ALL_LOGBOOKS;  // the mode when not asking
};

Decision decide(int16_t setting, int32_t currentLogbookID);

// The setting stored by "do not show this window next time": asking stops and
// the stored choice between all and current logbook stays, whichever button.
inline int16_t settingAfterDontAsk(int16_t setting) { return static_cast<int16_t>((setting ^ 1) & 3); }

inline bool coversAllLogbooks(int16_t mode) { return (mode & 2) != 0; }

}  // namespace statsmode
