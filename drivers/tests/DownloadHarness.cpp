/*
 * Gives the tests the thread count that liveThreads keeps.
 */
#include "DownloadHarness.h"

#include "LiveThreads.h"

int threadCount() { return liveThreads::count(); }
