/*
 * Drives the settings presenter without a window and reads the outcome from its form state. Data
 * runs two ways: load and settingsToForm turn a record into sliders, lists and ticks, pulling bad
 * values into range, while setData and setDateTime write the controls back into the record that
 * load created. Edits change only the form until one of those two is called. The tank unit is
 * shared by several controls, since it decides the reserve lists, the slider steps, the volume
 * text and whether the pressure can be moved.
 */
#include "dcsettings/DiveComputerSettingsPresenter.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {
using P = DiveComputerSettingsPresenter;

// Each test starts with a presenter that has not been loaded. A test that calls show needs no
// load, but one that reads currentSettings must call load first, because the pointer is null until
// then.
struct Fixture : ::testing::Test {
    TestEnvironment env;
    P presenter;
    const dcform::State& form() const { return presenter.state(); }

    // A record shown in a freshly built window.
    void show(const dcSettings& s) { presenter.settingsToForm(s); }
};

using Presenter = Fixture;

// Both lists have the same length and order, and each psi entry is the bar entry times 14.5: 80
// gives 1160 and 120 gives 1740. A change to one list needs the matching change to the other.
QStringList barReserves100() { return {"80", "90", "100", "110", "120"}; }
QStringList psiReserves100() { return {"1160", "1305", "1450", "1595", "1740"}; }
}  // namespace

TEST_F(Presenter, LoadShowsTheNewRecordAsTheWindowOpens) {
    presenter.load();
    ASSERT_NE(presenter.currentSettings(), nullptr);
    EXPECT_TRUE(form().depthUnit.first);
    EXPECT_FALSE(form().depthUnit.second);
    EXPECT_TRUE(form().temperatureUnit.first);
    EXPECT_EQ(form().program.selectedText(), "P1");
    EXPECT_TRUE(form().water.first);
    EXPECT_FALSE(form().uncontrolledAscent);
    EXPECT_FALSE(form().beep);
    EXPECT_FALSE(form().reserveAlarm);
    EXPECT_EQ(form().mode.selectedText(), "Air");
    EXPECT_EQ(form().o2.value, 21);
    EXPECT_EQ(form().o2Text, "21");
    EXPECT_EQ(form().ppo2.selectedText(), "1.2");
    EXPECT_TRUE(form().tankUnit.first);
    EXPECT_FALSE(form().tankUnit.second);
    EXPECT_EQ(form().volume.value, 0);
    EXPECT_EQ(form().volumeText, "0");
    EXPECT_EQ(form().pressureText, "0");
    // The pressure slider is only usable with cubic feet and psi, and a new record opens in litres
    // and bar.
    EXPECT_FALSE(form().pressure.enabled);
    EXPECT_EQ(form().reserve100.entries, barReserves100());
    EXPECT_EQ(form().reserve100.selectedText(), "80");
    EXPECT_EQ(form().reserve50.selectedText(), "50");
    // The expected dates are taken from the record itself, so the test holds whatever dates a new
    // record starts with.
    const QDateTime dc = presenter.currentSettings()->dateDC();
    EXPECT_EQ(form().dateDC, dc.date());
    EXPECT_EQ(form().timeDC, dc.time());
    EXPECT_EQ(form().dateUser, presenter.currentSettings()->dateUser().date());
}

// The dive type is stored as a position in the list, and the list depends on the model. Type 1
// therefore means Bottom Time where there are three entries and Nitrox where there are two.
TEST_F(Presenter, TheModeListFollowsTheConfiguredModel) {
    const struct {
        int32_t model;
        QStringList entries;
        QString atIndex1;
    } cases[] = {
        {dcKavo, {"Air", "Bottom Time", "Nitrox"}, "Bottom Time"},
        {dcLORVEK, {"Air", "Nitrox"}, "Nitrox"},
        {dcSelkorAir, {"Air", "Nitrox"}, "Nitrox"},
        {dcTARSEL, {"Air", "Bottom Time", "Nitrox"}, "Bottom Time"},
        {dcTarselBrevan, {"Air", "Bottom Time", "Nitrox"}, "Bottom Time"},
    };
    for (const auto& c : cases) {
        // The model has to be set before the record is shown, since that is when the list must
        // match it.
        Settings::instance().setCurrentDiveComputer(c.model);
        dcSettings s;
        s.setDiveType(1);
        show(s);
        EXPECT_EQ(form().mode.entries, c.entries) << c.model;
        EXPECT_EQ(form().mode.selectedText(), c.atIndex1) << c.model;
    }
}

