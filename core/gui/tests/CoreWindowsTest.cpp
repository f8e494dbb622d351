#include "gui/controls/xpButton.h"
#include "platform/DriverVersions.h"
#include "gui/platform/FormRegistry.h"
#include "gui/windows/SystemInfoTool.h"
#include "gui/windows/frmAbout.h"
#include "gui/windows/frmImportDB.h"
#include "gui/windows/frmSplash.h"
#include "model/Settings.h"
#include "platform/ScriptedFileDialogService.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// deleteLater() takes effect only when its event is delivered, and no event loop runs in these
// tests. The null receiver delivers the pending deletions of all objects in this thread, also
// those of windows unloaded earlier in the test.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Installs a driver version probe for the test's lifetime.
struct DriverProbe {
    // Names in the order they were asked for, noted before the answer is computed, so a probe that
    // throws is recorded too.
    QStringList asked;
    explicit DriverProbe(std::function<std::optional<int32_t>(const QString&)> answer) {
        driverVersions::install([this, answer](const QString& name) {
            asked << name;
            return answer(name);
        });
    }
    // The installed function holds this object's address, so it has to be removed before the
    // object goes.
    ~DriverProbe() { driverVersions::install({}); }
};

// Sets PATH for the test's lifetime.
struct PathVariable {
    // The initialiser runs before the constructor's body, so this is the value from before the
    // change.
    QByteArray saved = qgetenv("PATH");
    explicit PathVariable(const QString& value) { qputenv("PATH", value.toLocal8Bit()); }
    ~PathVariable() { qputenv("PATH", saved); }
};

// ASSERT_TRUE returns from this helper only, not from the calling test, and it needs a void
// function. setPermissions replaces the whole set, so without the flag no execute bit is left.
void writeFile(const QString& path, const QByteArray& content, bool executable) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) p |= QFile::ExeOwner;
    f.setPermissions(p);
}
}  // namespace

TEST(frmSplash, ShowsTheMajorAndMinorVersion) {
    TestEnvironment env;
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    QPointer<frmSplash> splash = new frmSplash;
    splash->load();
    EXPECT_EQ(splash->lblVersion->text(), getString(1604) + " 2.4");
    EXPECT_EQ(splash->size(), QSize(501, 310));
    // Two pixels taller than the design, to the same bottom edge: the bold face's line fits.
    EXPECT_EQ(splash->lblVersion->geometry(), QRect(5, 281, 273, 17));
    EXPECT_FALSE(splash->Image1->pixmap().isNull());
    EXPECT_TRUE(forms::isFormLoaded("frmSplash"));
    // The second call comes before flushDeletes: the registry has to accept a window it has
    // already unloaded, or the null pointer a QPointer gives once its window is gone.
    forms::unload(splash);
    forms::unload(splash);
    flushDeletes();
    EXPECT_TRUE(splash.isNull());
}

TEST(frmAbout, VersionTextsAskTheDriversInOrder) {
    TestEnvironment env;
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    // Three kinds of answer in one line of text: 3 for Kavo, nothing for R350 and 108 for R750
    // give "3, ?, 108". A driver without an answer keeps its place, so the numbers still match
    // their drivers.
    DriverProbe probe([](const QString& name) -> std::optional<int32_t> {
        if (name == "Kavo") return 3;
        if (name == "R750") return 108;
        return std::nullopt;  // R350 cannot be loaded
    });
    QPointer<frmAbout> about = new frmAbout;
    about->load();
    EXPECT_EQ(about->lblVersion->text(), getString(1604) + " 2.4.0");
    EXPECT_EQ(about->lblDllVersion->text(), "Dll: " + getString(1604) + " 3, ?, 108");
    // The order matters because the label shows bare numbers without the drivers' names.
    EXPECT_EQ(probe.asked, QStringList({"Kavo", "R350", "R750"}));
    EXPECT_EQ(about->windowTitle(), getString(1600) + " V.U.M.O");
    EXPECT_EQ(about->cmdOK->Caption(), getString(1010));
    EXPECT_FALSE(about->lblDescription->isVisible());
    forms::unload(about);
    flushDeletes();
}

TEST(frmAbout, DriversThatFailOrAreMissingShowAQuestionMark) {
    TestEnvironment env;
    {
        // This part runs before any probe exists. Its window is only unloaded here; the
        // flushDeletes at the end of the test deletes it along with the second one.
        QPointer<frmAbout> about = new frmAbout;
        about->load();
        EXPECT_EQ(about->lblDllVersion->text(), "Dll: " + getString(1604) + " ?, ?, ?")
            << "no driver binding installed";
        forms::unload(about);
    }
    // An exception from one driver must neither leave load() nor stop the remaining drivers from
    // being shown: the label still has three entries.
    DriverProbe probe([](const QString&) -> std::optional<int32_t> { throw std::runtime_error("no such library"); });
    QPointer<frmAbout> about = new frmAbout;
    about->load();
    EXPECT_EQ(about->lblDllVersion->text(), "Dll: " + getString(1604) + " ?, ?, ?");
    forms::unload(about);
    flushDeletes();
}

