// The planner's save dialog on a temporary logbook with scripted boxes: the
// tree, NEW and DELETE, and the row a save writes, column by column.

#include "PlannerTestSupport.h"
#include "model/Settings.h"
#include "planner/SimulatorSavePresenter.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TemporaryLogbook.h"
#include "platform/TestEnvironment.h"
#include "store/DiveModule.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

namespace {

// A fixed second, so that DATETIME and the dive label can be compared with literal text.
const QDateTime kStamp(QDate(2026, 12, 17), QTime(23, 40, 5), Qt::UTC);

// Each test runs on a fixture of its own, with a fresh logbook, boxes and counters. The clock
// given to a dialog reads `stamp` when it is called, so a test that moves `stamp` changes the time
// of the next save.
class SaveDialogTest : public ::testing::Test {
protected:
    // SetUp configures code 4. A test for another model calls this again before it makes a plan,
    // because newPlan picks the start tissues from the configured code.
    void configure(int32_t code) {
        env.store("Language", "0");
        env.store("DiveComputer", QString::number(code));
        logbook.use();
    }
    void SetUp() override { configure(4); }

    // Hooks are in place before load. They capture the fixture, so the dialog must not outlive it,
    // and their counters add up over all dialogs of one test.
    std::unique_ptr<SimulatorSavePresenter> opened(DivePtr dive) {
        auto p = std::make_unique<SimulatorSavePresenter>([this] { return stamp; });
        p->hide = [this] { ++hides; };
        p->focusOk = [this] { ++focuses; };
        p->load();
        p->setCurrentDive(std::move(dive));
        return p;
    }
    // NEW with this name, then OK answered Yes.
    void newThenSave(SimulatorSavePresenter& p, const QString& name) {
        // The boxes are scripted, so each answer has to be queued before the call that asks for
        // it.
        boxes.queueInput(name);
        p.newLogbook();
        boxes.queueAnswer(MsgResult::Yes);
        p.ok();
    }
    QStringList columnsOfTheRow(const QString& columns) {
        const auto rows = logbook.dives(columns);
        EXPECT_EQ(rows.size(), 1);
        // The row count is a non-fatal check, so value(0) matters: with no rows it yields an empty
        // list where plain indexing would be out of range.
        return rows.value(0);
    }

    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    QDateTime stamp = kStamp;
    int hides = 0;
    int focuses = 0;
};

// The expected lists below match these names by position, so a column added or moved here needs
// the same change in each list.
const QString kHeaderColumns =
    "FILE_ID, DATETIME, DIVE_TIME, MAX_DEPTH, MIN_TEMP, WATER_MODE, ASCENT_MODE, BUZZER_FLAG, STOP_MODE, "
    "ALTITUDE_FLAG, DIVE_MODE, VRIS_FLAG, DECO_FLAG, VIOLATION_STOP_FLAG, ASCENT_FLAG, DECO_STOP_FLAG, MIX_NITROX, "
    "PPO2, START_CNS, MAX_CNS, IS_SIMUL";
const QString kTissueColumns =
    "TISSUE_1, TISSUE_2, TISSUE_3, TISSUE_4, TISSUE_5, TISSUE_6, TISSUE_7, TISSUE_8, TISSUE_9, TISSUE_10, TISSUE_11";
// Filled for codes 4 and 16 in the tests below, and null for code 1 even when the plan has the
// values.
const QString kRgbmColumns =
    "AUTOZERO, AIRTIME_FLAG, VOLUME_MEASURE, RESERVE100_FLAG, DEPTH_M_PREC, DEPTH_M, DIVE_DAYS, TSR, TANK_VOLUME, "
    "TANK_PRESSURE, TANK_USE, START_TANK_PRESSURE, STOP_TANK_PRESSURE, RESERVE50, RESERVE100, DEEP_STOP_1, DEEP_STOP_2";
const QString kNoteColumns =
    "DIVER, LOCATION, POINT, INSTRUCTOR, DIVEMASTER, FRIEND, ACTIVITY, WEATHER, WETSUIT, AIR_TEMPERATURE, WEIGHT, "
    "MEMO, PICTURE";

// A plan with a value of its own in every header member the row takes.
DivePtr fullPlan(int32_t code) {
    // Dive time stays 0 and no maximum depth is set, which leaves both to be worked out from the
    // samples at the save.
    auto d = newPlan(code);
    d->setMinTemperature(18);
    d->setWater(1);
    d->setAscentMode(2);
    d->setBuzzer(1);
    d->setStop(1);
    d->setAltitude(2);
    d->setDiveMode(1);
    d->setVRis(3);
    d->setDeco(1);
    d->setViolationStop(1);
    d->setAscent(1);
    d->setDecoStop(1);
    d->setNitroxMixture(32);
    // 1.4 has no exact float form; the row shows it widened to double, as 1.39999997615814.
    d->setPPO2(1.4f);
    d->setStartCNS(5);
    d->setMaxCNS(12);
    d->setAutozero(1);
    d->setAirTime(1);
    d->setVolumeMeasure(1);
    d->setReserve100Flag(1);
    d->setDepthMeanPrec(12);
    d->setDepthMean(14);
    d->setDiveDays(2);
    d->setTSR(3);
    d->setTankVolume(120);
    d->setTankPressure(200);
    d->setTankUse(15);
    d->setStartTankPressure(200);
    d->setStopTankPressure(50);
    d->setReserve50(50);
    d->setReserve100(100);
    d->setDeepStop1(18);
    d->setDeepStop2(-1);
    // Two depths lie halfway between whole tenths, to pin down the rounding: 12.5 is stored as 12
    // and 37.5 as 38, each going to the even neighbour.
    addDepths(*d, {50, 12.5f, 37.5f, 150});
    // Samples count from 1, so this rewrites the last one with a different value in each field.
    // The 17 is the tank value, which is stored for code 16 but not for 1 or 4.
    d->setSample(4, 150, 2, 3, 1, 17);
    return d;
}

}  // namespace

