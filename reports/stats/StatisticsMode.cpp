/*
 * Turns the stored setting and the logbook ID, -1 for none, into a question or mode.
 */
#include "stats/StatisticsMode.h"

namespace statsmode {

Decision decide(int16_t setting, int32_t currentLogbookID) {
    if ((setting & 1) != 0 && currentLogbookID != -1) return {true, ALL_LOGBOOKS};
    if (currentLogbookID == -1) return {false, ALL_LOGBOOKS};
    return {false, setting};
}

}  // namespace statsmode