TEST(frmAbout, ItalianCaption) {
    TestEnvironment env;
    // Stored before the window is loaded, since the caption is fetched during load().
    env.store("Language", "3");
    QPointer<frmAbout> about = new frmAbout;
    about->load();
    EXPECT_EQ(about->windowTitle(), getString(1600) + " V.U.M.O");
    forms::unload(about);
    flushDeletes();
}

TEST(frmAbout, OkUnloadsTheBoxAndClosingAgainIsHarmless) {
    TestEnvironment env;
    QPointer<frmAbout> about = new frmAbout;
    about->load();
    about->show();
    // Emitting the signal stands for the click, so no mouse event or visible button is needed.
    emit about->cmdOK->Click();
    flushDeletes();
    EXPECT_TRUE(about.isNull());
    EXPECT_FALSE(forms::isFormLoaded("frmAbout"));

    about = new frmAbout;
    about->load();
    about->show();
    // Three ways of closing follow each other with no deletion in between. The pointer is still
    // used after reject(), which works only while the window's deletion is deferred.
    about->reject();  // Escape
    about->close();
    forms::unload(about);
    flushDeletes();
    EXPECT_TRUE(about.isNull());
    forms::unloadAllForms();
}

TEST(frmAbout, SystemInfoWithoutAnyProgramShowsText3030) {
    TestEnvironment env;
    ScriptedMessageService boxes;
    // With an empty PATH no candidate can be found, whatever is installed on the machine running
    // the test.
    PathVariable path("");
    QPointer<frmAbout> about = new frmAbout;
    about->load();
    emit about->cmdSysInfo->Click();
    // ASSERT rather than EXPECT, because the next lines index the first box and must not run when
    // there is none.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, getString(3030));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::OkOnly);
    // An empty text 1004 makes the box fall back to the application's title.
    EXPECT_EQ(boxes.shown()[0].title, getString(1004).isEmpty() ? ApplicationTitle : getString(1004));
    forms::unload(about);
    flushDeletes();
}

TEST(SystemInfoTool, FindsAnExecutableCandidateAndReportsEveryFailure) {
    TestEnvironment env;
    ScriptedMessageService boxes;
    QTemporaryDir plain, tools;
    writeFile(plain.filePath("hardinfo"), "#!/bin/sh\nexit 0\n", false);  // not executable
    writeFile(tools.filePath("kinfocenter"), "#!/bin/sh\nexit 0\n", true);
    writeFile(tools.filePath("gnome-system-monitor"), "#!/bin/sh\nexit 0\n", true);

    EXPECT_FALSE(systemInfo::findProgram("").has_value());
    EXPECT_FALSE(systemInfo::findProgram("::").has_value()) << "empty entries do not mean the current folder";
    EXPECT_FALSE(systemInfo::findProgram(plain.path()).has_value());
    // The first folder holds only a hardinfo that may not be executed, so the search passes over
    // it. The second holds two usable programs, and the order of the candidates decides for
    // kinfocenter.
    EXPECT_EQ(systemInfo::findProgram(plain.path() + ":" + tools.path()), tools.filePath("kinfocenter"))
        << "the first candidate found wins";

    QStringList started;
    // The starter is passed in, so the choice of program is checked without running anything.
    // Returning true means started, and then no box appears.
    systemInfo::start(tools.path(), [&](const QString& p) {
        started << p;
        return true;
    });
    EXPECT_EQ(started, QStringList({tools.filePath("kinfocenter")}));
    EXPECT_TRUE(boxes.shown().empty());

    // Three failures, one box each: the starter refuses, the starter throws, and no program is
    // found. In the last case the starter is not called at all, so `started` keeps its single
    // entry.
    systemInfo::start(tools.path(), [](const QString&) { return false; });
    systemInfo::start(tools.path(), [](const QString&) -> bool { throw std::runtime_error("fork failed"); });
    systemInfo::start(plain.path(), [&](const QString& p) {
        started << p;
        return true;
    });
    EXPECT_EQ(boxes.texts(), QStringList(3, getString(3030)));
    EXPECT_EQ(started.size(), 1);

    // Really started: a script starts; a file that is no program does not.
    EXPECT_TRUE(systemInfo::startDetached(tools.filePath("kinfocenter")));
    // Executable by its permissions but neither a script nor a binary, so the failure shows only
    // when the system tries to run it.
    writeFile(tools.filePath("broken"), "\x01\x02 not a program", true);
    EXPECT_FALSE(systemInfo::startDetached(tools.filePath("broken")));
}

