#pragma once
// The dive filter as the statement text the main window runs: the default
// filter, one part per checked condition, and the date order. Only digits,
// date literals and fixed words reach the text; what the user typed is checked
// to be a whole number of at most five digits before it is written.

#include "filter/FilterChoices.h"

#include <QString>
#include <vector>

struct FilterContext {
    QString defaultFilter;       // "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL"
    bool imperial = false;       // depths typed in feet
    int16_t bottomTimeCode = 2;  // 3 for the Tarsel family
};

struct FilterBuild {
    bool ok = true;
    QString text;               // the filter, when ok
    std::vector<int> messages;  // texts 3015..3018 of the failed checks, in order
};

// Every check runs, so one OK can report a date and a depth failure together.
FilterBuild buildDiveFilter(const FilterChoices& choices, const FilterContext& context);

// A depth bound as typed: digits only, one to five of them.
bool isDepthBound(const QString& text);