// The position is the distance from 1.2 in tenths, rounded: 1.34 lies 1.4 steps up and gives entry
// 1, 1.36 lies 1.6 steps up and gives entry 2. The halves 0.5 and 1.5 go to 0 and 2.
TEST_F(Presenter, ThePPO2ListSelectsTheEntryOfTheRecordsValue) {
    const struct {
        float ppo2;
        QString shown;
    } cases[] = {{1.2f, "1.2"},
                 {1.3f, "1.3"},
                 {1.4f, "1.4"},
                 {1.5f, "1.5"},
                 {1.6f, "1.6"},
                 {1.34f, "1.3"},
                 {1.36f, "1.4"},
                 // Halves go to the even index.
                 {1.25f, "1.2"},
                 {1.35f, "1.4"}};
    for (const auto& c : cases) {
        dcSettings s;
        s.setPPO2Max(c.ppo2);
        show(s);
        EXPECT_EQ(form().ppo2.selectedText(), c.shown) << c.ppo2;
    }
}

// No stored value may leave a control without a valid choice. Values out of range go to the
// nearest end, text or numbers that cannot be read go to the lowest, and halves go to the even
// neighbour: 155.5 becomes 156, 154.5 becomes 154 and program 2.5 becomes P2.
TEST_F(Presenter, ValuesOutsideTheListsShowTheNearestValidState) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        float ppo2;
        QString altitude;
        int16_t diveType;
        int16_t percO2;
        float volume;
        QString ppo2Shown, programShown, modeShown;
        int o2Shown, volumeShown;
    } cases[] = {
        {"all below", 0.5f, "-4", -1, 0, -25.0f, "1.2", "P0", "Air", 21, 0},
        {"all above", 2.8f, "9", 7, 99, 5000.0f, "1.6", "P3", "Nitrox", 50, 399},
        {"huge", 1e30f, "99999999999", 32767, 32767, 1e30f, "1.6", "P3", "Nitrox", 50, 399},
        {"not numbers", nan, "abc", 0, 21, nan, "1.2", "P0", "Air", 21, 0},
        {"empty text, rounded", 1.2f, "", 2, 35, 155.5f, "1.2", "P0", "Nitrox", 35, 156},
        {"fractional program", 1.2f, "2.5", 1, 21, 154.5f, "1.2", "P2", "Bottom Time", 21, 154},
    };
    for (const auto& c : cases) {
        dcSettings s;
        s.setPPO2Max(c.ppo2);
        s.setAltitude(c.altitude);
        s.setDiveType(c.diveType);
        s.setPercO2(c.percO2);
        s.setVolumeLTTank(c.volume);
        show(s);
        EXPECT_EQ(form().ppo2.selectedText(), c.ppo2Shown) << c.what;
        EXPECT_EQ(form().program.selectedText(), c.programShown) << c.what;
        EXPECT_EQ(form().mode.selectedText(), c.modeShown) << c.what;
        EXPECT_EQ(form().o2.value, c.o2Shown) << c.what;
        EXPECT_EQ(form().o2Text, QString::number(c.o2Shown)) << c.what;
        EXPECT_EQ(form().volume.value, c.volumeShown) << c.what;
        // The text is built from the value after it was limited, so 5000 shows the text for 399
        // and not its own.
        EXPECT_EQ(form().volumeText, P::tenthsText(c.volumeShown)) << c.what;
    }
}

