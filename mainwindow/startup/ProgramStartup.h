#pragma once
// The program's start-up with its real windows: the splash window, the
// first-start preferences dialog and the main window, put behind the steps
// that the start-up decisions take in order.

#include "startup/Startup.h"
#include "store/DBVersion.h"
#include "store/LogbookHome.h"

#include <QPointer>
#include <functional>

class QApplication;
class frmMain;
class frmSettings;
class frmSplash;

class ProgramStartup {
public:
    // Makes sure the data folder holds the logbook; false when there is none
    // to open. Tests replace it.
    std::function<bool()> placeLogbook = [] { return logbookHome::placeConfiguredLogbook(); };
    // Brings the logbook database to the current schema; false when the logbook
    // cannot be shown. Tests replace it.
    std::function<bool()> checkSchema = [] { return checkDatabaseVersion(); };

    StartupSteps steps();
    // The whole start-up; the outcome says whether the program lives on in the main window.
    StartupOutcome start(const QString& commandLine);
    // Start-up, then the main window's events until the program ends. The
    // program works in its data folder, where the transfer library writes its
    // log: never in whatever folder it was started from.
    int exec(QApplication& app);

private:
    QPointer<frmSplash> m_splash;
    bool m_worksInDataFolder = false;
};

// The preferences dialog as the first start shows it, loaded: the start-up's
// caption, only the dive computer's page to choose from, a large banner.
frmSettings* loadConfigurationDialog();

// The one main window of the run, referred to by every other window; none
// before start-up has made it or after it has been unloaded.
frmMain* mainWindow();
