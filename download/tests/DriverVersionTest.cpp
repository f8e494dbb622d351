/*
 * Checks that a driver's version is found by name in the current program folder, both directly and
 * through the probe that driverVersions asks.
 */
#include "DownloadTestSupport.h"
#include "DriverVersion.h"
#include "DriverVersionProbe.h"
#include "platform/DriverVersions.h"
#include "platform/AppError.h"
#include "platform/ErrorNumberOf.h"
#include "platform/ProgramFolder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
int32_t errorOf(const QString& name) {
    return errorNumberOf([&] { driverVersion(name); });
}
}  // namespace

TEST(DriverVersion, AsksTheNamedDriverAndFeedsTheAboutBox) {
    // A program folder without drivers: each one is reported missing. (A library
    // stays loaded once found, so the missing case comes first.)
    QTemporaryDir empty;
    programFolder::setOverride(empty.path());
    EXPECT_EQ(errorOf("Kavo"), ErrorNumber::FileNotFound);
    EXPECT_EQ(errorOf("R350"), ErrorNumber::FileNotFound);
    installDriverVersionProbe();
    // Through the probe a missing driver gives an empty optional, where the direct query raised an
    // error.
    EXPECT_EQ(driverVersions::versionOf("Kavo"), std::nullopt);

    programFolder::setOverride(fakeProgramFolder());
    fakeR750::reset();
    fakeR750::setVersion(108);
    EXPECT_EQ(driverVersion("R750"), 108);
    // The name is the bare "R750"; the library's file name is refused with error 5.
    EXPECT_EQ(errorOf("libR750.so"), 5);
    EXPECT_EQ(driverVersions::versionOf("R750"), std::optional<int32_t>(108));
    EXPECT_TRUE(driverVersions::versionOf("Kavo").has_value());
    // Probe and folder override would outlast this test, so both are undone here.
    driverVersions::install(nullptr);
    programFolder::clearOverride();
}
