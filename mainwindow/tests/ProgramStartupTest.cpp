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
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the first-start dialog looked like while it was open.
struct SeenDialog {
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
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, model, button] {
        auto* dialog = qobject_cast<frmSettings*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        seen.title = dialog->windowTitle();
        seen.banner = dialog->lbl_Setting()->text();
        seen.bannerPoints = dialog->lbl_Setting()->font().pointSize();
        seen.treeEnabled = dialog->tvSettings()->isEnabled();
        seen.pages = dialog->tvSettings()->topLevelItem(0)->childCount();
        for (QWidget* w : forms::loaded()) seen.loadedBeneath << w->objectName();
        if (model) QTest::mouseClick(dialog->findChild<QRadioButton*>(QLatin1String(model)), Qt::LeftButton);
        if (auto* b = dialog->findChild<xpButton*>(QLatin1String(button))) QTest::mouseClick(b, Qt::LeftButton);
        if (dialog->isVisible()) dialog->reject();  // never leave the test waiting on a modal dialog
    });
    poll->start();
}
}  // namespace

TEST(ProgramStartup, FirstStartAsksForTheDiveComputerAndEnds) {
    for (bool ok : {false, true}) {
        TestEnvironment env;
        env.store(QStringLiteral("DiveComputer"), QStringLiteral("0"));
        ScriptedMessageService boxes;
        bool schemaChecked = false;
        ProgramStartup startup;
        startup.checkSchema = [&] { return schemaChecked = true; };
        SeenDialog seen;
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
            EXPECT_EQ(stored("DiveComputer"), QStringLiteral("32"));
        } else {
            EXPECT_TRUE(boxes.shown().empty());
            EXPECT_EQ(stored("DiveComputer"), QStringLiteral("0"));
        }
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
        whenDialogOpens(seen, nullptr, "cmdCancel");
        startup.start(QString());
        settle();
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(yes))
            << (language ? language : "preset");
        forms::unloadAllForms();
        settle();
    }
    qtTranslations::install(0);
}

TEST(ProgramStartup, ConfiguredStartShowsTheMainWindow) {
    EmptyProgramFolder program;
    TestEnvironment env;
    env.store(QStringLiteral("DiveComputer"), QStringLiteral("32"));
    ScriptedMessageService boxes;
    QStringList order;
    ProgramStartup startup;
    startup.checkSchema = [&] {
        order << QStringLiteral("schema");
        for (QWidget* w : forms::loaded()) order << w->objectName();
        return true;
    };
    EXPECT_EQ(startup.start(QStringLiteral("abc")), StartupOutcome::MainWindowShown);
    settle();
    EXPECT_EQ(order, (QStringList{"schema", "frmSplash"}))
        << "the schema is checked under the splash, before the main window";
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmSplash")));
    EXPECT_TRUE(boxes.shown().empty());
    mainWindow()->close();
    settle();
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_TRUE(forms::loaded().isEmpty());
}

TEST(ProgramStartup, CommandLineCodeAvoidsTheFirstStartDialog) {
    EmptyProgramFolder program;
    TestEnvironment env;
    env.store(QStringLiteral("DiveComputer"), QStringLiteral("0"));
    ProgramStartup startup;
    EXPECT_EQ(startup.start(QStringLiteral("16")), StartupOutcome::MainWindowShown);
    EXPECT_EQ(Settings::instance().currentDiveComputer(), 16);
    EXPECT_EQ(stored("DiveComputer"), QStringLiteral("0"));
    forms::unloadAllForms();
    settle();
}

TEST(ProgramStartup, AnOlderLogbookThatCannotBeUpgradedIsNamedAndNothingIsShown) {
    LogbookFixture fx("2.0");
    fx.addDive(fx.addLogbook(QStringLiteral("Elba"), 32), QStringLiteral("2009-07-01 09:00:00"),
               QStringLiteral("123004005006").repeated(200));
    fx.closeDirect();
    programFolder::setOverride(fx.folder());
    settingsStore::save(QStringLiteral("DiveComputer"), QStringLiteral("32"));
    Settings::release();
    QFile file(fx.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ScriptedMessageService boxes;
    {
        FullDisk full(fx.path());
        ProgramStartup startup;
        EXPECT_EQ(startup.start(QString()), StartupOutcome::LogbookNotShown);
        settle();
    }
    programFolder::clearOverride();
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_TRUE(forms::loaded().isEmpty()) << "no splash left with nothing to close it";
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("[DBVersion] The logbook \"%1\" is at version 2.0")
                                                     .arg(QFileInfo(fx.path()).canonicalFilePath())))
        << boxes.shown()[0].text.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}
