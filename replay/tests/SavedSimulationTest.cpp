// After every use of the save dialog the planner tells the main window the id
// of its last saved dive; only a save that went through changes that id.

#include "PlannerTestSupport.h"
#include "planner/SavedSimulation.h"
#include "planner/SimulationSavedListener.h"
#include "planner/SimulatorSavePresenter.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TemporaryLogbook.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class FakeMainWindow final : public SimulationSavedListener {
public:
    void frmSimulator_SimulationSaved(const QString& diveID) override { calls.push_back(diveID); }
    QStringList calls;
};

}  // namespace

TEST(SavedSimulation, TheMainWindowHearsOfEveryUseWithTheLastSavedId) {
    TestEnvironment env;
    env.store("DiveComputer", "4");
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    const int32_t elba = logbook.addLogbook("Elba", 4);
    FakeMainWindow mainWindow;
    SavedSimulation planner;
    QDateTime stamp(QDate(2026, 12, 17), QTime(8, 0, 0), Qt::UTC);

    const auto useDialog = [&](bool save) {
        SimulatorSavePresenter dialog([&] { return stamp; });
        dialog.load();
        auto dive = newPlan(4);
        addDepths(*dive, {50});
        dialog.setCurrentDive(dive);
        dialog.nodeClick("LB" + QString::number(elba));
        if (save) {
            boxes.queueAnswer(MsgResult::Yes);
            dialog.ok();
        } else {
            dialog.cancel();
        }
        planner.takeResults(dialog, &mainWindow);
        dialog.unload();
    };

    useDialog(false);
    EXPECT_EQ(mainWindow.calls, QStringList{""});
    EXPECT_FALSE(planner.bSimulationSaved);

    useDialog(true);
    const QString first = logbook.dives("DIVE_ID").value(0).value(0);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(mainWindow.calls, QStringList({"", first}));
    EXPECT_TRUE(planner.bSimulationSaved);
    EXPECT_EQ(planner.logbookID, QString::number(elba));
    EXPECT_EQ(planner.diveLabel, "2026-12-17 08:00:00");

    // A failed save (the same second again) and a cancel keep the earlier id.
    useDialog(true);
    useDialog(false);
    EXPECT_EQ(mainWindow.calls, QStringList({"", first, first, first}));
    EXPECT_EQ(logbook.count("DIVE"), 1);

    // Without a main window nothing is told and nothing fails.
    stamp = stamp.addSecs(60);
    SimulatorSavePresenter dialog([&] { return stamp; });
    planner.takeResults(dialog, nullptr);
    EXPECT_EQ(mainWindow.calls.size(), 4);
}
