#include "DownloadTestSupport.h"
#include "DriverVersion.h"
#include "gui/platform/DriverVersions.h"
#include "platform/AppError.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {
int32_t errorOf(const QString& name) {
    try {
        driverVersion(name);
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}
}  // namespace

TEST(DriverVersion, AsksTheNamedDriverAndFeedsTheAboutBox) {
    programFolder::setOverride(fakeProgramFolder());
    fakeR750::reset();
    fakeR750::setVersion(108);
    EXPECT_EQ(driverVersion("R750"), 108);
    // The fake program folder holds no Kavo or R350 library.
    EXPECT_EQ(errorOf("Kavo"), ErrorNumber::FileNotFound);
    EXPECT_EQ(errorOf("R350"), ErrorNumber::FileNotFound);
    EXPECT_EQ(errorOf("libR750.so"), 5);

    installDriverVersionProbe();
    EXPECT_EQ(driverVersions::versionOf("R750"), std::optional<int32_t>(108));
    EXPECT_EQ(driverVersions::versionOf("Kavo"), std::nullopt);
    driverVersions::install(nullptr);
    programFolder::clearOverride();
}
