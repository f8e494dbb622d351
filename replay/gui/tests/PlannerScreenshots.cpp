// Draws the planner's settings and save dialogs as the user sees them and saves
// each as a PNG, to compare with their designed layout:
//   replay_planner_screenshots <folder>   (under Xvfb or with QT_QPA_PLATFORM=offscreen)
#include "WindowShot.h"
#include "PlannerTestSupport.h"
#include "gui/platform/FontSubstitutions.h"
#include "planner/frmSimulatorSave.h"
#include "planner/frmSimulatorSettings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TemporaryLogbook.h"
#include "platform/PictureSettings.h"
#include "platform/TestEnvironment.h"

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program maps its designed fonts the same way at start.
    installFontSubstitutions();
    if (argc < 2) {
        std::fputs("usage: replay_planner_screenshots <folder>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    TestEnvironment env;
    env.store("Language", pictureSettings::languageValue());
    env.store("MeasureUnit", pictureSettings::unitsValue());
    env.store("DiveComputer", "4");
    TemporaryLogbook logbook;
    logbook.addLogbook("Red Sea 2009", 4);
    logbook.addLogbook("Elba", 4);
    logbook.addLogbook("Ustica", 4);
    ScriptedMessageService boxes;

    auto save = [&](QWidget& w, const QString& name) {
        w.show();
        saveWindowShot(w, folder + QLatin1Char('/') + name);
    };
    {
        frmSimulatorSettings dialog;
        dialog.load();
        dialog.addDive(newPlan(4));
        save(dialog, "frmSimulatorSettings-air.png");
    }
    {
        auto nitrox = newPlan(4);
        nitrox->setDiveMode(1);
        nitrox->setNitroxMixture(32);
        nitrox->setPPO2(1.5f);
        nitrox->setAltitude(2);
        frmSimulatorSettings dialog;
        dialog.load();
        dialog.addDive(nitrox);
        save(dialog, "frmSimulatorSettings-nitrox.png");
    }
    {
        frmSimulatorSave dialog;
        dialog.load();
        dialog.setCurrentDive(newPlan(4));
        save(dialog, "frmSimulatorSave.png");
        boxes.queueInput(QStringLiteral("Giglio 2026"));
        dialog.presenter().newLogbook();
        save(dialog, "frmSimulatorSave-new.png");
    }
    return 0;
}
