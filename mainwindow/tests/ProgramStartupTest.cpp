/*
 * Runs the program's start-up against prepared settings, folders and logbooks, and checks its
 * outcome, the message boxes shown and the windows left behind. Each test sets up its environment
 * first, then starts, lets pending events run and looks at the result. The Settings object, the
 * folder overrides and Qt's translations are shared by the whole process, so they are released or
 * reset between runs. Where start-up opens its modal dialog, a timer armed beforehand has to
 * answer it, because the start does not return until the dialog is closed.
 */
#include "startup/ProgramStartup.h"

#include "BrowserTestSupport.h"
#include "PreferencesTestSupport.h"
#include "frame/frmMain.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormRegistry.h"
#include "model/Settings.h"
#include "platform/LogbookFaults.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"
#include "platform/UserFolders.h"
#include "platform/ScriptedMessageService.h"
#include "platform/SettingsStore.h"
#include "platform/TestEnvironment.h"
#include "preferences/frmSettings.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {
// Deletions asked for with deleteLater need the second call; without it closed windows could still
// be counted as loaded.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the first-start dialog looked like while it was open.
struct SeenDialog {
    // The initial values differ from what the first-start test expects (14 points, a disabled
    // tree, one page), so a dialog that was never seen fails the checks.
    QString title, banner;
    int bannerPoints = 0;
    bool treeEnabled = true;
    int pages = -1;
    QStringList loadedBeneath;
};

// Acts on the modal dialog once it runs (start-up lets events through before
// it opens, so this waits for it): looks at it, then optionally picks a model
// and presses a button.
void whenDialogOpens(SeenDialog& seen, const char* model, const char* button) {
    // The timer lives on the heap because this function returns before it first fires. It writes
    // through the reference to seen, which must therefore outlive the start-up call.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, model, button] {
        auto* dialog = qobject_cast<frmSettings*>(QApplication::activeModalWidget());
        // With no modal window, or one of another class, the cast gives null and the timer tries
        // again at its next tick.
        if (!dialog) return;
        // Stopped before the clicks, because a nested event loop started by one of them would let
        // the timer fire again. It is deleted later since this code runs inside its own signal.
        poll->stop();
        poll->deleteLater();
        seen.title = dialog->windowTitle();
        seen.banner = dialog->lbl_Setting()->text();
        seen.bannerPoints = dialog->lbl_Setting()->font().pointSize();
        seen.treeEnabled = dialog->tvSettings()->isEnabled();
        seen.pages = dialog->tvSettings()->topLevelItem(0)->childCount();
        // Taken while the dialog is still open, so the list holds the dialog itself and whatever
        // lies beneath it.
        for (QWidget* w : forms::loaded()) seen.loadedBeneath << w->objectName();
        if (model) QTest::mouseClick(dialog->findChild<QRadioButton*>(QLatin1String(model)), Qt::LeftButton);
        if (auto* b = dialog->findChild<xpButton*>(QLatin1String(button))) QTest::mouseClick(b, Qt::LeftButton);
        // Reached with the dialog still visible if the button was not found or did not close it.
        if (dialog->isVisible()) dialog->reject();  // never leave the test waiting on a modal dialog
    });
    poll->start();
}
}  // namespace

