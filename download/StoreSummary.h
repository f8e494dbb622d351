#pragma once
// What a store did: the dives read, those with samples, the rows written and
// the rows the logbook refused because it already holds a dive of that start.
// The dialog shows it once the rows are committed, never before: a count of
// logged dives is a promise that they are in the logbook.

#include <QString>
#include <cstdint>

struct StoreSummary {
    int32_t total = 0;
    int32_t withProfile = 0;
    int32_t logged = 0;
    int32_t alreadyInLogbook = 0;

    // Texts 3026, 3027, 3040, 3041 and 3042 with the counts, one a line.
    QString text() const;
    // The information box titled with text 1002.
    void show() const;
};
