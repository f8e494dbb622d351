// The vumo executable: only the program's entry point lives here.
#include "gui/platform/QtMessageService.h"
#include "startup/ProgramStartup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtMessageService messages;
    MessageService::install(&messages);
    ProgramStartup startup;
    return startup.exec(app);
}
