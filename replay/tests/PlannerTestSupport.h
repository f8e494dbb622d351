#pragma once
// Planned dives for the planner tests, made as the planner makes them.

#include "model/Dive.h"

#include <QString>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A new plan of model `code`: air, mix 21, the planner's start tissues for the
// configured code (26 for codes 1 and 2, 0.79 for the RGBM codes), no samples.
DivePtr newPlan(int32_t code);
// Samples at these depths in tenths of a metre, the other values 0.
void addDepths(Dive& dive, const std::vector<float>& tenths);
