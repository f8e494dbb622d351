// Draws the planner window in its main states and saves each as a PNG, to
// compare with its designed layout:
//   replay_simulator_screenshots <folder>   (under xvfb-run -a)
// The floating windows are saved on their own beside the planner.
#include "WindowShot.h"
#include "display/frmDiveComputerDisplay.h"
#include "frmDisplayTissue.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/platform/FormRegistry.h"
#include "planner/PlannerOpening.h"
#include "planner/frmSimulator.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TemporaryLogbook.h"
#include "platform/PictureSettings.h"
#include "platform/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QSlider>
#include <QToolButton>
#include <cstdio>

namespace {

// Drives a real planner window through its main states and saves a picture of each. Dives are made
// by feeding ticks straight to the planner's state, while the toolbar buttons are triggered as a
// user would. The scenes of the first block build on one another: the dive, then depth editing,
// then the floating windows, then the small size. The second block starts again with a fresh
// planner in imperial units, so the forms of the first must be unloaded before it.
void settle(QApplication& app) {
    for (int i = 0; i < 5; ++i) app.processEvents();
}

// The shot waits until the window is on the screen and drawn.
void save(QApplication&, QWidget& w, const QString& folder, const QString& name) {
    saveWindowShot(w, folder + QLatin1Char('/') + name);
}

// A dive of about 25 minutes: down to 30 m, a while at the bottom, up with a stop.
void dive(frmSimulator& planner) {
    PlannerState& s = planner.state();
    s.play();
    s.stepDownClicked(true);
    // A tick is 5 seconds of dive time, so 24 ticks are 2 minutes, which at the opening speed of
    // 15 m/min makes 30 m.
    for (int i = 0; i < 24; ++i) s.tick();
    s.stepDownClicked(false);
    for (int i = 0; i < 180; ++i) s.tick();
    s.stepUpClicked(true);
    for (int i = 0; i < 14; ++i) s.tick();
    s.stepUpClicked(false);
    for (int i = 0; i < 36; ++i) s.tick();
    // Up stays pressed when this returns, so the planner is left in the middle of an ascent.
    s.stepUpClicked(true);
    for (int i = 0; i < 2; ++i) s.tick();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    if (argc < 2) {
        std::fputs("usage: replay_simulator_screenshots <folder>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    TestEnvironment env;
    env.store("Language", pictureSettings::languageValue());
    env.store("MeasureUnit", pictureSettings::unitsValue());
    env.store("DiveComputer", "4");
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    // Never shown; it only serves as the parent and is declared here to outlive both planners.
    QWidget mainWindow;

    {
        frmSimulator* planner = openPlanner(&mainWindow, nullptr);
        // Opening yields null when it is refused, for example for an unknown dive computer. The
        // null callback is enough here because no scene saves a dive.
        if (!planner) return 1;
        save(app, *planner, folder, "frmSimulator-opening.png");
        dive(*planner);
        planner->sliderModTimer()->setValue(300);
        save(app, *planner, folder, "frmSimulator-running.png");
        // Paused first, since a sample added by the clock would end a drag on the chart.
        planner->state().pause();
        planner->button("DEPTH_CHANGE")->trigger();
        save(app, *planner, folder, "frmSimulator-depth-editing.png");
        // The button is a toggle: this second trigger leaves depth editing before the views are
        // floated.
        planner->button("DEPTH_CHANGE")->trigger();
        planner->button("DIVE_COMPUTER")->trigger();
        planner->button("TISSUE")->trigger();
        save(app, *planner, folder, "frmSimulator-both-floating.png");
        if (frmDiveComputerDisplay* w = frmDiveComputerDisplay::loaded())
            save(app, *w, folder, "frmSimulator-floating-screen.png");
        // The tissue window is found by its type among the loaded forms; if there is none, its
        // picture is skipped.
        for (QWidget* w : forms::loaded()) {
            if (auto* t = qobject_cast<frmDisplayTissue*>(w)) save(app, *t, folder, "frmSimulator-floating-tissue.png");
        }
        // Both views are still floating here, so this shows the narrow window with its left
        // toolbar upright.
        planner->resize(300, 300);
        save(app, *planner, folder, "frmSimulator-300x300.png");
        forms::unloadAllForms();
        settle(app);
    }
    {
        TestEnvironment imperial;
        imperial.store("Language", pictureSettings::languageValue());
        imperial.store("DiveComputer", "16");
        imperial.store("MeasureUnit", "1");
        // The logbook was set up before this second environment existed, so it is put into use
        // again under the new settings.
        logbook.use();
        frmSimulator* planner = openPlanner(&mainWindow, nullptr);
        if (!planner) return 1;
        dive(*planner);
        save(app, *planner, folder, "frmSimulator-imperial-code16.png");
        forms::unloadAllForms();
        settle(app);
    }
    return 0;
}
