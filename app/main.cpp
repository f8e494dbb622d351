// The vumo executable: only the program's entry point lives here.
#include "DriverVersionProbe.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/platform/QtFileDialogService.h"
#include "gui/platform/QtDesktopService.h"
#include "gui/platform/QtMessageService.h"
#include "startup/ProgramStartup.h"

#include <QApplication>

// QApplication comes first because Qt needs it before fonts and windows are used.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    // The services are locals installed by address: they last until exec() returns, and are
    // destroyed after startup but before app.
    QtMessageService messages;
    MessageService::install(&messages);
    QtFileDialogService fileDialogs;
    FileDialogService::install(&fileDialogs);
    QtDesktopService desktop;
    DesktopService::install(&desktop);
    installDriverVersionProbe();
    ProgramStartup startup;
    return startup.exec(app);
}
