// The planner's settings and save dialogs as windows (offscreen): the controls
// at their places, the clicks reaching the presenters, and how each dialog ends.

#include "PlannerTestSupport.h"
#include "gui/controls/xpButton.h"
#include "planner/frmSimulatorSave.h"
#include "planner/frmSimulatorSettings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TemporaryLogbook.h"
#include "platform/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Layout positions are in twips, 15 to the pixel: twipsRect(60, 570, 2235, 1275) is (4, 38, 149,
// 85). The division drops any remainder, but the values passed in this file are all multiples of
// 15.
QRect twipsRect(int l, int t, int w, int h) { return QRect(l / 15, t / 15, w / 15, h / 15); }

// Runs the modal show; a dialog that never hides is ended after 10 s and reported.
bool execEnds(QDialog& dialog) {
    bool stuck = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dialog, [&] {
        stuck = true;
        dialog.done(0);
    });
    // Started before exec(), which blocks until the dialog ends; the timeout is delivered by the
    // dialog's own event loop. The guard is a local, so it is destroyed on return and cannot end a
    // later run of the same dialog.
    guard.start(10000);
    dialog.exec();
    return !stuck;
}

// Gives each test its own settings, temporary logbook and scripted message boxes. The language is
// fixed because captions are compared literally, and computer 4 matches the plans made with
// newPlan(4). Members are destroyed in reverse order, so the environment outlives the logbook and
// the boxes.
class PlannerDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        env.store("Language", "0");
        env.store("DiveComputer", "4");
        logbook.use();
    }
    TestEnvironment env;
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
};

}  // namespace

TEST_F(PlannerDialogs, TheSettingsControlsStandWhereTheLayoutPutsThem) {
    frmSimulatorSettings dialog;
    dialog.load();
    EXPECT_EQ(dialog.windowTitle(), "Simulator Settings");
    EXPECT_EQ(dialog.size(), QSize(391, 249));
    // Not centred: the client area stands 2745 twips from the left and 3285 from the top.
    EXPECT_EQ(dialog.geometry().topLeft(), QPoint(183, 219));
    EXPECT_EQ(dialog.frame(1)->title(), "Type of Dive");
    EXPECT_EQ(dialog.frame(1)->geometry(), twipsRect(60, 570, 2235, 1275));
    EXPECT_EQ(dialog.frame(2)->geometry(), twipsRect(45, 1905, 2235, 1740));
    EXPECT_EQ(dialog.frame(3)->geometry(), twipsRect(2595, 600, 3180, 1215));
    EXPECT_EQ(dialog.frame(4)->title(), "PPO2 Max");
    // geometry() is relative to the control's own parent, so these numbers are not offsets from
    // the dialog's corner unless the dialog is that parent.
    EXPECT_EQ(dialog.sliderPercO2()->geometry(), twipsRect(255, 465, 2730, 345));
    EXPECT_EQ(dialog.sliderPercO2()->toolTip(), "% Oxygen in Breathing Mix");
    EXPECT_EQ(dialog.cmbPPO2Max()->geometry(), twipsRect(195, 300, 2865, 315));
    EXPECT_EQ(dialog.cmbPPO2Max()->count(), 5);
    EXPECT_EQ(dialog.optionAir()->text(), "Air Dive");
    EXPECT_EQ(dialog.optionP(3)->text(), "P3");
    EXPECT_EQ(dialog.optionP(2)->pos(), QPoint(195 / 15, 1035 / 15));
    EXPECT_EQ(dialog.cmdOk()->geometry(), twipsRect(3150, 3270, 1245, 375));
    EXPECT_EQ(dialog.cmdCancel()->Caption(), "Cancel");
    // The loading defaults.
    EXPECT_TRUE(dialog.optionNitrox()->isChecked());
    // These hold before any addDive(); a dive that is added brings its own values, as the next
    // test shows.
    EXPECT_EQ(dialog.cmbPPO2Max()->currentText(), "1.4");
    EXPECT_TRUE(dialog.optionP(0)->isChecked());
}

TEST_F(PlannerDialogs, SettingsClicksReachTheDiveOnlyThroughOk) {
    auto dive = newPlan(4);
    // A new plan is an air dive, for which the mix and PPO2 frames would be disabled; mode 1 makes
    // it nitrox.
    dive->setDiveMode(1);
    dive->setNitroxMixture(32);
    dive->setPPO2(1.4f);
    dive->setAltitude(2);
    frmSimulatorSettings dialog;
    dialog.load();
    dialog.addDive(dive);
    EXPECT_EQ(dialog.sliderPercO2()->value(), 32);
    EXPECT_TRUE(dialog.optionP(2)->isChecked());
    EXPECT_TRUE(dialog.frame(3)->isEnabled());

    dialog.optionAir()->click();
    EXPECT_FALSE(dialog.frame(3)->isEnabled());
    EXPECT_FALSE(dialog.frame(4)->isEnabled());
    EXPECT_FALSE(dialog.cmbPPO2Max()->isEnabled());
    dialog.optionNitrox()->click();
    dialog.sliderPercO2()->setValue(40);
    // Each new value differs from the dive's own, so a write that came too early or not at all
    // would show: 32 becomes 40, entry 3 is 1.5 instead of 1.4, and optionP(1) is altitude 1
    // instead of 2.
    dialog.cmbPPO2Max()->setCurrentIndex(3);
    dialog.optionP(1)->click();
    EXPECT_EQ(dive->getNitroxMixture(), 32);

    dialog.show();
    emit dialog.cmdOk()->Click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.isOk());
    EXPECT_EQ(dive->getNitroxMixture(), 40);
    EXPECT_FLOAT_EQ(dive->getPPO2(), 1.5f);
    EXPECT_EQ(dive->getAltitude(), 1);
}

