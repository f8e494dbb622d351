// Draws the download dialog, its new logbook's name box and the connection
// confirmation as the user sees them and saves each as a PNG, to compare with
// their designed layout:
//   download_screenshots <folder>   (under Xvfb or with QT_QPA_PLATFORM=offscreen)
#include "WindowShot.h"
#include "DownloadTestSupport.h"
#include "frmDownLoad.h"
#include "frmDownloadConfirmDialog.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/platform/QtMessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/PictureSettings.h"
#include "platform/QtTranslations.h"
#include "platform/TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program maps its designed fonts the same way at start.
    installFontSubstitutions();
    if (argc < 2) {
        std::fputs("usage: download_screenshots <folder>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    TestEnvironment env;
    env.store("Language", pictureSettings::languageValue());
    // Qt's own buttons in the language, as the program's start-up loads them.
    qtTranslations::install(pictureSettings::language());
    env.store("MeasureUnit", pictureSettings::unitsValue());
    env.store("DiveComputer", "32");
    env.store("SerialPort", "12");
    TemporaryLogbook logbook;
    logbook.addLogbook("Red Sea 2009", 32);
    logbook.addLogbook("Elba", 32);

    auto save = [&](QWidget& w, const QString& name) {
        w.show();
        saveWindowShot(w, folder + QLatin1Char('/') + name);
    };
    {
        frmDownLoad dialog;
        dialog.load();
        dialog.presenter().nodeClick(dialog.presenter().logbooks()[0].key);
        save(dialog, "frmDownLoad.png");
        dialog.Gauge1()->setRange(0, 101);
        dialog.Gauge1()->setValue(60);
        save(dialog, "frmDownLoad-progress.png");

        // The new logbook's name box, as the real box shows it; cancelled.
        QtMessageService boxes;
        MessageService* previous = MessageService::install(&boxes);
        QTimer::singleShot(0, &app, [&] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                save(*box, "new-logbook-name.png");
                box->reject();
            }
        });
        dialog.Toolbar1_ButtonClick(QStringLiteral("NEW"));
        MessageService::install(previous);
    }
    {
        frmDownloadConfirmDialog confirm;
        confirm.load();
        save(confirm, "frmDownloadConfirmDialog.png");
    }
    // The dialog of a Kavo-family and of a Lorvek-family model: caption and root node.
    for (const int code : {4, 16}) {
        env.store("DiveComputer", QString::number(code));
        env.store("Language", pictureSettings::languageValue());
        env.store("MeasureUnit", pictureSettings::unitsValue());
        logbook.use();
        logbook.addLogbook(QStringLiteral("Ustica %1").arg(code), code);
        frmDownLoad dialog;
        dialog.load();
        dialog.presenter().nodeClick(dialog.presenter().logbooks()[0].key);
        save(dialog, QStringLiteral("frmDownLoad-code%1.png").arg(code));
        frmDownloadConfirmDialog confirm;
        confirm.load();
        save(confirm, QStringLiteral("frmDownloadConfirmDialog-code%1.png").arg(code));
    }
    return 0;
}
