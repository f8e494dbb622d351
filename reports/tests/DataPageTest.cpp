// The data and profile page and its three blocks: cuts, choices, units, the
// model heading, the Air-family rows, the violation marks and depth rounding.
#include "PrintTestSupport.h"
#include "engine/DataPage.h"
#include "engine/TechnicalInfoBlock.h"

#include <gtest/gtest.h>

namespace {

using Kind = RecordingPageDevice::Kind;
using Op = RecordingPageDevice::Op;

constexpr double SW = 15000, SH = 11000;
// Block corners on a 15000 x 11000 page.
constexpr double GENERAL_X = 2000, GENERAL_Y = 1600;
constexpr double SETTINGS_X = SW / 2 + 3100, SETTINGS_Y = 1600;
constexpr double TECH_X = SW / 2 + 3100, TECH_Y = SH / 2 + 300;

double rowY(double top, int n) { return top + 800 + 250.0 * (n - 1); }

std::unique_ptr<RecordingPageDevice> dataPage(const DivePtr& dive) {
    auto d = std::make_unique<RecordingPageDevice>(SW, SH, true);
    PageContext context = contextFor(*d);
    auto profile = profileOf(dive);
    printProfileData(context, *profile);
    return d;
}

// What is written at a place: a text, "✓" for a check mark, or null.
std::optional<QString> at(const RecordingPageDevice& d, double x, double y) {
    for (const Op& op : d.ops()) {
        if (op.x1 != x || op.y1 != y) continue;
        if (op.kind == Kind::Text) return op.text;
        if (op.kind == Kind::CheckMark) return QStringLiteral("✓");
    }
    return std::nullopt;
}

std::optional<int32_t> colorAt(const RecordingPageDevice& d, double x, double y) {
    for (const Op& op : d.ops())
        if (op.kind == Kind::Text && op.x1 == x && op.y1 == y) return op.color;
    return std::nullopt;
}

std::optional<QString> general(const RecordingPageDevice& d, int n) {
    return at(d, GENERAL_X + 2050, rowY(GENERAL_Y, n));
}
std::optional<QString> settingsValue(const RecordingPageDevice& d, int n) {
    return at(d, SETTINGS_X + 3100, rowY(SETTINGS_Y, n));
}
std::optional<QString> technical(const RecordingPageDevice& d, int n) { return at(d, TECH_X + 3000, rowY(TECH_Y, n)); }
std::optional<int32_t> techLabelColor(const RecordingPageDevice& d, int n) {
    return colorAt(d, TECH_X + 300, rowY(TECH_Y, n));
}

DivePtr notedDive() {
    DivePtr dive = squareDive(20, 60);
    auto info = std::make_shared<diveInfo>();
    const QString longText = QString(60, QLatin1Char('x'));
    info->setDiver(longText);
    info->setLocation(longText);
    info->setPoint(longText);
    info->setInstructor(longText);
    info->setDiveMaster(longText);
    info->friends = longText;
    info->setWeight(longText);
    info->setAirTemperature(QStringLiteral("24"));
    info->setWeather(1);
    info->setActivity(-1);
    info->setWetsuit(2);
    dive->setDiveInfo(info);
    return dive;
}

}  // namespace

TEST(DataPage, GeneralInfoCutsNamesAt50AndWritesChoicesAndTheAirTemperatureUnit) {
    PrintEnvironment env;
    auto d = dataPage(notedDive());
    const QString fifty(50, QLatin1Char('x'));
    for (int row : {1, 3, 4, 8, 9, 10}) EXPECT_EQ(general(*d, row), fifty) << row;
    EXPECT_EQ(general(*d, 11), QString(60, QLatin1Char('x')));  // weights whole
    EXPECT_EQ(general(*d, 5), QStringLiteral("Overcast"));
    EXPECT_EQ(general(*d, 6), std::nullopt);  // no activity chosen
    EXPECT_EQ(general(*d, 7), QStringLiteral("Dry suit"));
    EXPECT_EQ(general(*d, 12), QStringLiteral("24 °C"));
    EXPECT_EQ(at(*d, GENERAL_X + 300, rowY(GENERAL_Y, 1)), QStringLiteral("Diver Name: "));
}

TEST(DataPage, AnEmptyAirTemperatureHasNoUnitAndAChoicePastItsListNoText) {
    PrintEnvironment env;
    DivePtr dive = notedDive();
    dive->diveInfo()->setAirTemperature(QStringLiteral("  "));
    dive->diveInfo()->setWeather(40);
    auto d = dataPage(dive);
    EXPECT_EQ(general(*d, 12), QStringLiteral("  "));  // blanks only: no unit
    EXPECT_EQ(general(*d, 5), std::nullopt);
}