TEST_F(PlannerDialogs, TheSettingsCloseBoxIsCancel) {
    auto dive = newPlan(4);
    frmSimulatorSettings dialog;
    dialog.load();
    dialog.addDive(dive);
    // Queued now and run once exec() has its event loop going, since nothing after exec() runs
    // until the dialog ends. The click on nitrox comes first, so isAir() below proves that the
    // edit was dropped.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.optionNitrox()->click();
        dialog.close();
    });
    ASSERT_TRUE(execEnds(dialog));
    EXPECT_FALSE(dialog.isOk());
    EXPECT_TRUE(dive->isAir());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PlannerDialogs, TheSettingsShownWithoutADiveSayItAndReturn) {
    frmSimulatorSettings dialog;
    dialog.load();
    // No addDive() came before, so the dialog must report it and end by itself; if it stayed open,
    // the guard in execEnds() would fail this line after 10 s.
    ASSERT_TRUE(execEnds(dialog));
    EXPECT_FALSE(dialog.isOk());
    ASSERT_EQ(boxes.texts(), QStringList{"[frmSimulatorSetting.Form_Activate] Dive not set"});
}

TEST_F(PlannerDialogs, TheSaveDialogIsCentredOnTheMainWindowAndSavesIntoANewLogbook) {
    logbook.addLogbook("Elba", 4);
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 800, 600);
    auto dive = newPlan(4);
    addDepths(*dive, {50, 100});
    frmSimulatorSave dialog;
    dialog.load(&mainWindow);
    dialog.setCurrentDive(dive);
    EXPECT_EQ(dialog.windowTitle(), "Save Simulation kavo RGBM");
    const QRect main = mainWindow.frameGeometry();
    // The dialog is not shown yet, so its frame is taken to be as thick as the main window's.
    // Without frames, a dialog 400 wide would stand at x = 100 + (800 - 400) / 2 = 300. The
    // tolerance of 1 allows for halves lost in integer division.
    const QSize own = dialog.size() + (main.size() - mainWindow.size());
    EXPECT_NEAR(dialog.x(), main.left() + (main.width() - own.width()) / 2, 1);
    EXPECT_NEAR(dialog.y(), main.top() + (main.height() - own.height()) / 2, 1);

    QTreeWidgetItem* root = dialog.tvTreeView()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "kavo RGBM");
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), "Elba");
    EXPECT_TRUE(dialog.toolButton("NEW")->isEnabled());
    EXPECT_FALSE(dialog.toolButton("DELETE")->isEnabled());
    EXPECT_EQ(dialog.toolButton("NEW")->toolTip(), "Create New Logbook");

    // The answer has to be queued before the trigger, because NEW asks for the name while
    // trigger() is still running.
    boxes.queueInput("Ustica");
    dialog.toolButton("NEW")->trigger();
    root = dialog.tvTreeView()->topLevelItem(0);  // the tree was refilled
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(dialog.tvTreeView()->currentItem(), root->child(1));
    // The new logbook is selected at once. NEW is now disabled, and DELETE is offered for this
    // logbook but not for Elba, which was there before the dialog opened.
    EXPECT_FALSE(dialog.toolButton("NEW")->isEnabled());
    EXPECT_TRUE(dialog.toolButton("DELETE")->isEnabled());
    // Clicking another logbook takes DELETE away.
    dialog.tvTreeView()->setCurrentItem(root->child(0));
    EXPECT_FALSE(dialog.toolButton("DELETE")->isEnabled());
    dialog.tvTreeView()->setCurrentItem(root->child(1));
    EXPECT_TRUE(dialog.toolButton("DELETE")->isEnabled());

    dialog.show();
    // OK asks for confirmation before it saves, so the Yes must be waiting.
    boxes.queueAnswer(MsgResult::Yes);
    emit dialog.btnOk()->Click();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(dialog.bOk());
    EXPECT_EQ(dialog.logbookID(), QString::number(logbook.fileIDOf("Ustica")));
    // Exactly one dive is stored, in the logbook just made and marked as a simulation, under the
    // ID the dialog reports.
    EXPECT_EQ(logbook.dives("DIVE_ID, FILE_ID, IS_SIMUL"),
              (QList<QStringList>{{dialog.diveID(), dialog.logbookID(), "1"}}));
}

TEST_F(PlannerDialogs, TheSaveDialogsCancelAndCloseLeaveNothingSaved) {
    logbook.addLogbook("Elba", 4);
    frmSimulatorSave dialog;
    dialog.load();
    dialog.setCurrentDive(newPlan(4));
    // With a logbook selected, only the way the dialog ends can keep the dive from being saved.
    // The same dialog is then run a second time and ended by its close box.
    dialog.tvTreeView()->setCurrentItem(dialog.tvTreeView()->topLevelItem(0)->child(0));
    QTimer::singleShot(0, &dialog, [&] { emit dialog.btnCancel()->Click(); });
    ASSERT_TRUE(execEnds(dialog));
    EXPECT_FALSE(dialog.bOk());
    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    ASSERT_TRUE(execEnds(dialog));
    EXPECT_FALSE(dialog.bOk());
    EXPECT_EQ(logbook.count("DIVE"), 0);
    EXPECT_TRUE(boxes.shown().empty());
}