// Runs the first start twice, once cancelled and once confirmed with a model chosen. Both end the
// program; only the second stores a code and shows a box.
TEST(ProgramStartup, FirstStartAsksForTheDiveComputerAndEnds) {
    for (bool ok : {false, true}) {
        TestEnvironment env;
        // The stored code 0 is what brings up the dialog; the configured start further down stores
        // 32 and gets the main window.
        env.store(QStringLiteral("DiveComputer"), QStringLiteral("0"));
        ScriptedMessageService boxes;
        bool schemaChecked = false;
        ProgramStartup startup;
        // The assignment is also the return value: the call is recorded and the check reported as
        // passed.
        startup.checkSchema = [&] { return schemaChecked = true; };
        SeenDialog seen;
        // Must come before start(), which blocks in the modal dialog.
        whenDialogOpens(seen, ok ? "optTARSEL" : nullptr, ok ? "cmdOK" : "cmdCancel");
        EXPECT_EQ(startup.start(QString()), StartupOutcome::EndedAfterConfiguration);
        settle();
        EXPECT_EQ(seen.title, QStringLiteral("V.U.M.O v.2.4.0"));
        EXPECT_EQ(seen.banner, getString(2093) + QLatin1Char(' '));
        EXPECT_EQ(seen.bannerPoints, 14);
        EXPECT_FALSE(seen.treeEnabled);
        EXPECT_EQ(seen.pages, 1);
        EXPECT_EQ(seen.loadedBeneath, (QStringList{"frmSplash", "frmSettings"})) << "the splash stays beneath";
        EXPECT_FALSE(schemaChecked) << "no database is touched";
        EXPECT_EQ(mainWindow(), nullptr);
        if (ok) {
            EXPECT_EQ(boxes.texts(), QStringList{getString(2080)});
            // Picking optTARSEL and pressing OK turns the stored 0 into 32.
            EXPECT_EQ(stored("DiveComputer"), QStringLiteral("32"));
        } else {
            EXPECT_TRUE(boxes.shown().empty());
            EXPECT_EQ(stored("DiveComputer"), QStringLiteral("0"));
        }
        // The windows of this round must be gone before the next one lists what is loaded.
        forms::unloadAllForms();
        settle();
    }
}

TEST(ProgramStartup, QtsOwnTextsSpeakTheLanguageOfTheSettingsFromTheStart) {
    // The first start speaks Italian, the preset; a chosen language from then on.
    const std::pair<const char*, const char*> cases[] = {{nullptr, "&Sì"}, {"2", "&Ja"}, {"5", "&Sí"}, {"0", "&Yes"}};
    for (const auto& [language, yes] : cases) {
        TestEnvironment env;
        env.store(QStringLiteral("DiveComputer"), QStringLiteral("0"));
        if (language) env.store(QStringLiteral("Language"), QLatin1String(language));
        ScriptedMessageService boxes;
        ProgramStartup startup;
        startup.checkSchema = [] { return true; };
        SeenDialog seen;
        // Cancelling is enough here, as only the texts installed on the way to the dialog matter.
        whenDialogOpens(seen, nullptr, "cmdCancel");
        startup.start(QString());
        settle();
        // Looks the text up as Qt does for its own standard buttons. With English the source text
        // comes back unchanged.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(yes))
            << (language ? language : "preset");
        forms::unloadAllForms();
        settle();
    }
    // Translations belong to the application and outlast this test, so language 0 is put back for
    // the tests that follow.
    qtTranslations::install(0);
}

TEST(ProgramStartup, ConfiguredStartShowsTheMainWindow) {
    EmptyDataFolder data;
    TestEnvironment env;
    env.store(QStringLiteral("DiveComputer"), QStringLiteral("32"));
    ScriptedMessageService boxes;
    QStringList order;
    ProgramStartup startup;
    // Stands in for the real check and notes which windows are loaded at that moment. Had the main
    // window been made earlier, its name would follow that of the splash.
    startup.checkSchema = [&] {
        order << QStringLiteral("schema");
        for (QWidget* w : forms::loaded()) order << w->objectName();
        return true;
    };
    // The argument abc is no number, and the start goes on with the stored code 32.
    EXPECT_EQ(startup.start(QStringLiteral("abc")), StartupOutcome::MainWindowShown);
    settle();
    EXPECT_EQ(order, (QStringList{"schema", "frmSplash"}))
        << "the schema is checked under the splash, before the main window";
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmSplash")));
    EXPECT_TRUE(boxes.shown().empty());
    // Closing the main window must leave no window loaded at all; the deletion happens in
    // settle().
    mainWindow()->close();
    settle();
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_TRUE(forms::loaded().isEmpty());
}

