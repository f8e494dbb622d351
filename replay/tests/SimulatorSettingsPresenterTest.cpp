// The planner's settings dialog: what it shows for a dive and what OK, Cancel
// and the close box leave in the dive.

#include "PlannerTestSupport.h"
#include "model/Settings.h"
#include "planner/SimulatorSettingsPresenter.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The four dive fields the dialog can write, gathered so that one comparison covers them. The
// defaulted == compares ppo2 as an exact float, so an expected limit must be the very value the
// presenter writes, such as 1.4f.
struct Header {
    int32_t mode;
    int16_t mix;
    float ppo2;
    int16_t altitude;
    bool operator==(const Header&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Header& h) {
    return os << "mode " << h.mode << " mix " << h.mix << " ppo2 " << h.ppo2 << " altitude " << h.altitude;
}

Header headerOf(const Dive& d) { return {d.getDiveMode(), d.getNitroxMixture(), d.getPPO2(), d.getAltitude()}; }

enum class Ending { Ok, Cancel, CloseBox };

struct Case {
    const char* name;
    Header given;                                           // the dive's mix is stored as given
    std::function<void(SimulatorSettingsPresenter&)> user;  // what the user does before ending
    Ending ending;
    // What the dialog shows after addDive.
    bool nitroxShown;
    // The shown values are read before the user acts: NitroxToAirKeepsPPO2 expects 32 here though
    // its dive ends at 21.
    int sliderShown;
    QString ppo2Shown;
    int altitudeShown;
    Header after;
};

void none(SimulatorSettingsPresenter&) {}

class SettingsDialogTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { env.store("DiveComputer", "32"); }
    TestEnvironment env;
    ScriptedMessageService boxes;
};

}  // namespace

// Runs one row: the given header goes into a dive, the presenter loads it, and the shown values
// are checked before the user's clicks and the ending. The header is read back only at the end,
// through headerOf.
TEST_P(SettingsDialogTest, ShowsTheDiveAndWritesBackOnlyOnOk) {
    const Case& k = GetParam();
    auto dive = newPlan(32);
    dive->setDiveMode(k.given.mode);
    dive->setNitroxMixture(k.given.mix);
    dive->setPPO2(k.given.ppo2);
    dive->setAltitude(k.given.altitude);
    // Two depths give the dive two samples; the count is checked after the ending, since no ending
    // may touch the profile.
    addDepths(*dive, {50, 100});

    SimulatorSettingsPresenter p;
    int hides = 0;
    // Counts across activate and the ending; a total of 1 means that activate does not hide the
    // dialog when it has a dive and that the ending hides it once.
    p.hide = [&] { ++hides; };
    p.addDive(dive);
    p.activate();
    EXPECT_EQ(p.getCurrentDive(), dive);
    EXPECT_EQ(p.isNitroxSelected(), k.nitroxShown);
    EXPECT_EQ(p.isAirSelected(), !k.nitroxShown);
    EXPECT_EQ(p.isGasEnabled(), k.nitroxShown);
    EXPECT_EQ(p.percO2(), k.sliderShown);
    EXPECT_EQ(SimulatorSettingsPresenter::ppo2Entries()[p.ppo2Index()], k.ppo2Shown);
    EXPECT_EQ(p.altitudeOption(), k.altitudeShown);

    k.user(p);
    switch (k.ending) {
    case Ending::Ok: p.ok(); break;
    case Ending::Cancel: p.cancel(); break;
    case Ending::CloseBox: p.closeRequest(); break;
    }
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(p.isOk(), k.ending == Ending::Ok);
    EXPECT_EQ(headerOf(*dive), k.after);
    EXPECT_EQ(dive->getSamplesCount(), 2);
    EXPECT_TRUE(boxes.shown().empty());
}