TEST_F(SaveDialogTest, OpeningShowsTheLogbooksOfTheConfiguredModel) {
    logbook.addLogbook("Elba", 4);
    // A logbook of another model, which the tree must leave out.
    logbook.addLogbook("Lorvek trips", 8);
    auto p = opened(fullPlan(4));
    EXPECT_EQ(p->caption(), "Save Simulation kavo RGBM");
    EXPECT_EQ(p->rootKey(), "DCkavo RGBM");
    ASSERT_EQ(p->logbooks().size(), 1u);
    EXPECT_EQ(p->logbooks()[0].text, "Elba");
    EXPECT_TRUE(p->selectedKey().isEmpty());
    EXPECT_TRUE(p->isNewEnabled());
    EXPECT_FALSE(p->isDeleteEnabled());
    EXPECT_FALSE(p->bOk());
    EXPECT_EQ(Workspace::defaultWorkspace().transactionLevel(), 0);
}

TEST_F(SaveDialogTest, OkNeedsALogbookAndAYes) {
    auto p = opened(fullPlan(4));
    // Refused twice: first with nothing selected, then with the root selected, which is a node but
    // not a logbook.
    p->ok();
    p->nodeClick(p->rootKey());
    p->ok();
    ASSERT_EQ(boxes.shown().size(), 2u);
    for (const auto& box : boxes.shown()) {
        EXPECT_EQ(box.text, "Select a Logbook from the list on the left.");
        EXPECT_EQ(box.style, MsgStyle::Critical);
        EXPECT_EQ(box.title, getString(1005));
    }
    // Empties the record, so that the counts below cover only the boxes shown from here on.
    boxes.clear();
    boxes.queueInput("Elba");
    p->newLogbook();
    EXPECT_EQ(focuses, 1);
    // A No writes no row and leaves the dialog open.
    boxes.queueAnswer(MsgResult::No);
    p->ok();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Are you sure you want to save the simulation in the logbook Elba");
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_EQ(boxes.shown()[0].title, getString(1003));
    EXPECT_EQ(logbook.count("DIVE"), 0);
    EXPECT_EQ(hides, 0);
    EXPECT_FALSE(p->bOk());
}