TEST(ProgramStartup, CommandLineCodeAvoidsTheFirstStartDialog) {
    EmptyDataFolder data;
    TestEnvironment env;
    env.store(QStringLiteral("DiveComputer"), QStringLiteral("0"));
    ProgramStartup startup;
    // The code 16 from the command line takes the place of the stored 0, so no dialog opens and
    // none has to be answered.
    EXPECT_EQ(startup.start(QStringLiteral("16")), StartupOutcome::MainWindowShown);
    EXPECT_EQ(Settings::instance().currentDiveComputer(), 16);
    // The command line counts for this run only: the stored code is still 0.
    EXPECT_EQ(stored("DiveComputer"), QStringLiteral("0"));
    forms::unloadAllForms();
    settle();
}

// A logbook that cannot be shown at all ends the program with status 1 before
// any window but the splash was made: an empty file, and an older logbook that
// a second process holds locked through the wait (shown, it would be read
// under the current schema as an empty tree). The file is never written.
TEST(ProgramStartup, ALogbookThatCannotBeShownEndsTheProgramBeforeAnyWindow) {
    struct Case {
        const char* what;
        bool empty;  // the file is empty; otherwise an older logbook, held
        int text;    // the box's numbered text
    };
    for (const Case c :
         {Case{"an empty file", true, 3061}, Case{"a 2.1 logbook held by another process", false, 3062}}) {
        SCOPED_TRACE(c.what);
        // Both cases start from a 2.1 logbook with one dive; the first is then cut to nothing, the
        // second keeps its content and gets locked.
        LogbookFixture fx("2.1");
        fx.addDive(fx.addLogbook(QStringLiteral("Elba"), 32), QStringLiteral("2009-07-01 09:00:00"),
                   QStringLiteral("0123000400050006"));
        fx.closeDirect();
        // Cuts the file to zero bytes but leaves it in place, so start-up meets an existing empty
        // file and not a missing one.
        if (c.empty) QFile(fx.path()).resize(0);
        userFolders::setDataFolderOverride(fx.folder());
        settingsStore::save(QStringLiteral("DiveComputer"), QStringLiteral("32"));
        // Released after the new values are saved, so that start-up does not go on with a Settings
        // object from before.
        Settings::release();
        const QByteArray before = bytesOf(fx.path());
        ScriptedMessageService boxes;
        // Neither success nor the expected 1, so a status that was never set would show.
        int status = -1;
        {
            // Declared before the startup object and so destroyed after it: the lock is held for
            // the whole run and is gone before the file is compared below.
            std::optional<LockedByAnotherProcess> lock;
            if (!c.empty) {
                lock.emplace(fx.path());
                ASSERT_TRUE(lock->held());
            }
            ProgramStartup startup;
            // exec() is used here instead of start() because the test is about the program's exit
            // status.
            status = startup.exec(*qobject_cast<QApplication*>(QCoreApplication::instance()));
            settle();
        }
        // Cleared before the checks, since an ASSERT that fails further down leaves the test at
        // once and the override would stay for later tests.
        userFolders::clearDataFolderOverride();
        EXPECT_EQ(status, 1);
        EXPECT_EQ(mainWindow(), nullptr);
        EXPECT_TRUE(forms::loaded().isEmpty()) << "no splash left with nothing to close it";
        ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join(QLatin1Char('|')).toStdString();
        // The path in quotes replaces |1, and section() keeps what stands before |2. Only that
        // beginning is compared, so the detail filled in for |2 may vary.
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(
            getStringReplace(c.text, QStringLiteral("|1"),
                             QLatin1Char('"') + QFileInfo(fx.path()).canonicalFilePath() + QLatin1Char('"'))
                .section(QStringLiteral("|2"), 0, 0)))
            << boxes.shown()[0].text.toStdString();
        // Compared byte for byte with the copy taken before the start, so even a change that keeps
        // the size is found.
        EXPECT_EQ(bytesOf(fx.path()), before);
    }
}