// Ticks and unit choices treat odd values differently. A tick needs exactly 1, so 2 and -1 leave
// it off, while the unit and water pairs ask only whether the value is 0, so 2 and -1 pick the
// second option.
TEST_F(Presenter, FlagsShowTickedOnlyForOne) {
    for (int16_t v : {int16_t(0), int16_t(1), int16_t(2), int16_t(-1)}) {
        dcSettings s;
        s.setFlagReserve100(v);
        s.setSetBeep(v);
        s.setSetUncontrolledAscent(v);
        s.setWaterType(v);
        s.setUnitDepth(v);
        s.setUnitTemperature(v);
        show(s);
        EXPECT_EQ(form().reserveAlarm, v == 1) << v;
        EXPECT_EQ(form().beep, v == 1) << v;
        EXPECT_EQ(form().uncontrolledAscent, v == 1) << v;
        // Zero is salt, metres and Celsius; anything else the other option.
        EXPECT_EQ(form().water.first, v == 0) << v;
        EXPECT_EQ(form().water.second, v != 0) << v;
        EXPECT_EQ(form().depthUnit.second, v != 0) << v;
        EXPECT_EQ(form().temperatureUnit.second, v != 0) << v;
    }
    EXPECT_EQ(P::checkCaption(true), "ON");
    EXPECT_EQ(P::checkCaption(false), "OFF");
}

TEST_F(Presenter, SwitchingTheTankUnitRefillsTheRowsAndKeepsThePressureValue) {
    presenter.load();
    // Both rows are moved off their first entry, so that the return to the first entry after the
    // switch can be seen.
    presenter.selectReserve100(3);
    presenter.selectReserve50(2);

    presenter.chooseCubicFeetPsi();
    EXPECT_TRUE(form().tankUnit.second);
    EXPECT_FALSE(form().tankUnit.first);
    EXPECT_EQ(form().reserve100.entries, psiReserves100());
    EXPECT_EQ(form().reserve50.entries, QStringList({"725", "870", "1015"}));
    // Refilling a list selects its first entry; the position is not carried over, otherwise the
    // fourth entry, 1595, would show here.
    EXPECT_EQ(form().reserve100.selectedText(), "1160");
    EXPECT_EQ(form().reserve50.selectedText(), "725");
    EXPECT_TRUE(form().pressure.enabled);
    EXPECT_EQ(form().pressure.min, 0);
    EXPECT_EQ(form().pressure.max, 3999);
    EXPECT_EQ(form().pressure.smallStep, 1);
    EXPECT_EQ(form().pressure.largeStep, 1);
    EXPECT_EQ(form().volume.max, 399);
    EXPECT_EQ(form().volume.smallStep, 1);
    EXPECT_EQ(form().volume.largeStep, 1);

    presenter.pressureChanged(3000);
    EXPECT_EQ(form().pressureText, "3000");
    // The last psi entry is chosen so that the way back is tested too: the bar list must start
    // again at 80.
    presenter.selectReserve100(4);

    presenter.chooseLitreBar();
    EXPECT_TRUE(form().tankUnit.first);
    EXPECT_EQ(form().reserve100.entries, barReserves100());
    EXPECT_EQ(form().reserve100.selectedText(), "80");
    EXPECT_EQ(form().reserve50.selectedText(), "50");
    EXPECT_FALSE(form().pressure.enabled);
    EXPECT_EQ(form().pressure.value, 3000) << "greyed out, not cleared";
    EXPECT_EQ(form().pressureText, "3000");
    EXPECT_EQ(form().volume.smallStep, 10);
    EXPECT_EQ(form().volume.largeStep, 10);
}