TEST_F(SaveDialogTest, ARgbmPlanIsStoredColumnByColumn) {
    auto p = opened(fullPlan(4));
    newThenSave(*p, "Elba");
    const QString fileID = QString::number(logbook.fileIDOf("Elba"));
    EXPECT_TRUE(p->bOk());
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(p->logbookID(), fileID);
    EXPECT_EQ(p->diveLabel(), "2026-12-17 23:40:05");
    // The dialog must report the id the database gave to the row, not one of its own.
    EXPECT_EQ(p->diveID(), logbook.dives("DIVE_ID").value(0).value(0));
    // Time 2 and depth 15 come from the samples: there are four of them, and the deepest is 150
    // tenths of a metre.
    EXPECT_EQ(
        columnsOfTheRow(kHeaderColumns),
        QStringList(
            {fileID, "2026-12-17 23:40:05", "2", "15", "18", "1", "2", "1", "1", "2", "1", "3", "1", "1", "1", "1",
             "32",   "1.39999997615814",    "5", "12", "1"}));
    // Stored in hundredths, so 0.79 becomes 79. The plan has ten tissues, and the eleventh column
    // gets 0.
    EXPECT_EQ(columnsOfTheRow(kTissueColumns),
              QStringList({"79", "79", "79", "79", "79", "79", "79", "79", "79", "79", "0"}));
    // The -1 of the second deep stop is written as it is, not turned into null.
    EXPECT_EQ(columnsOfTheRow(kRgbmColumns), QStringList({"1", "1", "1", "1", "12", "14", "2", "3", "120", "200", "15",
                                                          "200", "50", "50", "100", "18", "-1"}));
    // Four digits each for depth, VRis, deco stop and deco, with nothing between samples. The last
    // one, 150, 2, 3 and 1, becomes 0150 0002 0003 0001.
    EXPECT_EQ(columnsOfTheRow("SAMPLE"), QStringList{"0050000000000000"
                                                     "0012000000000000"
                                                     "0038000000000000"
                                                     "0150000200030001"});
    // A plan has no notes. Activity, weather and wetsuit hold -1, and the other ten columns are
    // null.
    EXPECT_EQ(columnsOfTheRow(kNoteColumns), QStringList({"<null>", "<null>", "<null>", "<null>", "<null>", "<null>",
                                                          "-1", "-1", "-1", "<null>", "<null>", "<null>", "<null>"}));
    EXPECT_EQ(Workspace::defaultWorkspace().transactionLevel(), 0);
}

TEST_F(SaveDialogTest, AnAirFamilyPlanAddsTheTankValueToEverySample) {
    configure(16);
    auto p = opened(fullPlan(16));
    newThenSave(*p, "Tanks");
    ASSERT_TRUE(p->bOk());
    // The fifth group of four digits is the tank value: 0017 on the last sample, zeros on the
    // others.
    EXPECT_EQ(columnsOfTheRow("SAMPLE"), QStringList{"00500000000000000000"
                                                     "00120000000000000000"
                                                     "00380000000000000000"
                                                     "01500002000300010017"});
    EXPECT_EQ(columnsOfTheRow(kTissueColumns),
              QStringList({"79", "79", "79", "79", "79", "79", "79", "79", "79", "79", "0"}));
    EXPECT_EQ(columnsOfTheRow(kRgbmColumns), QStringList({"1", "1", "1", "1", "12", "14", "2", "3", "120", "200", "15",
                                                          "200", "50", "50", "100", "18", "-1"}));
    EXPECT_EQ(columnsOfTheRow("DIVE_TIME, MAX_DEPTH, MIX_NITROX, IS_SIMUL"), QStringList({"2", "15", "32", "1"}));
}

TEST_F(SaveDialogTest, ATarselPlanKeepsThePersonalFactorItWasComputedWith) {
    // Under codes 32 and 128 column TSR is the personal factor: a continued
    // dive saved and read back is computed with the factor it was planned with.
    for (const int32_t code : {32, 128}) {
        SCOPED_TRACE(code);
        configure(code);
        auto dive = fullPlan(code);
        // fullPlan has set TSR to 3, so reading back 2 shows that the factor is what reached the
        // column.
        dive->setPersonalFactor(2);
        auto p = opened(dive);
        newThenSave(*p, QStringLiteral("Tarsel %1").arg(code));
        ASSERT_TRUE(p->bOk());
        DivePtr back = loadDive(p->diveID().toInt(), false);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getPersonalFactor(), 2);
    }
}

