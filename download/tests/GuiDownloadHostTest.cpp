// The program's download host between the status queries of a poll.

#include "GuiDownloadHost.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

TEST(GuiDownloadHostTest, AWaitingPassLetsMessagesThroughAndDoesNotReturnAtOnce) {
    GuiDownloadHost host;
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    QElapsedTimer clock;
    clock.start();
    host.letEventsThroughFor(10);
    EXPECT_TRUE(delivered);
    // With nothing else pending it sleeps out the wait instead of spinning.
    EXPECT_GE(clock.elapsed(), 10);
}