TEST(frmImportDB, LoadFillsThePathsAndTheButtonsReportTheOutcome) {
    TestEnvironment env;
    ScriptedMessageService boxes;
    QPointer<frmImportDB> dialog = new frmImportDB;
    dialog->load();
    EXPECT_EQ(dialog->txtSource->text(), "C:\\ZERN\\DIVES.MDB");
    EXPECT_EQ(dialog->txtTarget->text(), Settings::instance().databaseName());
    EXPECT_FALSE(dialog->txtTarget->isEnabled());
    EXPECT_EQ(dialog->btnOk->Caption(), getString(1010));
    EXPECT_EQ(dialog->btnCancel->Caption(), getString(1012));

    ScriptedFileDialogService files;
    // An answer without a value plays the user cancelling the file dialog.
    files.queueAnswer(std::nullopt);
    emit dialog->cmdSearchFile->clicked();
    EXPECT_EQ(dialog->txtSource->text(), "C:\\ZERN\\DIVES.MDB") << "a cancelled file dialog changes nothing";
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].filter, "Mdb files (*.mdb)");
    EXPECT_TRUE(files.requests()[0].proposed.endsWith("dives.mdb"));
    files.queueAnswer(QStringLiteral("/data/old.mdb"));
    emit dialog->cmdSearchFile->clicked();
    EXPECT_EQ(dialog->txtSource->text(), "/data/old.mdb");

    dialog->show();
    // No import function was given to the constructor, so OK reports that in a box, hides the
    // dialog and leaves hadImported() false. The dialog stays registered, because its caller still
    // has to read the result.
    emit dialog->btnOk->Click();
    EXPECT_FALSE(dialog->hadImported());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(boxes.texts(), QStringList({ImportDbPresenter::NotAvailable})) << "the missing import says so";
    EXPECT_TRUE(forms::isFormLoaded("frmImportDB")) << "the main window unloads it";
    forms::unload(dialog);
    forms::unload(dialog);
    flushDeletes();
    EXPECT_TRUE(dialog.isNull());
}

TEST(frmImportDB, AnInstalledImportRunsOnOkAndCancelImportsNothing) {
    TestEnvironment env;
    // Each row holds an import function, whether OK or Cancel is pressed, and the expected
    // hadImported(). Only OK with a function returning true counts; the last row's function would
    // succeed, but Cancel still gives false.
    const struct {
        std::function<bool(const QString&, const QString&)> importer;
        bool ok;
        bool expected;
    } cases[] = {
        {[](const QString&, const QString&) { return true; }, true, true},
        {[](const QString&, const QString&) { return false; }, true, false},
        {[](const QString&, const QString&) -> bool { throw std::runtime_error("damaged source"); }, true, false},
        {[](const QString&, const QString&) { return true; }, false, false},
    };
    for (const auto& c : cases) {
        QString from, to;
        // The function refers to this round's variables, so it may be called only within the
        // round. It notes both paths before calling the row's function, which is why they can be
        // checked even when that one throws.
        QPointer<frmImportDB> dialog = new frmImportDB(nullptr, [&](const QString& s, const QString& t) {
            from = s;
            to = t;
            return c.importer(s, t);
        });
        dialog->load();
        // A path typed in by hand has to reach the import unchanged, without the file dialog.
        dialog->txtSource->setText("/typed/by/hand.mdb");
        dialog->show();
        if (c.ok)
            emit dialog->btnOk->Click();
        else
            emit dialog->btnCancel->Click();
        EXPECT_EQ(dialog->hadImported(), c.expected);
        EXPECT_FALSE(dialog->isVisible());
        if (c.ok) {
            EXPECT_EQ(from, "/typed/by/hand.mdb");
            EXPECT_EQ(to, Settings::instance().databaseName());
        }
        forms::unload(dialog);
    }
    flushDeletes();
}

TEST(CoreWindows, UnknownLanguageAndAnyCloseOrderAreSafe) {
    TestEnvironment env;
    // No texts exist for language 9, so getString gives an empty text and only the version
    // remains: "" + " 2.4" is " 2.4", with its leading space.
    env.store("Language", "9");
    auto* splash = new frmSplash;
    splash->load();
    auto* about = new frmAbout;
    about->load();
    auto* import = new frmImportDB;
    import->load();
    EXPECT_EQ(splash->lblVersion->text(), " 2.4");
    EXPECT_EQ(about->lblVersion->text(), " 2.4.0");
    // Closed in another order than loaded, with the import dialog left for unloadAllForms. The
    // second unloadAllForms meets an empty registry.
    forms::unload(about);
    forms::unload(splash);
    forms::unloadAllForms();
    forms::unloadAllForms();
    EXPECT_TRUE(forms::loaded().isEmpty());
}
