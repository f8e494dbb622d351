// The Settings and Technical Info pages as tables of dives and configured codes.

#include "BrowserTestSupport.h"
#include "pages/DivePagesView.h"
#include "platform/NumberText.h"
#include "platform/TestEnvironment.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

namespace {
// A view with the settings it runs under. Both members are constructed before the body stores the
// language, units and model code, so the view has to pick these up later, when a page is filled.
struct Pages {
    TestEnvironment env;
    DivePagesView view;
    explicit Pages(int code, int measureUnit = 0) {
        env.store(QStringLiteral("Language"), QStringLiteral("0"));
        env.store(QStringLiteral("MeasureUnit"), QString::number(measureUnit));
        env.store(QStringLiteral("DiveComputer"), QString::number(code));
    }
    const DivePagesView::Control& c(const char* name) const { return view.control(QLatin1String(name)); }
};

// A dive in mode 1 with 32 % oxygen and a starting CNS of 3; the arguments are the values that the
// violation marks depend on.
Dive nitrox(float depth, float ppo2, float maxCNS) {
    Dive d;
    d.setDiveMode(1);
    d.setNitroxMixture(32);
    d.setMaxDepth(depth);
    d.setPPO2(ppo2);
    d.setStartCNS(3);
    d.setMaxCNS(maxCNS);
    return d;
}
}  // namespace

// The CNS mark needs more than 75. The PPO2 mark needs the pressure at the greatest depth, (depth
// / 10 + 1) times the oxygen share, to be above the dive's own limit. At 20 m that is 3 * 0.32 =
// 0.96, well below 1.4, so the first two cases test CNS alone.
TEST(DivePagesView, CnsAndPpo2Violations) {
    struct Case {
        float depth, ppo2, cns;
        int cnsMark, ppo2Mark;
    };
    const Case cases[]{
        {20.0f, 1.4f, 75, 0, 0},  // 75 is no violation
        {20.0f, 1.4f, 76, 1, 0},
        {33.7f, 1.4f, 10, 0, 0},  // (3.37 + 1) * 0.32 = 1.3984
        {34.0f, 1.4f, 10, 0, 1},  // 1.408 > 1.4
    };
    // One view serves all cases, so each fill must also clear a mark that the case before has set.
    Pages p(32);
    for (const Case& c : cases) {
        const Dive d = nitrox(c.depth, c.ppo2, c.cns);
        p.view.fillTechnicalInfoPage(&d);
        EXPECT_EQ(p.c("scbViolationCNS").viewMode, c.cnsMark) << c.depth << " " << c.cns;
        EXPECT_EQ(p.c("scbViolationPPO2").viewMode, c.ppo2Mark) << c.depth << " " << c.cns;
        EXPECT_TRUE(p.c("scbViolationCNS").enabled);
        EXPECT_EQ(p.c("lblMaxCNS").text, numberText::point(c.cns) + QStringLiteral(" %"));
    }
    EXPECT_EQ(p.c("lblStartCNS").text, QStringLiteral("3 %"));
    // An air dive afterwards: the nitrox groups off, no glyphs, the values hidden.
    Dive air;
    // Well over the limit of 75, so the missing mark below comes from the dive being an air dive
    // and not from its value.
    air.setMaxCNS(90);
    p.view.fillTechnicalInfoPage(&air);
    p.view.fillSettingsPage(&air);
    EXPECT_EQ(p.c("scbViolationCNS").viewMode, 0);
    EXPECT_EQ(p.c("scbViolationPPO2").viewMode, 0);
    EXPECT_FALSE(p.c("frameTechnicalNitrox").enabled);
    EXPECT_FALSE(p.c("lbl_Mixture").enabled);
    EXPECT_FALSE(p.c("lblMixture").visible);
    EXPECT_FALSE(p.c("lblPPO2").visible);
}