TEST_F(SaveDialogTest, AKavoPlanKeepsItsOwnStartTissuesAndNoRgbmColumns) {
    configure(1);
    auto dive = fullPlan(1);
    // Differing values in places 2, 3 and 11 would reveal a shifted or dropped column, or defaults
    // written instead of the dive's own tissues.
    dive->setStartTissue({26, 30, 31.5, 26, 26, 26, 26, 26, 26, 26, 40});
    auto p = opened(dive);
    newThenSave(*p, "Kavo");
    ASSERT_TRUE(p->bOk());
    EXPECT_EQ(columnsOfTheRow(kHeaderColumns), QStringList({p->logbookID(),
                                                            "2026-12-17 23:40:05",
                                                            "2",
                                                            "15",
                                                            "18",
                                                            "1",
                                                            "2",
                                                            "1",
                                                            "1",
                                                            "2",
                                                            "1",
                                                            "3",
                                                            "1",
                                                            "1",
                                                            "1",
                                                            "1",
                                                            "32",
                                                            "1.39999997615814",
                                                            "5",
                                                            "12",
                                                            "1"}));
    // No scaling for this model: 31.5 stays 31.5, where the RGBM codes store hundredths.
    EXPECT_EQ(columnsOfTheRow(kTissueColumns),
              QStringList({"26", "30", "31.5", "26", "26", "26", "26", "26", "26", "26", "40"}));
    // One null for each of the 17 columns, although fullPlan gave the dive values for them.
    EXPECT_EQ(columnsOfTheRow(kRgbmColumns), QStringList(17, "<null>"));
    EXPECT_EQ(columnsOfTheRow("SAMPLE"), QStringList{"0050000000000000"
                                                     "0012000000000000"
                                                     "0038000000000000"
                                                     "0150000200030001"});
}

TEST_F(SaveDialogTest, AContinuedDiveKeepsItsTimeAndDepthAndAnEmptyPlanStoresNoSamples) {
    auto continued = fullPlan(4);
    // Neither value fits the samples, whose deepest is 15 m, so a save that worked them out again
    // would be noticed.
    continued->setDiveTime(47);
    continued->setMaxDepth(31.5f);
    auto p = opened(continued);
    newThenSave(*p, "Elba");
    EXPECT_EQ(columnsOfTheRow("DIVE_TIME, MAX_DEPTH"), QStringList({"47", "31.5"}));

    // The second save goes to the same logbook, where a row with the same second would be refused.
    stamp = stamp.addSecs(1);
    auto q = opened(newPlan(4));
    q->nodeClick(q->logbooks()[0].key);
    boxes.queueAnswer(MsgResult::Yes);
    q->ok();
    ASSERT_TRUE(q->bOk());
    // With no samples the time and depth are 0, and SAMPLE is an empty text, not null.
    EXPECT_EQ(logbook.dives("DIVE_TIME, MAX_DEPTH, SAMPLE").value(1), QStringList({"0", "0", ""}));
}

TEST_F(SaveDialogTest, CancelAfterNewKeepsTheLogbook) {
    auto p = opened(fullPlan(4));
    // The spaces belong to the test: the name is stored untrimmed.
    boxes.queueInput("  Elba  ");
    p->newLogbook();
    EXPECT_EQ(p->selectedKey(), p->ownLogbookKey());
    // Cancel does not take back what NEW did; the logbook row stays and only the dive is not
    // written.
    p->cancel();
    EXPECT_FALSE(p->bOk());
    EXPECT_EQ(hides, 1);
    p->unload();
    EXPECT_EQ(p->getCurrentDive(), nullptr);
    EXPECT_EQ(logbook.rows("SELECT FILENAME, DIVE_MODEL FROM FILE"), (QList<QStringList>{{"  Elba  ", "4"}}));
    EXPECT_EQ(logbook.count("DIVE"), 0);
}

