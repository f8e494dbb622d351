// Draws the main window as the user sees it while browsing a logbook and saves
// each view as a PNG, to compare with the designed pages:
//   mainwindow_screenshots <folder>   (under Xvfb, or with QT_QPA_PLATFORM=offscreen)
// The logbook is a temporary copy of the delivered empty one, filled here.
#include "frame/frmMain.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/platform/FormRegistry.h"
#include "model/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <sqlite3.h>

namespace {

QString samples(int count, bool air) {
    QString text;
    for (int i = 0; i < count; ++i) {
        const int depth = i < count / 2 ? 25 * i : 25 * (count - i);
        const int deco = (i > count / 3 && i < count / 2) ? 1 : 0;
        text += QStringLiteral("%1%2%3%4").arg(depth, 4, 10, QLatin1Char('0')).arg(i % 3, 4, 10, QLatin1Char('0'))
                    .arg(0, 4, 10, QLatin1Char('0')).arg(deco, 4, 10, QLatin1Char('0'));
        // The Air family's fifth value: pressure drops and consumption by position in the minute.
        if (air) text += QStringLiteral("%1").arg(i % 3 == 0 ? 2 : (i % 3 == 1 ? 4 : 18), 4, 10, QLatin1Char('0'));
    }
    return text;
}

struct Logbook {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    explicit Logbook() {
        const QString path = dir.path() + QStringLiteral("/dives.mdb");
        QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Logbook() { sqlite3_close(db); }
    void run(const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", error);
            sqlite3_free(error);
        }
    }
    int64_t logbook(const char* name, int code) {
        run(QStringLiteral("INSERT INTO FILE (FILENAME, DIVE_MODEL, CREATION_DATE) VALUES ('%1', %2, '2009-01-01 10:00:00')")
                .arg(QLatin1String(name)).arg(code));
        return sqlite3_last_insert_rowid(db);
    }
    void dive(int64_t file, const char* when, const QString& columns, const QString& values) {
        run(QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME, %1) VALUES (%2, '%3', %4)")
                .arg(columns).arg(file).arg(QLatin1String(when)).arg(values));
    }
};

void save(QApplication& app, QWidget& w, const QString& folder, const QString& name) {
    for (int i = 0; i < 5; ++i) app.processEvents();
    const QString path = folder + QLatin1Char('/') + name;
    if (!w.grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else std::printf("%s %dx%d\n", qPrintable(path), w.width(), w.height());
}

const QString kHeader = QStringLiteral(
    "DIVE_MODE, MIX_NITROX, PPO2, MAX_DEPTH, MIN_TEMP, DIVE_TIME, START_CNS, MAX_CNS, ALTITUDE_FLAG, TSR, WATER_MODE, "
    "ASCENT_MODE, BUZZER_FLAG, STOP_MODE, VRIS_FLAG, DECO_FLAG, DIVER, LOCATION, ACTIVITY, SAMPLE");

void tarsel(QApplication& app, const QString& folder) {
    TestEnvironment env;
    env.store("Language", "0");
    env.store("DiveComputer", "32");
    Logbook book;
    programFolder::setOverride(book.dir.path());
    Settings::release();
    const int64_t red = book.logbook("Red Sea 2009", 32);
    const int64_t elba = book.logbook("Elba", 32);
    book.logbook("Ustica", 32);
    book.dive(red, "2009-07-14 10:30:00", kHeader,
              QStringLiteral("1, 32, 1.4, 34.0, 24, 47, 3, 76, 0, 1, 0, 1, 1, 1, 12, 1, 'Anna', 'Elphinstone', 1, '%1'").arg(samples(141, false)));
    book.dive(red, "2009-07-15 09:00:00", kHeader,
              QStringLiteral("0, 21, 1.4, 22.5, 25, 38, 0, 0, 1, 0, 0, 0, 1, 1, 9, 0, 'Anna', 'Abu Nuhas', 8, '%1'").arg(samples(114, false)));
    book.dive(red, "2009-07-16 16:20:00", kHeader,
              QStringLiteral("2, 21, 0, 12.3, 26, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Bruno', 'Dahab', NULL, '010000450120015000500130'"));
    book.dive(elba, "2009-06-02 11:00:00", kHeader,
              QStringLiteral("0, 21, 1.4, 18.0, 17, 35, 0, 0, 0, 0, 0, 0, 1, 1, 8, 0, 'Carla', 'Capo Enfola', 0, NULL"));

    // Unloading deletes the window: it lives on the heap.
    frmMain& window = *new frmMain;
    window.load();
    window.show();
    window.treeView()->expandAll();
    save(app, window, folder, "frmMain-tree-logbooks.png");
    window.treeView()->setCurrentItem(window.treeView()->topLevelItem(0)->child(0));
    save(app, window, folder, "frmMain-dive-list.png");
    window.treeView()->setCurrentItem(window.treeView()->topLevelItem(0)->child(0)->child(2));
    window.tabDive()->setCurrentIndex(3);
    save(app, window, folder, "frmMain-tarsel-nitrox-settings.png");
    window.tabDive()->setCurrentIndex(4);
    save(app, window, folder, "frmMain-tarsel-nitrox-technical.png");
    window.tabDive()->setCurrentIndex(5);
    save(app, window, folder, "frmMain-tarsel-nitrox-samples.png");
    forms::unloadAllForms();
    // The window's close queues the unloading of every window: let it run now.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    programFolder::clearOverride();
}

void lorvek(QApplication& app, const QString& folder) {
    TestEnvironment env;
    env.store("Language", "0");
    env.store("DiveComputer", "8");
    Logbook book;
    programFolder::setOverride(book.dir.path());
    Settings::release();
    const int64_t lakes = book.logbook("Lakes", 8);
    book.dive(lakes, "2009-05-10 10:00:00",
              kHeader + QStringLiteral(", VOLUME_MEASURE, TANK_VOLUME, TANK_PRESSURE, RESERVE50, RESERVE100, RESERVE100_FLAG, "
                                       "START_TANK_PRESSURE, STOP_TANK_PRESSURE, TANK_USE"),
              QStringLiteral("0, 21, 1.4, 26.4, 9, 41, 0, 0, 1, 0, 1, 1, 1, 1, 3, 0, 'Dario', 'Lago di Garda', 0, '%1', "
                             "0, 120, 200, 50, 100, 1, 200, 70, 19").arg(samples(123, true)));

    // Unloading deletes the window: it lives on the heap.
    frmMain& window = *new frmMain;
    window.load();
    window.show();
    window.treeView()->expandAll();
    window.treeView()->setCurrentItem(window.treeView()->topLevelItem(0)->child(0)->child(0));
    window.tabDive()->setCurrentIndex(3);
    save(app, window, folder, "frmMain-lorvek-air-settings.png");
    window.tabDive()->setCurrentIndex(4);
    save(app, window, folder, "frmMain-lorvek-air-technical.png");
    window.tabDive()->setCurrentIndex(5);
    save(app, window, folder, "frmMain-lorvek-air-samples.png");
    forms::unloadAllForms();
    // The window's close queues the unloading of every window: let it run now.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    programFolder::clearOverride();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program maps its designed fonts the same way at start.
    installFontSubstitutions();
    if (argc < 2) {
        std::fputs("usage: mainwindow_screenshots <folder>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    tarsel(app, folder);
    lorvek(app, folder);
    return 0;
}
