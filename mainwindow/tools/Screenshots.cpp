// Draws the main window as the user sees it while browsing a logbook and saves
// each view as a PNG, to compare with the designed pages:
//   mainwindow_screenshots <folder>   (under Xvfb, or with QT_QPA_PLATFORM=offscreen)
// The logbook is a temporary copy of the delivered empty one, filled here.
#include "WindowShot.h"
#include "calendar/CalendarPage.h"
#include "filter/frmFilter.h"
#include "frame/frmMain.h"
#include "gui/platform/FontSubstitutions.h"
#include "gui/platform/FormRegistry.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/UserFolders.h"
#include "platform/ProgramFolder.h"
#include "platform/PictureSettings.h"
#include "platform/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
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
        text += QStringLiteral("%1%2%3%4")
                    .arg(depth, 4, 10, QLatin1Char('0'))
                    .arg(i % 3, 4, 10, QLatin1Char('0'))
                    .arg(0, 4, 10, QLatin1Char('0'))
                    .arg(deco, 4, 10, QLatin1Char('0'));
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
        run(QStringLiteral(
                "INSERT INTO FILE (FILENAME, DIVE_MODEL, CREATION_DATE) VALUES ('%1', %2, '2009-01-01 10:00:00')")
                .arg(QLatin1String(name))
                .arg(code));
        return sqlite3_last_insert_rowid(db);
    }
    void dive(int64_t file, const char* when, const QString& columns, const QString& values) {
        run(QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME, %1) VALUES (%2, '%3', %4)")
                .arg(columns)
                .arg(file)
                .arg(QLatin1String(when))
                .arg(values));
    }
};

// The shot waits until the window is on the screen and drawn.
void save(QApplication&, QWidget& w, const QString& folder, const QString& name) {
    saveWindowShot(w, folder + QLatin1Char('/') + name);
}

const QString kHeader = QStringLiteral(
    "DIVE_MODE, MIX_NITROX, PPO2, MAX_DEPTH, MIN_TEMP, DIVE_TIME, START_CNS, MAX_CNS, ALTITUDE_FLAG, TSR, WATER_MODE, "
    "ASCENT_MODE, BUZZER_FLAG, STOP_MODE, VRIS_FLAG, DECO_FLAG, DIVER, LOCATION, ACTIVITY, SAMPLE");

void tarsel(QApplication& app, const QString& folder) {
    TestEnvironment env;
    env.store("Language", pictureSettings::languageValue());
    env.store("MeasureUnit", pictureSettings::unitsValue());
    env.store("DiveComputer", "32");
    Logbook book;
    userFolders::setDataFolderOverride(book.dir.path());
    Settings::release();
    const int64_t red = book.logbook("Red Sea 2009", 32);
    const int64_t elba = book.logbook("Elba", 32);
    book.logbook("Ustica Punta Gavazzi", 32);
    book.dive(red, "2009-07-14 10:30:00", kHeader,
              QStringLiteral("1, 32, 1.4, 34.0, 24, 47, 3, 76, 0, 1, 0, 1, 1, 1, 12, 1, 'Anna', 'Elphinstone', 1, '%1'")
                  .arg(samples(141, false)));
    book.dive(red, "2009-07-15 09:00:00", kHeader,
              QStringLiteral("0, 21, 1.4, 22.5, 25, 38, 0, 0, 1, 0, 0, 0, 1, 1, 9, 0, 'Anna', 'Abu Nuhas', 8, '%1'")
                  .arg(samples(114, false)));
    book.dive(
        red, "2009-07-16 16:20:00", kHeader,
        QStringLiteral(
            "2, 21, 0, 12.3, 26, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Bruno', 'Dahab', NULL, '010000450120015000500130'"));
    book.dive(
        elba, "2009-06-02 11:00:00", kHeader,
        QStringLiteral("0, 21, 1.4, 18.0, 17, 35, 0, 0, 0, 0, 0, 0, 1, 1, 8, 0, 'Carla', 'Capo Enfola', 0, NULL"));

    // Unloading deletes the window: it lives on the heap.
    frmMain& window = *new frmMain;
    window.load();
    window.show();
    // Every logbook opened, as the diver opens them: their dive items are made then.
    if (QTreeWidgetItem* top = window.treeView()->topLevelItem(0))
        for (int i = 0; i < top->childCount(); ++i) top->child(i)->setExpanded(true);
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
    userFolders::clearDataFolderOverride();
}

// `spanish`: the sample table alone, whose headers are longest in Spanish.
void lorvek(QApplication& app, const QString& folder, bool spanish) {
    TestEnvironment env;
    env.store("Language", spanish ? QStringLiteral("5") : pictureSettings::languageValue());
    env.store("MeasureUnit", pictureSettings::unitsValue());
    env.store("DiveComputer", "8");
    Logbook book;
    userFolders::setDataFolderOverride(book.dir.path());
    Settings::release();
    const int64_t lakes = book.logbook("Lakes", 8);
    book.dive(
        lakes, "2009-05-10 10:00:00",
        kHeader +
            QStringLiteral(", VOLUME_MEASURE, TANK_VOLUME, TANK_PRESSURE, RESERVE50, RESERVE100, RESERVE100_FLAG, "
                           "START_TANK_PRESSURE, STOP_TANK_PRESSURE, TANK_USE"),
        QStringLiteral("0, 21, 1.4, 26.4, 9, 41, 0, 0, 1, 0, 1, 1, 1, 1, 3, 0, 'Dario', 'Lago di Garda', 0, '%1', "
                       "0, 120, 200, 50, 100, 1, 200, 70, 19")
            .arg(samples(spanish ? 330 : 123, true)));

    // Unloading deletes the window: it lives on the heap.
    frmMain& window = *new frmMain;
    window.load();
    window.show();
    // Every logbook opened, as the diver opens them: their dive items are made then.
    if (QTreeWidgetItem* top = window.treeView()->topLevelItem(0))
        for (int i = 0; i < top->childCount(); ++i) top->child(i)->setExpanded(true);
    window.treeView()->setCurrentItem(window.treeView()->topLevelItem(0)->child(0)->child(0));
    if (!spanish) {
        window.tabDive()->setCurrentIndex(3);
        save(app, window, folder, "frmMain-lorvek-air-settings.png");
        window.tabDive()->setCurrentIndex(4);
        save(app, window, folder, "frmMain-lorvek-air-technical.png");
    }
    window.tabDive()->setCurrentIndex(5);
    // A dive of 110 minutes in Spanish: three-digit minutes and the longest headers.
    save(app, window, folder, spanish ? "frmMain-lorvek-air-samples-spanish.png" : "frmMain-lorvek-air-samples.png");
    forms::unloadAllForms();
    // The window's close queues the unloading of every window: let it run now.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    userFolders::clearDataFolderOverride();
}