// Rows where OK changes more than the user did carry the rules. A limit of 15 is read as tenths,
// shows "1.5" and is written as 1.5f. A nitrox dive with limit 0 leaves with 1.4, yet an air dive
// keeps its 0. Altitude 7 becomes 0, and so does mode 3. Under Cancel a mix of 99 shows as 50 and
// stays 99 in the dive.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SettingsDialogTest,
    ::testing::Values(
        Case{"NewAirDive", {0, 21, 0, 1}, none, Ending::Ok, false, 21, "1.4", 1, {0, 21, 0, 1}},
        Case{"Nitrox32RoundTrip", {1, 32, 1.4f, 2}, none, Ending::Ok, true, 32, "1.4", 2, {1, 32, 1.4f, 2}},
        Case{"PPO2InTenths", {1, 32, 15, 0}, none, Ending::Ok, true, 32, "1.5", 0, {1, 32, 1.5f, 0}},
        Case{"PPO2Tenths12And16", {1, 40, 16, 0}, none, Ending::Ok, true, 40, "1.6", 0, {1, 40, 1.6f, 0}},
        Case{"PPO2Bar12", {1, 28, 1.2f, 3}, none, Ending::Ok, true, 28, "1.2", 3, {1, 28, 1.2f, 3}},
        Case{"NitroxToAirKeepsPPO2",
             {1, 32, 1.5f, 0},
             [](SimulatorSettingsPresenter& p) { p.optionAirClick(); },
             Ending::Ok,
             true,
             32,
             "1.5",
             0,
             {0, 21, 1.5f, 0}},
        Case{"AltitudeSevenGivesP0", {0, 21, 0, 7}, none, Ending::Ok, false, 21, "1.4", 0, {0, 21, 0, 0}},
        Case{"GaugeDiveBecomesAir", {3, 21, 1.4f, 0}, none, Ending::Ok, false, 21, "1.4", 0, {0, 21, 1.4f, 0}},
        Case{"AirToNitroxWithChoices",
             {0, 21, 0, 0},
             [](SimulatorSettingsPresenter& p) {
                 // Nitrox must come first: while Air is selected the presenter ignores changes to
                 // the mix and the limit.
                 p.optionNitroxClick();
                 p.percO2Change(36);
                 // Entry 4 is the limit written as 1.6f; entry 2 is "1.4".
                 p.ppo2Change(4);
                 p.altitudeClick(2);
             },
             Ending::Ok,
             false,
             21,
             "1.4",
             0,
             {1, 36, 1.6f, 2}},
        Case{"CancelLeavesTheDive",
             {1, 32, 1.4f, 2},
             [](SimulatorSettingsPresenter& p) {
                 p.optionAirClick();
                 p.altitudeClick(3);
             },
             Ending::Cancel,
             true,
             32,
             "1.4",
             2,
             {1, 32, 1.4f, 2}},
        Case{"CloseBoxLeavesTheDive",
             {1, 32, 1.4f, 2},
             [](SimulatorSettingsPresenter& p) {
                 // Both values differ from the dive's 32 and 1.4f, so a write on close would show
                 // in the header.
                 p.percO2Change(50);
                 p.ppo2Change(0);
             },
             Ending::CloseBox,
             true,
             32,
             "1.4",
             2,
             {1, 32, 1.4f, 2}},
        // Limits that name no entry keep "1.4"; OK then writes 1.4.
        Case{"PPO2OneBar", {1, 32, 1.0f, 0}, none, Ending::Ok, true, 32, "1.4", 0, {1, 32, 1.4f, 0}},
        Case{"PPO2OneSeven", {1, 32, 1.7f, 0}, none, Ending::Ok, true, 32, "1.4", 0, {1, 32, 1.4f, 0}},
        Case{"PPO2Zero", {1, 32, 0, 0}, none, Ending::Ok, true, 32, "1.4", 0, {1, 32, 1.4f, 0}},
        // A mix beyond the slider shows at its nearest end.
        Case{"MixBelowRange", {1, 18, 1.4f, 0}, none, Ending::Ok, true, 21, "1.4", 0, {1, 21, 1.4f, 0}},
        Case{"MixAboveRange", {1, 99, 1.4f, 0}, none, Ending::Cancel, true, 50, "1.4", 0, {1, 99, 1.4f, 0}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Until addDive runs, Nitrox is selected and the limit stands at entry 2; an air dive then
// switches the choice to Air, as NewAirDive expects.
TEST(SettingsDialog, LoadingDefaultsBeforeADiveIsGiven) {
    SimulatorSettingsPresenter p;
    EXPECT_TRUE(p.isNitroxSelected());
    EXPECT_EQ(p.ppo2Index(), 2);
    EXPECT_EQ(p.altitudeOption(), 0);
    EXPECT_FALSE(p.isOk());
    EXPECT_EQ(p.getCurrentDive(), nullptr);
}

// Skips addDive, so activate has nothing to edit: it reports one critical box and hides the
// dialog, with isOk left false for the caller.
TEST(SettingsDialog, WithoutADiveItSaysSoAndReturnsNotOk) {
    ScriptedMessageService boxes;
    SimulatorSettingsPresenter p;
    int hides = 0;
    p.hide = [&] { ++hides; };
    p.activate();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "[frmSimulatorSetting.Form_Activate] Dive not set");
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
    EXPECT_EQ(boxes.shown()[0].title, ApplicationTitle);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(p.isOk());
}

TEST(SettingsDialog, TheGasControlsIgnoreInputOnAnAirDive) {
    TestEnvironment env;
    auto dive = newPlan(4);
    SimulatorSettingsPresenter p;
    p.addDive(dive);
    p.percO2Change(40);
    p.ppo2Change(0);
    EXPECT_EQ(p.percO2(), 21);
    EXPECT_EQ(p.ppo2Index(), 2);
    // Selecting Nitrox opens both controls. Index 7 then leaves the limit at entry 2, while a mix
    // of 80 is pulled to the slider's end at 50.
    p.optionNitroxClick();
    p.ppo2Change(7);
    p.percO2Change(80);
    EXPECT_EQ(p.ppo2Index(), 2);
    EXPECT_EQ(p.percO2(), 50);
}