// The same mode number means different things by model code: mode 2 is bottom time for codes 1 and
// 8 but a free dive for 32 and 128, where bottom time is mode 3. The tank group is on only for
// code 8 with air or nitrox. The deco group is on only for 32 and 128, except on free dives.
TEST(DivePagesView, ModeAndEnablingByConfiguredCode) {
    struct Expect {
        const char* mode;
        bool nitrox, tank, deco;
    };
    // Rows: configured code; columns: dive modes 0 to 3.
    struct Row {
        int code;
        Expect modes[4];
    };
    const Row rows[]{
        {1,
         {{"Air", false, false, false},
          {"Nitrox", true, false, false},
          {"Bottom Time", false, false, false},
          {"---", false, false, false}}},
        {8,
         {{"Air", false, true, false},
          {"Nitrox", true, true, false},
          {"Bottom Time", false, false, false},
          {"---", false, false, false}}},
        {32,
         {{"Air", false, false, true},
          {"Nitrox", true, false, true},
          {"Free Dive", false, false, false},
          {"Bottom Time", false, false, true}}},
        {128,
         {{"Air", false, false, true},
          {"Nitrox", true, false, true},
          {"Free Dive", false, false, false},
          {"Bottom Time", false, false, true}}},
    };
    for (const Row& r : rows) {
        // The model code is stored when `Pages` is made, so each row needs a new one. The four
        // modes then share it, and each fill has to undo what the previous mode switched on or
        // off.
        Pages p(r.code);
        for (int mode = 0; mode < 4; ++mode) {
            SCOPED_TRACE(QStringLiteral("code %1 mode %2").arg(r.code).arg(mode).toStdString());
            Dive d;
            d.setDiveMode(mode);
            p.view.fillSettingsPage(&d);
            const Expect& e = r.modes[mode];
            EXPECT_EQ(p.c("lblMode").text, QLatin1String(e.mode));
            EXPECT_EQ(p.c("frameSettingsNitrox").enabled, e.nitrox);
            EXPECT_EQ(p.c("lblMixture").visible, e.nitrox);
            EXPECT_EQ(p.c("frameSettingsAir").enabled, e.tank);
            EXPECT_EQ(p.c("lblReserve50").visible, e.tank);
            EXPECT_EQ(p.c("scbDecoDive").enabled, e.deco);
            EXPECT_EQ(p.c("scbUncontrolledAscentSet").enabled, e.deco) << "the deco routine runs last";
            p.view.fillTechnicalInfoPage(&d);
            // A free dive has its own caption for the dive time. The check goes by the mode's name
            // because the number 2 is a free dive only for some codes.
            const bool free = QLatin1String(e.mode) == QLatin1String("Free Dive");
            EXPECT_EQ(p.c("lbl_DiveTime").text, getString(free ? 1968 : 1450));
        }
    }
}