TEST(DataPage, ADiveWithoutNotesShowsItsDateOnly) {
    PrintEnvironment env;
    auto d = dataPage(squareDive(20, 60));
    EXPECT_TRUE(general(*d, 2).has_value());
    EXPECT_EQ(general(*d, 1), std::nullopt);
}

TEST(DataPage, TheHeaderNamesTheDivesOwnModel) {
    PrintEnvironment env(dcLORVEK);
    auto d = dataPage(squareDive(20, 60, dcTARSEL));
    EXPECT_EQ(at(*d, 2000, 1100), QStringLiteral("Computer Model: "));
    EXPECT_NE(d->findText(QStringLiteral("Tarsel/Mirel ")), nullptr);
}

TEST(DataPage, SettingsModeRowAndGreyAirLabels) {
    PrintEnvironment env(dcTARSEL);
    DivePtr bottom = squareDive(20, 60, dcTARSEL);
    bottom->setDiveMode(3);
    auto d = dataPage(bottom);
    EXPECT_EQ(settingsValue(*d, 3), QStringLiteral("Bottom Time"));
    EXPECT_EQ(colorAt(*d, SETTINGS_X + 300, rowY(SETTINGS_Y, 6)), 0x808080);
    EXPECT_EQ(settingsValue(*d, 6), std::nullopt);  // not the Air family: labels only

    // A free-dive session prints the mode its page on the screen shows; a mode
    // of no known name prints nothing.
    DivePtr free = squareDive(20, 60, dcTARSEL);
    free->setDiveMode(2);
    EXPECT_EQ(settingsValue(*dataPage(free), 3), QStringLiteral("Free Dive"));
    DivePtr unknown = squareDive(20, 60, dcTARSEL);
    unknown->setDiveMode(7);
    EXPECT_EQ(settingsValue(*dataPage(unknown), 3), std::nullopt);
}

TEST(DataPage, AirFamilyRowsInBothVolumeMeasures) {
    PrintEnvironment env(dcLORVEK);
    DivePtr dive = squareDive(20, 60, dcLORVEK);
    dive->setVolumeMeasure(1);
    dive->setTankVolume(80);
    dive->setTankPressure(3000);
    dive->setReserve50(50);
    dive->setReserve100(100);
    dive->setReserve100Flag(1);
    dive->setAscentMode(1);
    auto imperial = dataPage(dive);
    EXPECT_EQ(settingsValue(*imperial, 6), QStringLiteral("cu.ft./psi"));
    EXPECT_EQ(settingsValue(*imperial, 7), QStringLiteral("80 cu.ft."));
    EXPECT_EQ(settingsValue(*imperial, 8), QStringLiteral("3000 psi"));
    EXPECT_EQ(settingsValue(*imperial, 9), QStringLiteral("725 psi"));
    EXPECT_EQ(settingsValue(*imperial, 10), QStringLiteral("✓"));
    EXPECT_EQ(settingsValue(*imperial, 11), QStringLiteral("1450 psi"));
    EXPECT_EQ(settingsValue(*imperial, 4), QStringLiteral("✓"));
    EXPECT_EQ(colorAt(*imperial, SETTINGS_X + 300, rowY(SETTINGS_Y, 6)), 0);  // an air dive: black labels

    dive->setVolumeMeasure(0);
    dive->setTankVolume(105);
    auto metric = dataPage(dive);
    EXPECT_EQ(settingsValue(*metric, 7), QStringLiteral("10.5 lit."));
    EXPECT_EQ(settingsValue(*metric, 8), std::nullopt);
    EXPECT_EQ(settingsValue(*metric, 9), QStringLiteral("50 bar"));
    EXPECT_EQ(settingsValue(*metric, 11), QStringLiteral("100 bar"));
}

TEST(DataPage, TechnicalAirFamilyPressuresAndBreathingRate) {
    PrintEnvironment env(dcLORVEK);
    DivePtr dive = squareDive(20, 60, dcLORVEK);
    dive->setStartTankPressure(200);
    dive->setStopTankPressure(60);
    dive->setTankUse(15.6f);
    auto metric = dataPage(dive);
    EXPECT_EQ(technical(*metric, 14), QStringLiteral("200 bar"));
    EXPECT_EQ(technical(*metric, 15), QStringLiteral("60 bar"));
    EXPECT_EQ(technical(*metric, 16), QStringLiteral("16 lit./min"));
    EXPECT_EQ(techLabelColor(*metric, 14), 0);
    EXPECT_EQ(techLabelColor(*metric, 10), 0x808080);  // not nitrox
    EXPECT_EQ(technical(*metric, 10), std::nullopt);
    Internationalization::instance().setMeasureUnit(Internationalization::IMPERIAL);
    EXPECT_EQ(technical(*dataPage(dive), 14), QStringLiteral("2900.8 psi"));

    PrintEnvironment other(dcKavoRGBM);
    EXPECT_EQ(technical(*dataPage(squareDive(20, 60)), 14), std::nullopt);
}