TEST(ProgramStartup, AnOlderLogbookThatCannotBeUpgradedIsNamedAndNothingIsShown) {
    LogbookFixture fx("2.0");
    // Twelve characters repeated 200 times make a sample text of 2400 characters, far more than
    // the single short dive of the test above.
    fx.addDive(fx.addLogbook(QStringLiteral("Elba"), 32), QStringLiteral("2009-07-01 09:00:00"),
               QStringLiteral("123004005006").repeated(200));
    fx.closeDirect();
    userFolders::setDataFolderOverride(fx.folder());
    settingsStore::save(QStringLiteral("DiveComputer"), QStringLiteral("32"));
    Settings::release();
    QFile file(fx.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is kept in memory to be compared after the failed upgrade.
    const QByteArray before = file.readAll();
    file.close();
    ScriptedMessageService boxes;
    {
        // Acts on the logbook's path for this block only, so the file can be read normally
        // afterwards.
        FullDisk full(fx.path());
        ProgramStartup startup;
        EXPECT_EQ(startup.start(QString()), StartupOutcome::LogbookNotShown);
        settle();
    }
    userFolders::clearDataFolderOverride();
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_TRUE(forms::loaded().isEmpty()) << "no splash left with nothing to close it";
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // The message is checked up to the version number only; what follows is left open.
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("[DBVersion] The logbook \"%1\" is at version 2.0")
                                                     .arg(QFileInfo(fx.path()).canonicalFilePath())))
        << boxes.shown()[0].text.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

namespace {
// A program folder of the test's own with the empty logbook the program
// ships, and perhaps a logbook an earlier version kept there.
class ProgramFolderWithTemplate {
public:
    // The copy takes over the permissions of its source, which may be read-only, so the owner is
    // given write access. The override is set before Settings is released, so that a new Settings
    // object finds this folder.
    ProgramFolderWithTemplate() {
        QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), emptyLogbook());
        QFile::setPermissions(emptyLogbook(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        programFolder::setOverride(m_dir.path());
        Settings::release();
    }
    // This body runs before m_dir is destroyed and its folder removed, so the override never
    // points to a deleted folder.
    ~ProgramFolderWithTemplate() {
        programFolder::clearOverride();
        Settings::release();
    }
    QString path() const { return m_dir.path(); }
    QString emptyLogbook() const { return m_dir.filePath(QStringLiteral("logbook-template.mdb")); }
    // The fixture does not create this file. A test that wants an earlier logbook puts it here;
    // the others use the path to check that none appeared.
    QString earlier() const { return m_dir.filePath(QStringLiteral("dives.mdb")); }

private:
    QTemporaryDir m_dir;
};

// The logbook names in the main window's tree.
QStringList logbooksShown() {
    QStringList names;
    // Without a main window root is null and the loop ends at once, so an empty list can mean no
    // window as well as no logbooks. The callers check the outcome of the start first.
    QTreeWidgetItem* root = mainWindow() ? mainWindow()->treeView()->topLevelItem(0) : nullptr;
    for (int i = 0; root && i < root->childCount(); ++i) names << root->child(i)->text(0);
    return names;
}

// Opens for reading and writing without the create flag, so a missing file makes it return false
// instead of being made. That lets a plain SELECT serve as a test that the logbook exists.
bool runSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    const bool ok =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Needed after a failed open too, since SQLite may hand out a handle even then; closing a null
    // one does nothing.
    sqlite3_close(db);
    return ok;
}

// Call it after the test environment is set up, and before each start: it saves the values and
// then drops the Settings object so that they are read again.
void configureRun(const char* language) {
    settingsStore::save(QStringLiteral("DiveComputer"), QStringLiteral("32"));
    settingsStore::save(QStringLiteral("Language"), QLatin1String(language));
    Settings::release();
}
}  // namespace

