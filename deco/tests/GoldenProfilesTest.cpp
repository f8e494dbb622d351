// Golden profiles: square dives at 30 m and 40 m and a multi-level dive with a
// decompression stop, computed by both models through Profile and frozen under
// golden/. A recompute must give the very same text. Set VUMO_UPDATE_GOLDEN=1
// to write the files again after a reviewed change of the models.

#include "DiveProfiles.h"
#include "GoldenDump.h"
#include "Profile.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct GoldenCase {
    const char* file;
    int32_t code;
    std::function<DivePtr()> make;
};

const GoldenCase kCases[] = {
    {"kavo_square30.txt", dcKavo, [] { return diveprofiles::square(30, 25); }},
    {"kavo_square40.txt", dcKavo, [] { return diveprofiles::square(40, 15); }},
    {"kavo_multilevel.txt", dcKavo, [] { return diveprofiles::multiLevel(); }},
    {"rgbm_square30.txt", dcKavoRGBM, [] { return diveprofiles::square(30, 25); }},
    {"rgbm_square40.txt", dcKavoRGBM, [] { return diveprofiles::square(40, 15); }},
    {"rgbm_multilevel.txt", dcKavoRGBM, [] { return diveprofiles::multiLevel(); }},
};

QString goldenPath(const char* file) {
    return QStringLiteral(VUMO_SOURCE_DIR "deco/tests/golden/") + QLatin1String(file);
}

class GoldenProfilesTest : public ::testing::TestWithParam<GoldenCase> {
protected:
    TestEnvironment env;
};

TEST_P(GoldenProfilesTest, RecomputeMatchesTheFrozenProfile) {
    const GoldenCase& c = GetParam();
    Settings::instance().setCurrentDiveComputer(c.code);
    DivePtr dive = c.make();
    diveprofiles::saturateAtSurface(*dive, c.code == dcKavo);
    Profile profile;
    profile.setCurrentDive(dive);
    profile.compute();
    const QString text = golden::dump(profile);

    if (qEnvironmentVariableIsSet("VUMO_UPDATE_GOLDEN")) {
        QFile out(goldenPath(c.file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
    }
    QFile in(goldenPath(c.file));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << c.file;
    EXPECT_EQ(QString::fromUtf8(in.readAll()).toStdString(), text.toStdString()) << c.file;

    // Computing again on the same object changes nothing.
    profile.compute();
    EXPECT_EQ(golden::dump(profile).toStdString(), text.toStdString()) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Models, GoldenProfilesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
