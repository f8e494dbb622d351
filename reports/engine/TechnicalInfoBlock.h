#pragma once
// The two violation tests the Technical Info block (and the main window's
// Technical Info page) apply to nitrox dives.

class Dive;

// The greatest CNS of the dive is above 75 per cent.
bool hasCnsViolation(const Dive& dive);
// The oxygen partial pressure at the greatest depth (10 m of water a bar),
// rounded to single precision, is above the dive's PPO2 limit.
bool hasPpo2Violation(const Dive& dive);