TEST(ProgramStartup, TheFirstStartMakesTheLogbookInTheDataFolder) {
    TestEnvironment env;
    ProgramFolderWithTemplate program;
    configureRun("0");
    ScriptedMessageService boxes;
    ProgramStartup startup;
    EXPECT_EQ(startup.start(QString()), StartupOutcome::MainWindowShown);
    settle();
    // The logbook is expected in the data folder, below the environment's own data home, and not
    // beside the template.
    const QString logbook = env.dataHome() + QStringLiteral("/V.U.M.O 2/dives.mdb");
    EXPECT_EQ(Settings::instance().databaseName(), logbook);
    // The start-up check has been through it since it was made.
    EXPECT_TRUE(runSql(logbook, "SELECT VERSION FROM VERSION")) << "a logbook, now the main window's";
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // The logbook made from the template has no entries yet, so the tree's root has no children.
    EXPECT_TRUE(logbooksShown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(program.earlier())) << "nothing made in the program folder";
    forms::unloadAllForms();
    settle();
}

TEST(ProgramStartup, AnEarlierLogbookIsCopiedOnceAndTheDiverToldWhereItIsKeptNow) {
    struct Case {
        const char* language;
        const char* told;  // %1 the new place, %2 the old one
    };
    const Case cases[] = {
        {"0",
         "Your logbooks and dives are now kept in:\n%1\n\nThey were copied there from the program folder, where an "
         "earlier version kept them:\n%2\nThat file was left as it was."},
        {"3",
         "I logbook e le immersioni sono ora conservati in:\n%1\n\nVi sono stati copiati dalla cartella del "
         "programma, dove li teneva una versione precedente:\n%2\nQuel file è rimasto com'era."},
    };
    for (const Case& c : cases) {
        TestEnvironment env;
        ProgramFolderWithTemplate program;
        ASSERT_TRUE(QFile::copy(QStringLiteral(VUMO_EMPTY_LOGBOOK), program.earlier()));
        QFile::setPermissions(program.earlier(), QFile::ReadOwner | QFile::WriteOwner);
        // Two logbooks, with a dive only in Elba. Ustica is the one deleted between the two
        // starts.
        ASSERT_TRUE(runSql(program.earlier(),
                           "INSERT INTO FILE (FILE_ID, FILENAME, DIVE_MODEL, CREATION_DATE) VALUES "
                           "(1, 'Elba', 32, '2009-01-01 10:00:00'), (2, 'Ustica', 32, '2009-01-02 10:00:00');"
                           "INSERT INTO DIVE (FILE_ID, DATETIME, SAMPLE) VALUES (1, '2009-07-03 09:05:00', "
                           "'123004005006')"));
        // Taken after the rows are inserted, so it is the state both starts must leave untouched.
        const QByteArray before = bytesOf(program.earlier());
        const QString logbook = env.dataHome() + QStringLiteral("/V.U.M.O 2/dives.mdb");
        // Both starts share one environment and program folder: the first copies the earlier
        // logbook, the second finds the copy in place.
        for (const bool again : {false, true}) {
            configureRun(c.language);
            ScriptedMessageService boxes;
            ProgramStartup startup;
            EXPECT_EQ(startup.start(QString()), StartupOutcome::MainWindowShown) << c.language;
            settle();
            if (again) {
                EXPECT_TRUE(boxes.shown().empty()) << "told once: " << boxes.texts().join('|').toStdString();
            } else {
                ASSERT_EQ(boxes.shown().size(), 1u) << c.language;
                EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.told).arg(logbook, program.earlier()));
                // The style also carries other flags, so the mask leaves just the icon to compare.
                EXPECT_EQ(boxes.shown()[0].style & MsgStyle::IconMask, MsgStyle::Information);
                EXPECT_EQ(boxes.shown()[0].title, getString(1004));
            }
            // The second start must show Elba alone. If the earlier file were copied again, Ustica
            // would be back and the diver's deletion lost.
            const QStringList shown = again ? QStringList{"Elba"} : QStringList{"Elba", "Ustica"};
            EXPECT_EQ(logbooksShown(), shown) << c.language;
            EXPECT_EQ(bytesOf(program.earlier()), before) << "the earlier logbook stays as it was";
            forms::unloadAllForms();
            settle();
            // What the diver does from now on is done to the data folder's logbook.
            if (!again) {
                // Done after the windows are unloaded, and on the new logbook only; the earlier
                // one still holds both entries.
                ASSERT_TRUE(runSql(logbook, "DELETE FROM FILE WHERE FILENAME = 'Ustica'"));
            }
        }
    }
}

