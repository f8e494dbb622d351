#pragma once
// The name of a dive's mode as the dive pages and the printed pages show it.

#include <QString>

class Dive;

// "Nitrox", "Air", "Bottom Time" or "Free Dive" (the same words in every
// language); empty for a mode of no known name.
QString diveModeName(const Dive& dive);
