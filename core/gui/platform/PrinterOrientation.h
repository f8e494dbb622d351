#pragma once
// The program's current printer and its orientation switches.

class QPrinter;

QPrinter& currentPrinter();
// Each returns true unless the printer reports the other orientation afterwards,
// and false on any failure.
bool setPrinterPortrait();
bool setPrinterLandscape();