// Each block ends the life of its `Pages` before the next one is made, so two test environments
// never exist side by side. Code 8 is used for the tank values because its tank group is enabled.
TEST(DivePagesView, HeaderTextsAndTankSetInBothUnitSystems) {
    {
        Pages p(8);
        Dive d;
        d.setAltitude(2);
        d.setPersonalFactor(1);
        d.setWater(1);
        d.setDiveTime(47);
        d.setMaxDepth(23.4f);
        d.setMinTemperature(18);
        // The dive's own volume unit governs the tank volume and tank pressure, while the other
        // values follow the user's setting. That is why cubic feet and psi appear here next to
        // bar, metres and litres.
        d.setVolumeMeasure(1);
        d.setTankVolume(80);
        d.setTankPressure(3000);
        d.setReserve50(50);
        d.setReserve100(100);
        d.setReserve100Flag(1);
        d.setStartTankPressure(200);
        d.setStopTankPressure(60);
        d.setTankUse(18.5f);
        d.setBuzzer(1);
        p.view.fillSettingsPage(&d);
        p.view.fillTechnicalInfoPage(&d);
        EXPECT_EQ(p.c("lblProgram").text, QStringLiteral("P2"));
        EXPECT_EQ(p.c("lblWater").text, QStringLiteral("Fresh"));
        EXPECT_EQ(p.c("lblPersonalFactor").text, QStringLiteral("1"));
        // A set alarm shows as view mode 2 and an unset one as 0; the violation marks of the
        // technical page use 1 instead.
        EXPECT_EQ(p.c("scbSoundAlarmSet").viewMode, 2);
        EXPECT_EQ(p.c("scbUncontrolledAscentSet").viewMode, 0);
        EXPECT_EQ(p.c("lblMeasureUnit").text, QStringLiteral("cu.ft./psi"));
        EXPECT_EQ(p.c("lblTankVolume").text, QStringLiteral("80 cu.ft."));
        EXPECT_TRUE(p.c("lblTankPressure").visible);
        EXPECT_EQ(p.c("lblTankPressure").text, QStringLiteral("3000 psi"));
        EXPECT_EQ(p.c("lblReserve50").text, QStringLiteral("50 bar")) << "converted by the user's units, metric here";
        EXPECT_EQ(p.c("scbReserve100Alarm").viewMode, 2);
        EXPECT_EQ(p.c("lblDiveTime").text, QStringLiteral("47 min."));
        EXPECT_EQ(p.c("lblMaxDepth").text, QStringLiteral("23.4 m."));
        EXPECT_EQ(p.c("lblMinTemp").text, QStringLiteral("18 °C"));
        EXPECT_EQ(p.c("lblStartTankPressure").text, QStringLiteral("200 bar"));
        EXPECT_EQ(p.c("lblAverageConsuption").text, QStringLiteral("18.5 lit./min"));
        // A metric dive: litres in tenths, the tank pressure hidden.
        d.setVolumeMeasure(0);
        // Stored in tenths of a litre, so 125 shows as 12.5, whereas the 80 cubic feet above were
        // stored whole.
        d.setTankVolume(125);
        p.view.fillSettingsPage(&d);
        EXPECT_EQ(p.c("lblMeasureUnit").text, QStringLiteral("lit./bar"));
        EXPECT_EQ(p.c("lblTankVolume").text, QStringLiteral("12.5 lit."));
        EXPECT_FALSE(p.c("lblTankPressure").visible);
        EXPECT_FALSE(p.c("lbl_TankPressure").enabled);
    }
    {
        Pages p(8, 1);  // imperial
        // A nitrox dive, because the PPO2 label is hidden for air.
        Dive d = nitrox(30.0f, 1.4f, 10);
        d.setReserve50(50);
        d.setMinTemperature(20);
        p.view.fillSettingsPage(&d);
        p.view.fillTechnicalInfoPage(&d);
        // 50 bar times 14.504 is 725.2 psi; the same factor turns the limit of 1.4 into about
        // 20.3.
        EXPECT_EQ(p.c("lblReserve50").text, QStringLiteral("725.2 psi"));
        EXPECT_EQ(p.c("lblPPO2").text, numberText::local(20.3f) + QStringLiteral(" psi"));
        // 30 / 0.303 is 99.01, shown as 99. With 0.3048 metres to the foot it would be 98, so the
        // expected text depends on the shorter foot.
        EXPECT_EQ(p.c("lblMaxDepth").text, QStringLiteral("99 ft."));
        EXPECT_EQ(p.c("lblMinTemp").text, QStringLiteral("68 °F"));
    }
    {
        Pages p(32);
        Dive air;
        p.view.fillSettingsPage(&air);
        EXPECT_FALSE(p.c("frameSettingsAir").enabled) << "code 32: the tank groups stay off for an air dive";
        EXPECT_FALSE(p.c("frameSettingsDecoO2").visible);
    }
}

// A null dive is allowed and means that nothing is touched: the values of the last dive stay on
// the page instead of being cleared. The page is filled first so that there is something to lose.
TEST(DivePagesView, NoDiveLeavesThePageAsItWas) {
    Pages p(32);
    const Dive d = nitrox(20, 1.4f, 80);
    p.view.fillTechnicalInfoPage(&d);
    const auto before = p.view.controls();
    p.view.fillTechnicalInfoPage(nullptr);
    p.view.fillSettingsPage(nullptr);
    EXPECT_EQ(p.view.controls().size(), before.size());
    EXPECT_EQ(p.c("lblMaxCNS").text, QStringLiteral("80 %"));
}
