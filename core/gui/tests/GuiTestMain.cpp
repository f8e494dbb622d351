// main() of the window tests: one QApplication for the whole test program,
// headless unless the caller chose a platform.
#include "gui/platform/FontSubstitutions.h"
#include "platform/LiveThreads.h"

#include <QApplication>
#include <QThreadPool>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {
// Painting hands work to Qt's global thread pool, whose threads run detached:
// the pool's end waits until each has finished its work, not until it has
// ended. One still ending when the program exits holds its thread data only
// where the leak check at exit no longer looks. Stop the pool and wait until
// its threads are gone (at most a few seconds: ending takes microseconds).
void endThePooledThreads() {
    QThreadPool::globalInstance()->waitForDone();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (liveThreads::named("Thread (pooled)") > 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    endThePooledThreads();
    return result;
}
