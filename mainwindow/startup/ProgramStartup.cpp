#include "startup/ProgramStartup.h"

#include "frame/frmMain.h"
#include "gui/platform/FittedFace.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/TerminationRequests.h"
#include "gui/windows/frmSplash.h"
#include "model/Settings.h"
#include "platform/QtTranslations.h"
#include "preferences/frmSettings.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <optional>

namespace {
QPointer<frmMain>& theMainWindow() {
    static QPointer<frmMain> w;
    return w;
}
}  // namespace

frmMain* mainWindow() { return theMainWindow().data(); }

frmSettings* loadConfigurationDialog() {
    auto* dialog = new frmSettings;
    dialog->load();
    dialog->setWindowTitle(startup::configurationCaption());
    dialog->setEnabledOnlyA0();
    QFont f = dialog->lbl_Setting()->font();
    f.setPointSize(14);
    dialog->lbl_Setting()->setFont(f);
    dialog->lbl_Setting()->setText(getString(2093) + QLatin1Char(' '));
    // A question longer than the banner is written smaller still.
    shrinkToFit(*dialog->lbl_Setting(), 10);
    return dialog;
}

StartupSteps ProgramStartup::steps() {
    StartupSteps s;
    s.showSplash = [this] {
        m_splash = new frmSplash;
        m_splash->load();
        m_splash->show();
        m_splash->repaint();
    };
    s.processEvents = [] { QCoreApplication::processEvents(); };
    s.runConfigurationDialog = [] {
        QPointer<frmSettings> dialog = loadConfigurationDialog();
        dialog->exec();  // the dialog unloads itself when it closes
    };
    s.placeLogbook = [this] {
        if (placeLogbook && !placeLogbook()) return false;
        // Before any driver library loads: the Tarsel family's transfer
        // library opens R750.log in the current folder as it loads.
        if (m_worksInDataFolder) QDir::setCurrent(Settings::instance().dataPath());
        return true;
    };
    s.checkSchema = [this] { return !checkSchema || checkSchema(); };
    s.createAndLoadMainWindow = [] {
        theMainWindow() = new frmMain;
        theMainWindow()->load();
    };
    s.unloadSplash = [this] { forms::unload(m_splash); };
    s.showMainWindow = [] { theMainWindow()->show(); };
    s.unloadAll = [] { forms::unloadAllForms(); };
    return s;
}

StartupOutcome ProgramStartup::start(const QString& commandLine) {
    // Qt's own buttons and dialogs speak the diver's language (Italian at the first start).
    qtTranslations::install(Settings::instance().currentLanguage());
    return startup::run(commandLine, steps());
}

int ProgramStartup::exec(QApplication& app) {
    m_worksInDataFolder = true;
    const StartupOutcome outcome = start(startup::commandLineText(QApplication::arguments()));
    int result = 0;
    // From the main window on, the system's requests reach the program, until
    // the last window is gone: a request while the windows unload is noted
    // (so nothing waits for an answer), and a second one ends the process.
    std::optional<TerminationRequests> requests;
    if (outcome == StartupOutcome::MainWindowShown) {
        requests.emplace(
            [] {
                if (frmMain* w = mainWindow())
                    w->endSession();
                else
                    QCoreApplication::exit(0);
            },
            [] {
                if (frmMain* w = mainWindow()) w->commitSession();
            });
        result = app.exec();
    }
    // Whatever is still loaded goes now, the most recent first and the main
    // window last: after the first-start dialog, after a failed start, or when
    // the system ended the event loop (the main window's close then stores the
    // pending edits).
    forms::unloadAllForms();
    return outcome == StartupOutcome::Failed || outcome == StartupOutcome::LogbookNotShown ? 1 : result;
}
