// Shows a deep Tarsel dive on the main window's profile page and in the
// profile window with the marker in decompression, without and with the
// floating views, and prints its profile page at that marker into a PDF file
// turned into a PNG:
//   xvfb-run -a mainwindow_profile_screenshots <folder>
// The floating windows are separate windows: the shots with them are taken of
// the whole screen. The logbook is a temporary copy of the delivered empty one.
#include "WindowShot.h"
#include "Profile.h"
#include "chart/DiveGraph.h"
#include "display/frmDiveComputerDisplay.h"
#include "engine/PrinterManager.h"
#include "frmDisplayTissue.h"
#include "frame/frmMain.h"
#include "gui/page/PrinterPageDevice.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/platform/FormRegistry.h"
#include "model/Settings.h"
#include "platform/UserFolders.h"
#include "platform/ProgramFolder.h"
#include "platform/PictureSettings.h"
#include "platform/TestEnvironment.h"
#include "profile/ProfilePage.h"
#include "profile/ProfileToolbar.h"
#include "profile/frmProfile.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdio>
#include <sqlite3.h>

namespace {

QString folder;

// 20-second samples: down to 42 m, 25 minutes there, up to the stops at 6 and 3 m.
QString deepDiveSamples() {
    QList<int> depths;  // decimetres
    for (int d = 30; d < 420; d += 30) depths << d;
    for (int i = 0; i < 75; ++i) depths << 420;
    for (int d = 390; d > 60; d -= 30) depths << d;
    for (int i = 0; i < 9; ++i) depths << 60;
    for (int i = 0; i < 24; ++i) depths << 30;
    depths << 0;
    QString text;
    for (int i = 0; i < depths.size(); ++i)
        text += QStringLiteral("%1%2%3%4")
                    .arg(depths[i], 4, 10, QLatin1Char('0'))
                    .arg(0, 4, 10, QLatin1Char('0'))
                    .arg(0, 4, 10, QLatin1Char('0'))
                    .arg(i > 89 ? 1 : 0, 4, 10, QLatin1Char('0'));
    return text;
}

void save(const QPixmap& picture, const char* name) {
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    if (!picture.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s %dx%d\n", qPrintable(path), picture.width(), picture.height());
}

void saveWindow(QWidget& w, const char* name) { save(windowShot(w), name); }

// The floating windows are windows of their own: the whole screen, once every
// window shown is on it and drawn.
void saveScreen(const char* name) { save(screenShot(), name); }

QAction* key(QToolBar* bar, const char* k) { return profileToolbar::button(bar, QLatin1String(k)); }

// Steps to the middle of the first decompression stretch.
void stepIntoDecompression(QToolBar* bar, const Profile& profile, int16_t from) {
    const int16_t n = profile.getCurrentDive()->getSamplesCount();
    int16_t first = -1, last = -1;
    for (int16_t s = 1; s <= n; ++s)
        if (profile.getDecoFlag(s)) {
            if (first < 0) first = s;
            last = s;
        } else if (first >= 0) {
            break;
        }
    const int16_t target = first < 0 ? n / 2 : static_cast<int16_t>((first + last) / 2);
    std::printf("decompression from sample %d to %d of %d; marker on %d\n", first, last, n, target);
    for (int16_t s = from; s < target; ++s) key(bar, "NEXT")->trigger();
}

// Without a window manager every window opens where it is put: the floating
// ones go to the right of the screen so that nothing hides the host.
void pressToggles(QToolBar* bar, bool pressed) {
    for (const char* k : {"DiveComputer", "Tissue"})
        if (key(bar, k)->isChecked() != pressed) key(bar, k)->trigger();
    if (!pressed) return;
    if (auto* display = frmDiveComputerDisplay::loaded()) display->move(990, 20);
    if (auto* tissue = frmDisplayTissue::loaded()) tissue->move(990, 360);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    if (argc < 2) {
        std::fputs("usage: mainwindow_profile_screenshots <folder>\n", stderr);
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);

    TestEnvironment env;
    env.store("Language", pictureSettings::languageValue());
    env.store("MeasureUnit", pictureSettings::unitsValue());
    env.store("DiveComputer", "32");
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/dives.mdb");
    QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const QString sql = QStringLiteral(
                                "INSERT INTO FILE (FILENAME, DIVE_MODEL, CREATION_DATE) VALUES ('Red Sea 2009', 32, "
                                "'2009-01-01 10:00:00');"
                                "INSERT INTO DIVE (FILE_ID, DATETIME, DIVE_MODE, MIX_NITROX, PPO2, MAX_DEPTH, "
                                "MIN_TEMP, DIVE_TIME, START_CNS, "
                                "MAX_CNS, ALTITUDE_FLAG, TSR, WATER_MODE, ASCENT_MODE, BUZZER_FLAG, STOP_MODE, "
                                "VRIS_FLAG, DECO_FLAG, DIVER, "
                                "LOCATION, ACTIVITY, SAMPLE) VALUES (1, '2009-07-14 10:30:00', 0, 21, 1.4, 42.0, 24, "
                                "47, 0, 0, 0, 0, 0, 0, 1, "
                                "0, 12, 1, 'Anna', 'Elphinstone', 1, '%1')")
                                .arg(deepDiveSamples());
        char* error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
            std::fprintf(stderr, "%s\n", error);
        sqlite3_close(db);
    }
    userFolders::setDataFolderOverride(dir.path());
    Settings::release();

    frmMain& window = *new frmMain;
    window.load();
    window.move(0, 0);
    window.show();
    // Every logbook opened, as the diver opens them: their dive items are made then.
    if (QTreeWidgetItem* top = window.treeView()->topLevelItem(0))
        for (int i = 0; i < top->childCount(); ++i) top->child(i)->setExpanded(true);
    window.treeView()->setCurrentItem(window.treeView()->topLevelItem(0)->child(0)->child(0));
    window.tabDive()->setCurrentIndex(7);
    window.tabLeft()->setCurrentIndex(1);  // the diver opens the profile display beside the chart
    ProfilePage& page = *window.profilePage();
    QToolBar* mainBar = window.findChild<QToolBar*>(QStringLiteral("tblProfile"));
    stepIntoDecompression(mainBar, *page.replay().profile(), 0);
    const int16_t marker = page.DiveGraph1->getCurrentDiverPosition();
    saveWindow(window, "profile-tab-decompression.png");
    pressToggles(mainBar, true);
    saveScreen("profile-tab-floating-views.png");
    pressToggles(mainBar, false);

    window.mnuViewProfile_Click();
    frmProfile* profileWindow = frmProfile::loaded();
    if (!profileWindow) return 1;
    profileWindow->move(200, 40);
    stepIntoDecompression(profileWindow->toolbarLeft, *profileWindow->replay().profile(), 0);
    saveWindow(*profileWindow, "profile-window-decompression.png");
    pressToggles(profileWindow->toolbarLeft, true);
    saveScreen("profile-window-floating-views.png");
    saveWindow(*profileWindow, "profile-window-floating-views-window-only.png");

    // The printed profile page at the marker, into a PDF file instead of a printer.
    const QString pdf = folder + QStringLiteral("/profile-page.pdf");
    profileWindow->replay().printJob = [&](PrinterManager& job, bool) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        PrinterPageDevice device(printer);
        if (!job.doPrint(device)) std::fprintf(stderr, "print: %s\n", qPrintable(job.lastErrorDescription()));
        std::printf("printed at position %d (marker %d)\n", job.iDivePosition, marker);
    };
    key(profileWindow->toolbarLeft, "PRINT")->trigger();
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/profile-page")});
    std::printf("%s/profile-page.png\n", qPrintable(folder));

    forms::unloadAllForms();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    userFolders::clearDataFolderOverride();
    return 0;
}