// In litres the slider counts tenths, so 155 reads 15.5, and 150 reads 15 without a decimal. In
// cubic feet the slider value is shown as it is. The text is only written when the slider moves,
// so it keeps its old form after a switch of unit.
TEST_F(Presenter, TheVolumeTextFollowsTheTankUnit) {
    presenter.load();
    presenter.volumeMoved(155);
    EXPECT_EQ(form().volumeText, "15.5");
    EXPECT_EQ(form().volumeTip, "15.5");
    presenter.volumeMoved(150);
    EXPECT_EQ(form().volumeText, "15");
    presenter.chooseCubicFeetPsi();
    EXPECT_EQ(form().volumeText, "15") << "switching alone writes no text";
    presenter.volumeMoved(155);
    EXPECT_EQ(form().volumeText, "155");
    EXPECT_EQ(form().volumeTip, "155");
    presenter.o2Moved(32);
    EXPECT_EQ(form().o2Text, "32");
}

TEST_F(Presenter, SetDataWritesEveryControlIntoTheRecord) {
    // This model has three modes, which makes position 2 a valid choice below.
    Settings::instance().setCurrentDiveComputer(dcKavo);
    presenter.load();
    presenter.chooseMetres(false);
    presenter.chooseCelsius(false);
    presenter.selectProgram(3);
    presenter.chooseSalt(false);
    presenter.setUncontrolledAscent(true);
    presenter.setBeep(true);
    presenter.selectMode(2);
    presenter.o2Moved(32);
    presenter.selectPPO2(2);
    // The unit must be chosen before the reserves, because choosing it refills both lists and
    // would undo an earlier selection.
    presenter.chooseCubicFeetPsi();
    presenter.volumeMoved(80);
    presenter.pressureChanged(3000);
    presenter.setReserveAlarm(false);
    presenter.selectReserve100(2);
    presenter.selectReserve50(1);

    dcSettings* s = presenter.currentSettings();
    // These two are set on the record directly, with values the form does not know, so any write
    // by setData would show.
    s->setVolumeCUFTTank(12.5f);
    s->setMeasureUnit(1);
    presenter.setData();

    EXPECT_EQ(s->UnitDepth(), 1);
    EXPECT_EQ(s->UnitTemperature(), 1);
    EXPECT_EQ(s->Altitude(), "3");
    EXPECT_EQ(s->WaterType(), 1);
    EXPECT_EQ(s->SetUncontrolledAscent(), 1);
    EXPECT_EQ(s->SetBeep(), 1);
    EXPECT_EQ(s->FlagReserve100(), 0);
    EXPECT_EQ(s->diveType(), 2);
    EXPECT_EQ(s->PercO2(), 32);
    // Position 2 in the list stands for 1.2 + 2 * 0.1 = 1.4.
    EXPECT_FLOAT_EQ(s->PPO2Max(), 1.4f);
    // The tank unit counts the other way round from depth and temperature: 0 is cubic feet and
    // psi, 1 is litres and bar, whereas 0 means metres and Celsius.
    EXPECT_EQ(s->UnitTank(), 0);
    EXPECT_EQ(s->VolumeLTTank(), 80.0f) << "the volume goes into the litre field in either unit";
    EXPECT_EQ(s->VolumeCUFTTank(), 12.5f) << "never written by the window";
    EXPECT_EQ(s->PressurePsiTank(), 3000);
    // The record gets the number shown in the list and not its position: entry 2 of the psi list
    // is 1450, and entry 1 of the shorter one is 870.
    EXPECT_EQ(s->Reserve100(), 1450);
    EXPECT_EQ(s->Reserve50(), 870);
    EXPECT_EQ(s->measureUnit(), 1);

    presenter.chooseLitreBar();
    presenter.chooseMetres(true);
    presenter.chooseCelsius(true);
    presenter.chooseSalt(true);
    presenter.setReserveAlarm(true);
    presenter.setData();
    EXPECT_EQ(s->UnitTank(), 1);
    EXPECT_EQ(s->UnitDepth(), 0);
    EXPECT_EQ(s->UnitTemperature(), 0);
    EXPECT_EQ(s->WaterType(), 0);
    EXPECT_EQ(s->FlagReserve100(), 1);
    // Going back to litres selected the first entries again, so 80 and 50 are saved although
    // nothing was picked after the switch.
    EXPECT_EQ(s->Reserve100(), 80);
    EXPECT_EQ(s->Reserve50(), 50);
    EXPECT_EQ(s->PressurePsiTank(), 3000) << "the greyed slider keeps its value";
}