TEST_F(SaveDialogTest, DeleteRemovesOnlyItsOwnLogbook) {
    const int32_t elba = logbook.addLogbook("Elba", 4);
    auto p = opened(fullPlan(4));
    boxes.queueInput("Ustica");
    p->newLogbook();
    // Elba was there before the dialog opened, so selecting it must not enable DELETE; the logbook
    // made with NEW can be deleted.
    p->nodeClick("LB" + QString::number(elba));
    EXPECT_FALSE(p->isDeleteEnabled());
    p->nodeClick(p->ownLogbookKey());
    boxes.queueAnswer(MsgResult::Yes);
    p->deleteLogbook();
    EXPECT_EQ(boxes.shown().back().text, "Delete Logbook Ustica: are you sure??");
    EXPECT_EQ(logbook.rows("SELECT FILENAME FROM FILE"), QList<QStringList>{{"Elba"}});
    EXPECT_TRUE(p->isNewEnabled());
    EXPECT_FALSE(p->isDeleteEnabled());
    ASSERT_EQ(p->logbooks().size(), 1u);
}

TEST_F(SaveDialogTest, AFreeDiveSessionIsRefused) {
    configure(32);
    logbook.addLogbook("Apnea", 32);
    auto dive = newPlan(32);
    dive->setDiveMode(2);
    addDepths(*dive, {50, 100});
    auto p = opened(dive);
    p->nodeClick(p->logbooks()[0].key);
    // No answer is queued, because the refusal comes before the question: the single box shown is
    // the error.
    p->ok();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "[frmSimulatorSave.btnOk_Click] A free-dive session cannot be saved as a simulation.");
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
    EXPECT_FALSE(p->bOk());
    EXPECT_EQ(hides, 0);
    EXPECT_EQ(logbook.count("DIVE"), 0);
}

// What the logbook gives back for a saved plan is the plan: the main window
// shows and replays the very dive that was planned.
TEST_F(SaveDialogTest, ASavedPlanLoadsBackAsThePlannedDive) {
    for (const int32_t code : {1, 4, 16, 32}) {
        SCOPED_TRACE(code);
        configure(code);
        // Gives each of the four saves a second of its own.
        stamp = stamp.addSecs(1);
        auto plan = fullPlan(code);
        auto p = opened(plan);
        newThenSave(*p, QStringLiteral("Code %1").arg(code));
        ASSERT_TRUE(p->bOk());
        DivePtr back = loadDive(p->diveID().toInt(), false);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->logbookID(), p->logbookID().toInt());
        EXPECT_EQ(back->diveComputer(), code);
        EXPECT_EQ(back->getDiveMode(), 1);
        EXPECT_EQ(back->getNitroxMixture(), 32);
        EXPECT_EQ(back->getDiveTime(), 2);
        EXPECT_FLOAT_EQ(back->getMaxDepth(), 15.0f);
        // For the RGBM codes this also checks the way back from hundredths: 79 in the row has to
        // load as 0.79.
        EXPECT_FLOAT_EQ(back->getStartTissue(1), plan->getStartTissue(1));
        ASSERT_EQ(back->getSamplesCount(), plan->getSamplesCount());
        // The second sample, 12.5 tenths or 1.25 m, is stored as 12 and returns as 1.2 m. That
        // error of 0.05 is the largest rounding can cause, and the tolerance sits just above it.
        for (int16_t i = 1; i <= plan->getSamplesCount(); ++i) {
            // Depths come back in whole tenths of a metre.
            EXPECT_NEAR(back->getSampleDepth(i), plan->getSampleDepth(i), 0.051f) << i;
            EXPECT_EQ(back->getSampleVRis(i), plan->getSampleVRis(i)) << i;
            EXPECT_EQ(back->getSampleDecoStop(i), plan->getSampleDecoStop(i)) << i;
            EXPECT_EQ(back->getSampleDeco(i), plan->getSampleDeco(i)) << i;
            // Of the codes tried here only 16 stores the tank value, so the others read back 0
            // even for the sample planned with 17.
            EXPECT_EQ(back->getSampleMisc(i), code == 16 ? plan->getSampleMisc(i) : 0) << i;
        }
    }
}
