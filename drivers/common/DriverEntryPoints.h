#pragma once
// What each driver library defines for the entry points it shares with the
// other (DriverEntryPoints.cpp, built into each library): its state block and
// its acquisition routine. Both stay hidden inside the library.

#include "DriverRuntime.h"

namespace ti {

extern DriverRuntime DC_GlobScaricoDati;

// Runs on the driver's thread: the download from the dive computer on the
// port of `lavoro`, into the arrays of the result.
Risultato AcquisizioneDati(const Lavoro& lavoro);

}  // namespace ti