TEST_F(Presenter, SetDateTimeCombinesEachDateWithItsOwnTime) {
    presenter.load();
    dcSettings* s = presenter.currentSettings();
    const int16_t percO2 = s->PercO2();
    // Moves a control that setDateTime must ignore; if it saved the whole form, the 40 would reach
    // the record.
    presenter.o2Moved(40);
    presenter.setDateDC(QDate(2003, 7, 14));
    presenter.setTimeDC(QTime(9, 5, 30));
    presenter.setDateUser(QDate(1999, 12, 31));
    presenter.setTimeUser(QTime(23, 59, 59));
    presenter.setDateTime();
    EXPECT_EQ(s->dateDC(), QDateTime(QDate(2003, 7, 14), QTime(9, 5, 30)));
    EXPECT_EQ(s->dateUser(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(s->PercO2(), percO2) << "only the dates are written";
}

// The unit decides which volume field is read: 80.4 from the cubic feet field is rounded to 80,
// and the 150 in the litre field is not shown.
TEST_F(Presenter, ARecordInCubicFeetIsShownUnderItsOwnUnit) {
    dcSettings s;
    s.setUnitTank(0);
    s.setVolumeCUFTTank(80.4f);
    s.setVolumeLTTank(150);
    s.setPressurePsiTank(3000);
    show(s);
    EXPECT_TRUE(form().tankUnit.second);
    EXPECT_TRUE(form().pressure.enabled);
    EXPECT_EQ(form().volume.value, 80);
    EXPECT_EQ(form().pressure.value, 3000);
    EXPECT_EQ(form().volumeText, "8") << "the shown text is the value divided by 10";
    EXPECT_EQ(form().pressureText, "3000");
    EXPECT_EQ(form().reserve100.selectedText(), "1160");

    s.setPressurePsiTank(-5);
    show(s);
    EXPECT_EQ(form().pressure.value, 0);
    s.setPressurePsiTank(30000);
    show(s);
    EXPECT_EQ(form().pressure.value, 3999);

    // Back to litre/bar: the pressure shows 0 and the slider greys out.
    dcSettings metric;
    // The 155 sits in the litre field and this record keeps its default unit, so the slider takes
    // it from there and the text is 15.5.
    metric.setVolumeLTTank(155);
    show(metric);
    EXPECT_TRUE(form().tankUnit.first);
    EXPECT_EQ(form().pressure.value, 0);
    EXPECT_FALSE(form().pressure.enabled);
    EXPECT_EQ(form().volumeText, "15.5");
}

// An empty date leaves the picker on what it showed before, so the second show must still give the
// date and time of the first. A date that is too early shows FirstDate, but its time of day is
// still taken over.
TEST_F(Presenter, DatesThePickersCannotHoldStayAsTheyWere) {
    dcSettings s;
    s.setDateDC(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    s.setDateUser(QDateTime(QDate(1200, 1, 1), QTime(7, 8, 9)));
    show(s);
    EXPECT_EQ(form().dateDC, QDate(2001, 2, 3));
    EXPECT_EQ(form().dateUser, P::FirstDate) << "before the first date the pickers hold";
    EXPECT_EQ(form().timeUser, QTime(7, 8, 9));
    s.setDateDC(QDateTime());
    show(s);
    EXPECT_EQ(form().dateDC, QDate(2001, 2, 3));
    EXPECT_EQ(form().timeDC, QTime(4, 5, 6));
}

// With no record loaded there is nothing to write to, so both calls must return without creating
// one or touching the null pointer.
TEST_F(Presenter, ButtonsBeforeLoadTouchNothing) {
    presenter.setData();
    presenter.setDateTime();
    EXPECT_EQ(presenter.currentSettings(), nullptr);
}