TEST(ProgramStartup, ADataFolderThatCannotBeMadeIsNamedAndNothingIsShown) {
    struct Case {
        const char* name;
        bool withoutRights;  // a read-only home for the data folder binds only without the superuser's rights
        const char* reason;
    };
    const Case cases[] = {{"a plain file in the way", false, "Not a directory"},
                          {"a data home the diver may not write", true, "Permission denied"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnvironment env;
        ProgramFolderWithTemplate program;
        configureRun("0");
        if (c.withoutRights) {
            // The data home itself exists in this case; what cannot be made is the folder inside
            // it.
            ASSERT_TRUE(QDir().mkpath(env.dataHome()));
            const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                  QFile::ReadOther | QFile::ExeOther;
            // These two folders can be read and entered by everyone, so the attempt without rights
            // can get through them and fails only at the data home, which nobody may write.
            for (const QString& folder : {env.folder(), program.path()})
                QFile::setPermissions(folder, readable | QFile::WriteOwner);
            QFile::setPermissions(env.dataHome(), readable);
        } else {
            QFile plain(env.dataHome());
            // Opening for writing creates an ordinary file where the data home should be, so
            // making a folder below it fails with "Not a directory".
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        }
        const QString dataFolder = env.dataHome() + QStringLiteral("/V.U.M.O 2");
        // The attempt returns its findings as bytes because it may run in a child process, whose
        // boxes and windows cannot be seen from here.
        const auto attempt = [withoutRights = c.withoutRights] {
            ScriptedMessageService boxes;
            ProgramStartup startup;
            StartupSteps steps = startup.steps();
            // A child process cannot paint (Qt's painting threads stay in the
            // parent): there the start goes without its splash window.
            if (withoutRights) steps.showSplash = nullptr;
            // Runs the steps directly, as start() would leave no chance to take the splash out of
            // them.
            const StartupOutcome outcome = startup::run(QString(), steps);
            settle();
            // The report has four lines: the outcome's number, the box texts joined by a bar, 1 or
            // 0 for a main window, and the count of loaded windows. A second box would show as a
            // bar in the second line.
            QStringList report{QString::number(static_cast<int>(outcome))};
            report << boxes.texts().join(QLatin1Char('|'));
            report << QString::number(mainWindow() != nullptr) << QString::number(forms::loaded().size());
            return report.join(QLatin1Char('\n')).toUtf8();
        };
        // Called directly, the bytes are wrapped into the optional; without rights the result may
        // be empty, which the next line catches.
        const std::optional<QByteArray> report = c.withoutRights ? runWithoutRights(attempt) : attempt();
        ASSERT_TRUE(report);
        EXPECT_EQ(QString::fromUtf8(*report).split(QLatin1Char('\n')),
                  (QStringList{QString::number(static_cast<int>(StartupOutcome::LogbookNotShown)),
                               QStringLiteral("[main] The logbook \"%1/dives.mdb\" could not be made: its folder "
                                              "\"%1\" could not be created (%2).")
                                   .arg(dataFolder, QLatin1String(c.reason)),
                               "0", "0"}))
            << "the outcome, the one box, no main window, no window left";
        // Neither the data folder nor, as a way out, a logbook in the program folder may have been
        // made.
        EXPECT_FALSE(QFileInfo::exists(dataFolder));
        EXPECT_FALSE(QFileInfo::exists(program.earlier()));
    }
}
