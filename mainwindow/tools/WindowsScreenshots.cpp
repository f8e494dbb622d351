// Draws the windows that the other screenshot programs leave out, as the user
// sees them, and saves each as a PNG:
//   mainwindow_windows_screenshots <folder>   (under Xvfb, or with QT_QPA_PLATFORM=offscreen)
// The splash, about and import windows, every page of the preferences and the
// dialog of the first start, the dive computer's settings, and Qt's own windows
// in the program's language: the exit question, the file dialog and the colour
// and font choosers.
#include "WindowShot.h"
#include "dcsettings/frmDiveComputerSettings.h"
#include "gui/platform/ColorAndFontChoosers.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/QtFileDialogService.h"
#include "gui/platform/QtMessageService.h"
#include "gui/windows/frmAbout.h"
#include "gui/windows/frmImportDB.h"
#include "gui/windows/frmSplash.h"
#include "model/Settings.h"
#include "platform/PictureSettings.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"
#include "platform/TestEnvironment.h"
#include "preferences/frmSettings.h"
#include "startup/ProgramStartup.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

namespace {

bool save(QWidget& w, const QString& folder, const QString& name) {
    w.show();
    return saveWindowShot(w, folder + QLatin1Char('/') + name);
}

template <typename Window>
bool loadedWindow(const QString& folder, const QString& name) {
    auto* w = new Window;
    w->load();
    const bool ok = save(*w, folder, name);
    forms::unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

// The modal window `ask` opens, saved while it waits, then cancelled.
bool modal(const QString& folder, const QString& name, const std::function<void()>& ask) {
    bool ok = false;
    QTimer::singleShot(0, qApp, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ok = save(*box, folder, name);
            box->reject();
        }
    });
    ask();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program maps its designed fonts the same way at start.
    installFontSubstitutions();
    if (argc < 2) {
        std::fputs("usage: mainwindow_windows_screenshots <folder>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    TestEnvironment env;
    env.store("Language", pictureSettings::languageValue());
    env.store("MeasureUnit", pictureSettings::unitsValue());
    env.store("DiveComputer", "32");
    qtTranslations::install(pictureSettings::language());
    QTemporaryDir dir;
    const QString logbook = dir.path() + QStringLiteral("/dives.mdb");
    QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), logbook);
    QFile::setPermissions(logbook, QFile::ReadOwner | QFile::WriteOwner);
    programFolder::setOverride(dir.path());
    Settings::release();

    bool ok = true;
    ok &= loadedWindow<frmSplash>(folder, QStringLiteral("frmSplash.png"));
    ok &= loadedWindow<frmAbout>(folder, QStringLiteral("frmAbout.png"));
    ok &= loadedWindow<frmImportDB>(folder, QStringLiteral("frmImportDB.png"));
    ok &= loadedWindow<frmDiveComputerSettings>(folder, QStringLiteral("frmDiveComputerSettings.png"));

    // Every page of the preferences, as its entry of the tree shows it.
    {
        auto* preferences = new frmSettings;
        preferences->load();
        QTreeWidgetItem* root = preferences->tvSettings()->topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i) {
            preferences->tvSettings()->setCurrentItem(root->child(i));
            preferences->tvSettings_NodeClick(root->child(i));
            ok &= save(*preferences, folder, QStringLiteral("frmSettings-page%1.png").arg(i + 1));
        }
        forms::unload(preferences);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        frmSettings* firstStart = loadConfigurationDialog();
        ok &= save(*firstStart, folder, QStringLiteral("frmSettings-first-start.png"));
        forms::unload(firstStart);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Qt's own windows: the exit question's buttons, the file dialog and the choosers.
    QtMessageService boxes;
    MessageService::install(&boxes);
    ok &= modal(folder, QStringLiteral("exit-question.png"),
                [] { msgBox(getString(3000), MsgStyle::YesNo + MsgStyle::Question, getString(1002)); });
    QtFileDialogService files;
    ok &= modal(folder, QStringLiteral("file-dialog.png"), [&files, &dir] {
        files.saveFileName(
            {getString(2007), dir.path() + QStringLiteral("/dive.pdf"), QStringLiteral("PDF (*.pdf)"), true});
    });
    ok &= modal(folder, QStringLiteral("colour-chooser.png"), [] { chooseColorBox(Qt::blue, nullptr); });
    ok &= modal(folder, QStringLiteral("font-chooser.png"), [] { chooseFontBox(QFont(), nullptr); });
    MessageService::install(nullptr);

    forms::unloadAllForms();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    programFolder::clearOverride();
    std::printf("%s\n", ok ? "saved" : "failed");
    return ok ? 0 : 1;
}