TEST(DataPage, Ppo2AndCnsViolationMarks) {
    struct Case {
        float depth;
        int16_t mix;
        float limit;
        bool mark;
    } cases[] = {{30, 32, 1.4f, false}, {36, 32, 1.4f, true}, {40, 28, 1.4f, false}};
    PrintEnvironment env;
    for (const Case& c : cases) {
        Dive dive;
        dive.setDiveMode(1);
        dive.setMaxDepth(c.depth);
        dive.setNitroxMixture(c.mix);
        dive.setPPO2(c.limit);
        EXPECT_EQ(hasPpo2Violation(dive), c.mark) << c.depth;
    }
    Dive cns;
    cns.setMaxCNS(75);
    EXPECT_FALSE(hasCnsViolation(cns));
    cns.setMaxCNS(76);
    EXPECT_TRUE(hasCnsViolation(cns));

    DivePtr nitrox = squareDive(36, 30);
    nitrox->setDiveMode(1);
    nitrox->setNitroxMixture(32);
    nitrox->setPPO2(1.4f);
    nitrox->setMaxCNS(80);
    nitrox->setStartCNS(12.5f);
    auto d = dataPage(nitrox);
    EXPECT_EQ(technical(*d, 10), QStringLiteral("12 %"));
    EXPECT_EQ(technical(*d, 11), QStringLiteral("80 %"));
    EXPECT_EQ(technical(*d, 12), QStringLiteral("✓"));
    EXPECT_EQ(technical(*d, 13), QStringLiteral("✓"));
    EXPECT_EQ(techLabelColor(*d, 10), 0);
    EXPECT_EQ(techLabelColor(*d, 14), 0x808080);
}

TEST(DataPage, MaximumDepthRoundsHalvesToEvenBeforeConversion) {
    PrintEnvironment env;
    DivePtr dive = squareDive(20, 60);
    dive->setMaxDepth(24.5f);
    dive->setMinTemperature(20);
    dive->setDiveTime(20);
    auto d = dataPage(dive);
    EXPECT_EQ(technical(*d, 2), QStringLiteral("24 m."));
    EXPECT_EQ(technical(*d, 3), QStringLiteral("20 °C"));
    EXPECT_EQ(technical(*d, 1), QStringLiteral("20 min."));
    Internationalization::instance().setMeasureUnit(Internationalization::IMPERIAL);
    dive->setMaxDepth(25);
    auto feet = dataPage(dive);
    EXPECT_EQ(technical(*feet, 2), QStringLiteral("83 ft."));
    EXPECT_EQ(technical(*feet, 3), QStringLiteral("68 °F"));
}

TEST(DataPage, AFreeDiveCountsItsDivesAndGreysItsFlags) {
    PrintEnvironment env(dcTARSEL);
    DivePtr dive = squareDive(10, 30, dcTARSEL);
    dive->setDiveMode(2);
    dive->setDiveTime(7);
    auto d = dataPage(dive);
    EXPECT_EQ(at(*d, TECH_X + 300, rowY(TECH_Y, 1)), QStringLiteral("Total dives:"));
    EXPECT_EQ(technical(*d, 1), QStringLiteral("7"));
    EXPECT_EQ(techLabelColor(*d, 4), 0x808080);
    EXPECT_EQ(techLabelColor(*d, 13), 0x808080);
    EXPECT_EQ(technical(*d, 10), std::nullopt);
}

TEST(DataPage, BlocksFollowTheTargetsWidthAndTheGraphSitsInAShadowedFrame) {
    PrintEnvironment env;
    auto d = dataPage(squareDive(20, 60));
    const auto boxes = d->ofKind(Kind::Box);
    // General, Settings, Technical frames, then the graph frame.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_DOUBLE_EQ(boxes[0].x2 - boxes[0].x1, SW / 2 + 600);
    EXPECT_DOUBLE_EQ(boxes[1].x1, SETTINGS_X);
    EXPECT_DOUBLE_EQ(boxes[2].y1, TECH_Y);
    EXPECT_DOUBLE_EQ(boxes[2].y2 - boxes[2].y1, 4900);
    const double gx = 2100, gy = SH / 2 - 100, gw = SW / 2 + 300, gh = 5200;
    EXPECT_DOUBLE_EQ(boxes[3].x1, gx - 100);
    EXPECT_DOUBLE_EQ(boxes[3].y2, gy + gh + 250);
    const auto shadows = d->ofKind(Kind::FilledBox);
    ASSERT_EQ(shadows.size(), 2u);
    EXPECT_DOUBLE_EQ(shadows[0].x1, gx + gw + 200);
    EXPECT_DOUBLE_EQ(shadows[1].y1, gy + gh + 250);
    EXPECT_EQ(shadows[0].color, 0);
}