// The calendar with bold dive days, the counts and the scope caption; the
// filter dialog in both unit systems; the status bar with the filter off and on.
void calendarAndFilter(QApplication& app, const QString& folder) {
    TestEnvironment env;
    env.store("Language", pictureSettings::languageValue());
    env.store("MeasureUnit", pictureSettings::unitsValue());
    env.store("DiveComputer", "32");
    Logbook book;
    userFolders::setDataFolderOverride(book.dir.path());
    Settings::release();
    const int64_t red = book.logbook("Red Sea 2009", 32);
    const int64_t elba = book.logbook("Elba", 32);
    const char* redDays[] = {"2009-07-04 10:00:00", "2009-07-04 15:00:00", "2009-07-06 09:30:00", "2009-07-14 10:30:00",
                             "2009-07-15 09:00:00", "2009-07-16 16:20:00", "2009-07-16 11:00:00"};
    int n = 0;
    for (const char* when : redDays)
        book.dive(red, when, QStringLiteral("MAX_DEPTH, DECO_FLAG"),
                  QStringLiteral("%1, %2").arg(18 + 3 * n).arg(n % 2)),
            ++n;
    book.dive(elba, "2009-07-16 08:00:00", QStringLiteral("MAX_DEPTH, DECO_FLAG"), QStringLiteral("12, 0"));
    book.dive(elba, "2009-07-22 10:00:00", QStringLiteral("MAX_DEPTH, DECO_FLAG"), QStringLiteral("25, 1"));

    frmMain& window = *new frmMain;
    window.load();
    window.show();
    QWidget* status = window.findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
    save(app, *status, folder, "frmMain-statusbar-filter-off.png");

    // Every logbook: 16 July has three dives.
    CalendarPage& calendar = *window.calendarPage();
    window.tabDive()->setCurrentIndex(1);
    calendar.setValue(QDate(2009, 7, 16));
    calendar.dateClick(QDate(2009, 7, 16));
    save(app, window, folder, "frmMain-calendar-all-logbooks.png");
    // The scope of the selected logbook: its caption, its count and its bold days.
    // Every logbook opened, as the diver opens them: their dive items are made then.
    if (QTreeWidgetItem* top = window.treeView()->topLevelItem(0))
        for (int i = 0; i < top->childCount(); ++i) top->child(i)->setExpanded(true);
    window.treeView()->setCurrentItem(window.treeItem(NodeKey::logbook(static_cast<int32_t>(red))));
    window.tabDive()->setCurrentIndex(1);
    calendar.scopeBox()->click();
    calendar.setValue(QDate(2009, 7, 16));
    calendar.dateClick(QDate(2009, 7, 16));
    save(app, window, folder, "frmMain-calendar-logbook-scope.png");

    // The filter switched on from the toolbar: deco-stop dives only.
    auto* timer = new QTimer(&app);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        auto* dialog = qobject_cast<frmFilter*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        dialog->findChild<QRadioButton*>(QStringLiteral("optInDECO"))->setChecked(true);
        dialog->btnOk_Click();
    });
    timer->start(10);
    window.toolButton(QStringLiteral("FILTER"))->trigger();
    save(app, *status, folder, "frmMain-statusbar-filter-on.png");
    save(app, window, folder, "frmMain-filter-on.png");
    forms::unloadAllForms();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The filter dialog in metres and in feet, with a depth range typed.
    for (const char* unit : {"0", "1"}) {
        env.store("MeasureUnit", unit);
        Internationalization::release();
        auto* dialog = new frmFilter;
        dialog->load();
        dialog->show();
        dialog->findChild<QCheckBox*>(QStringLiteral("chkBetween"))->setChecked(true);
        dialog->findChild<QLineEdit*>(QStringLiteral("fldStartDepth"))
            ->setText(QLatin1String(unit[0] == '0' ? "10" : "100"));
        dialog->findChild<QLineEdit*>(QStringLiteral("fldStopDepth"))
            ->setText(QLatin1String(unit[0] == '0' ? "30" : "200"));
        dialog->findChild<QCheckBox*>(QStringLiteral("chkNitrox"))->setChecked(true);
        save(app, *dialog, folder, unit[0] == '0' ? "frmFilter-metric.png" : "frmFilter-imperial.png");
        forms::unload(dialog);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    userFolders::clearDataFolderOverride();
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
    lorvek(app, folder, false);
    lorvek(app, folder, true);
    calendarAndFilter(app, folder);
    return 0;
}
