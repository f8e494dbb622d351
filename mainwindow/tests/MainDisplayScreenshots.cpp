// The dive computer screen the main window creates for each model code, saved
// as a PNG per code:   mainwindow_display_screenshots <folder>   (under Xvfb)
#include "frame/frmMain.h"

#include "gui/platform/FontSubstitutions.h"
#include "gui/platform/FormRegistry.h"
#include "platform/PictureSettings.h"
#include "platform/TestEnvironment.h"

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    if (argc < 2) {
        std::fputs("usage: mainwindow_display_screenshots <folder>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const int code : {1, 2, 4, 8, 16, 32, 64, 128}) {
        // Declared before the window so that it outlives it. The settings must be stored before
        // load(), since the code under DiveComputer decides which screen the window creates.
        TestEnvironment env;
        env.store(QStringLiteral("Language"), pictureSettings::languageValue());
        env.store(QStringLiteral("MeasureUnit"), pictureSettings::unitsValue());
        env.store(QStringLiteral("DiveComputer"), QString::number(code));
        QPointer<frmMain> w = new frmMain;
        w->load();
        QWidget* display = w->diveComputerDisplay();
        const QString path = folder + QStringLiteral("/frmMain-display-code%1.png").arg(code);
        // grab() renders the widget without the window being shown. The branch is also taken when
        // the PNG can't be written, for example because the folder doesn't exist: save() creates
        // no directories. The remaining codes still run, and the exit status becomes 1.
        if (!display || !display->grab().save(path)) {
            std::fprintf(stderr, "no display for code %d\n", code);
            ok = false;
        } else {
            std::printf("%s %s\n", qPrintable(path), display->metaObject()->className());
        }
        forms::unloadAllForms();
        // No event loop runs here, so objects given to deleteLater() would pile up from code to
        // code unless their deletion is forced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return ok ? 0 : 1;
}
