// The vumo executable: only the program's entry point lives here.
#include "gui/platform/QtMessageService.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtMessageService messages;
    MessageService::install(&messages);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VUMO"));
    window.setCentralWidget(new QLabel(QStringLiteral("VUMO 2.4.0"), &window));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
