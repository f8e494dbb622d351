#pragma once
// Gives the about box's version probe (driverVersions) the drivers' answers.

void installDriverVersionProbe();
