/*
 * Plays the user of the settings dialog against SettingsPresenter and then looks at the settings
 * store, the running program's settings and the messages shown. A Fixture comes first in each
 * test, starting values go into its store, and only then is the presenter created. nodeClick opens
 * a page and fills it on the first visit, the choose and set calls change what the presenter
 * holds, and ok() saves it. Port, icon, colours and statistics also reach the running Settings at
 * ok(), while model, language and units wait for the next start. The last test makes the save
 * itself fail.
 */
#include "preferences/SettingsPresenter.h"

#include "PreferencesTestSupport.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/FileSizeLimit.h"
#include "platform/LogbookFaults.h"
#include "platform/ScriptedMessageService.h"
#include "platform/SettingsStore.h"
#include "platform/TestEnvironment.h"
#include "texts/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {
// ok() writes these fifteen keys even when none was stored before. The keys for model, language
// and units are added where the lists are compared.
const QStringList kSave120Keys{"DiverIcon", "SerialPort", "Statistics", "proColor0", "proColor1",
                               "proColor2", "proColor3",  "proColor4",  "proColor5", "ptrColor0",
                               "ptrColor1", "ptrColor2",  "ptrColor3",  "ptrColor4", "ptrColor5"};

// Two lists are equal only in the same order, so the joined expectation is sorted before it is
// compared. The list is taken by value, which leaves the caller's own as it was.
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

struct Fixture {
    TestEnvironment env;
    ScriptedMessageService boxes;
    void store(const char* key, const char* value) { env.store(QLatin1String(key), QLatin1String(value)); }
};
}  // namespace

TEST(SettingsPresenter, OkWithoutChangesStoresEverythingAndSaysNothing) {
    Fixture f;
    f.store("DiveComputer", "32");
    f.store("Language", "0");
    SettingsPresenter p;
    p.ok();
    EXPECT_TRUE(f.boxes.shown().empty());
    EXPECT_EQ(storedKeys(), sorted(kSave120Keys + QStringList{"DiveComputer", "Language", "MeasureUnit"}));
    EXPECT_EQ(stored("DiveComputer"), QStringLiteral("32"));
    EXPECT_EQ(stored("Language"), QStringLiteral("0"));
    // Nothing was stored for units, port and statistics, so ok() writes out their defaults: 0, 1
    // and 3.
    EXPECT_EQ(stored("MeasureUnit"), QStringLiteral("0"));
    EXPECT_EQ(stored("SerialPort"), QStringLiteral("1"));
    EXPECT_EQ(stored("Statistics"), QStringLiteral("3"));
}

TEST(SettingsPresenter, NoticesForWhatTakesEffectAtTheNextStart) {
    struct Case {
        bool units, language, model;
        std::vector<int> notices;
    };
    // Language and units changed together give the single notice 2079 in place of 2077 and 2078.
    // The model's notice 2080 stays separate and comes last.
    const Case cases[] = {
        {false, false, false, {}},         {true, false, false, {2078}}, {false, true, false, {2077}},
        {true, true, false, {2079}},       {false, false, true, {2080}}, {true, true, true, {2079, 2080}},
        {false, true, true, {2077, 2080}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.store("DiveComputer", "8");
        f.store("Language", "0");
        SettingsPresenter p;
        if (c.units) {
            p.nodeClick(QStringLiteral("A1"));
            p.chooseMeasureUnit(Internationalization::IMPERIAL);
        }
        if (c.language) p.chooseLanguage(Settings::LANG_GERMAN);
        // The argument is the option's position, not the model's code: option 5 is stored as 32.
        if (c.model) p.chooseModel(5);  // Tarsel/Mirel
        p.ok();
        ASSERT_EQ(f.boxes.shown().size(), c.notices.size()) << c.units << c.language << c.model;
        for (size_t i = 0; i < c.notices.size(); ++i) {
            EXPECT_EQ(f.boxes.shown()[i].text, getString(c.notices[i]));
            EXPECT_EQ(f.boxes.shown()[i].title, getString(1004));
            EXPECT_EQ(f.boxes.shown()[i].style, MsgStyle::Information);
        }
        // The running program keeps its model, language and units until the next start.
        EXPECT_EQ(Settings::instance().currentDiveComputer(), 8);
        EXPECT_EQ(Settings::instance().currentLanguage(), 0);
        EXPECT_EQ(Internationalization::instance().measureUnit(), Internationalization::STANDARD);
        EXPECT_EQ(stored("DiveComputer"), c.model ? QStringLiteral("32") : QStringLiteral("8"));
        EXPECT_EQ(stored("Language"), c.language ? QStringLiteral("2") : QStringLiteral("0"));
        EXPECT_EQ(stored("MeasureUnit"), c.units ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST(SettingsPresenter, ImmediateValuesGoIntoSettings) {
    Fixture f;
    SettingsPresenter p;
    p.nodeClick(QStringLiteral("A2"));
    // The list counts from 0 and the ports from 1, so index 6 is port 7. In the same way diver
    // option 3 becomes icon 4.
    p.choosePortIndex(6);
    p.nodeClick(QStringLiteral("A3"));
    p.chooseDiverOption(3);
    p.selectColorSlot(2);
    // Box 0 holds the profile colour of the selected slot and box 1 its printer colour, so the
    // slot has to be selected before either is set.
    p.setBoxColor(0, 0x00FF00);
    p.setBoxColor(1, 0x123456);
    p.nodeClick(QStringLiteral("A4"));
    p.setAskForStats(false);
    p.chooseOnlyLogbook();
    p.ok();
    const Settings& s = Settings::instance();
    EXPECT_EQ(s.comPort(), 7);
    EXPECT_EQ(s.currentDiverIcon(), 4);
    EXPECT_EQ(s.currentStatisticsMode(), 0);
    EXPECT_EQ(s.getProfileColor(2), 0x00FF00);
    EXPECT_EQ(s.getPrinterColor(2), 0x123456);
    EXPECT_EQ(s.getProfileColor(4), Settings::defaultProfileColor(4)) << "slots 4 and 5 go back unchanged";
    EXPECT_EQ(stored("SerialPort"), QStringLiteral("7"));
    // Colours are stored as decimal text: 0x00FF00 is written as "65280".
    EXPECT_EQ(stored("proColor2"), QString::number(0x00FF00));
    EXPECT_EQ(stored("ptrColor2"), QString::number(0x123456));
}

TEST(SettingsPresenter, NothingIsStoredWithoutOk) {
    Fixture f;
    {
        SettingsPresenter p;
        p.nodeClick(QStringLiteral("A3"));
        p.setBoxColor(0, 0x0000FF);
        p.chooseModel(0);
    }  // the dialog was cancelled
    // The fixture stored nothing itself, so a single key written by the presenter would show here.
    // The running settings must be untouched as well, although a colour was set.
    EXPECT_TRUE(storedKeys().isEmpty());
    EXPECT_EQ(Settings::instance().getProfileColor(0), Settings::defaultProfileColor(0));
}

TEST(SettingsPresenter, CodeWithoutAnOptionIsKept) {
    Fixture f;
    f.store("DiveComputer", "3");
    SettingsPresenter p;
    // A stored code without an option selects nothing. ok() must then write the same code back
    // instead of falling to some option's code, and as nothing changed no notice is due.
    EXPECT_EQ(p.selectedModelOption(), std::nullopt);
    p.ok();
    EXPECT_EQ(stored("DiveComputer"), QStringLiteral("3"));
    EXPECT_TRUE(f.boxes.shown().empty()) << "no 2080 notice";
}

TEST(SettingsPresenter, OutOfRangeValuesShowTheNearestChoiceOnlyOnceTheirPageIsShown) {
    struct Case {
        const char* key;
        const char* value;
        const char* page;
        const char* storedUnshown;
        const char* storedShown;
    };
    // The choices run from 1 to 6 for the icon and from 1 to 40 for the port. Showing the page
    // moves 41 to 40 and -5 to 1, and ok() stores the result; with the page unopened the value is
    // stored as it was.
    const Case cases[] = {
        {"DiverIcon", "0", "A3", "0", "1"},    {"DiverIcon", "9", "A3", "9", "6"},
        {"SerialPort", "0", "A2", "0", "1"},   {"SerialPort", "41", "A2", "41", "40"},
        {"SerialPort", "-5", "A2", "-5", "1"},
    };
    for (const Case& c : cases) {
        for (bool shown : {false, true}) {
            Fixture f;
            f.store(c.key, c.value);
            SettingsPresenter p;
            if (shown) p.nodeClick(QLatin1String(c.page));
            p.ok();
            EXPECT_EQ(stored(c.key), QLatin1String(shown ? c.storedShown : c.storedUnshown))
                << c.key << c.value << shown;
        }
    }
}

TEST(SettingsPresenter, LanguageOrUnitsWithoutAnOptionSelectNothing) {
    Fixture f;
    f.store("Language", "7");
    f.store("MeasureUnit", "5");
    SettingsPresenter p;
    p.nodeClick(QStringLiteral("A1"));
    EXPECT_EQ(p.selectedLanguage(), std::nullopt);
    EXPECT_EQ(p.selectedMeasureUnit(), std::nullopt);
    EXPECT_TRUE(p.measureLabels().depth.isEmpty());
    p.ok();
    EXPECT_TRUE(f.boxes.shown().empty());
    EXPECT_EQ(stored("Language"), QStringLiteral("7"));
    EXPECT_EQ(stored("MeasureUnit"), QStringLiteral("5"));
}

TEST(SettingsPresenter, StatisticsPage) {
    struct Case {
        // The mode is the sum of two answers, 1 for the ticked box and 2 for all logbooks, so 3 is
        // both. The choice of logbooks is enabled only while the box is not ticked.
        const char* mode;
        bool ticked, enabled, all;
    };
    for (const Case& c : {Case{"0", false, true, false}, Case{"1", true, false, false}, Case{"2", false, true, true},
                          Case{"3", true, false, true}}) {
        Fixture f;
        f.store("Statistics", c.mode);
        SettingsPresenter p;
        p.nodeClick(QStringLiteral("A4"));
        EXPECT_EQ(p.isAskForStatsTicked(), c.ticked) << c.mode;
        EXPECT_EQ(p.isStatsModeEnabled(), c.enabled) << c.mode;
        EXPECT_EQ(p.isAllLogbooksSelected(), c.all) << c.mode;
        p.ok();
        EXPECT_EQ(stored("Statistics"), QLatin1String(c.mode)) << "showing the page changes nothing";
    }
    Fixture f;
    f.store("Statistics", "1");
    SettingsPresenter p;
    p.nodeClick(QStringLiteral("A4"));
    // Unticking takes the 1 away and frees the choice of logbooks; choosing all of them then adds
    // 2, which gives mode 2.
    p.setAskForStats(false);
    EXPECT_TRUE(p.isStatsModeEnabled());
    p.chooseAllLogbooks();
    EXPECT_EQ(p.newStatisticsMode(), 2);
}

TEST(SettingsPresenter, PagesAreFilledOnceAndTheRootDoesNothing) {
    Fixture f;
    f.store("SerialPort", "3");
    SettingsPresenter p;
    EXPECT_EQ(p.currentPage(), 0);
    EXPECT_EQ(p.bannerText(), getString(2074) + QLatin1Char(' '));
    p.nodeClick(QStringLiteral("A2"));
    EXPECT_EQ(p.selectedPortIndex(), 2);
    // The first click on A2 filled the page from the stored port 3, index 2. The later visit must
    // not fill it again, or the choice of 9 would be lost before ok().
    p.choosePortIndex(9);
    p.nodeClick(QStringLiteral("A0"));
    p.nodeClick(QStringLiteral("A2"));
    EXPECT_EQ(p.selectedPortIndex(), 9) << "the page keeps the user's choice";
    // The root of the tree has no page of its own, so page and banner stay those of A2.
    p.nodeClick(QStringLiteral("settings"));
    EXPECT_EQ(p.currentPage(), 2);
    EXPECT_EQ(p.bannerText(), getString(2076) + QLatin1Char(' '));
}

TEST(SettingsPresenter, OnlyTheGeneralPageRemains) {
    Fixture f;
    SettingsPresenter p;
    p.nodeClick(QStringLiteral("A3"));
    // This is called while another page is shown, so it has to go back to page 0 as well as remove
    // the other nodes. A click on a removed node then has no effect.
    p.setEnabledOnlyA0();
    EXPECT_EQ(p.nodeKeys(), QStringList{"A0"});
    EXPECT_FALSE(p.isTreeEnabled());
    EXPECT_EQ(p.currentPage(), 0);
    p.nodeClick(QStringLiteral("A2"));
    EXPECT_EQ(p.currentPage(), 0);
}

TEST(SettingsPresenter, MeasureLabelsUseTheChosenSystemAndLeaveTheUnitsAlone) {
    Fixture f;
    SettingsPresenter p;
    p.nodeClick(QStringLiteral("A1"));
    EXPECT_EQ(p.selectedMeasureUnit(), Internationalization::STANDARD);
    EXPECT_EQ(p.measureLabels().depth, getString(2057) + QStringLiteral(" (") + getString(1080) + QStringLiteral(")"));
    p.chooseMeasureUnit(Internationalization::IMPERIAL);
    const auto l = p.measureLabels();
    EXPECT_EQ(l.depth, getString(2058) + QStringLiteral(" (") + getString(1081) + QStringLiteral(")"));
    EXPECT_EQ(l.temperature, getString(2060) + QStringLiteral(" (") + getString(1083) + QStringLiteral(")"));
    // The pressure label is the text alone, while the other three carry their unit in brackets.
    EXPECT_EQ(l.pressure, getString(2062));
    EXPECT_EQ(l.volume, getString(2064) + QStringLiteral(" (") + getString(1087) + QStringLiteral(")"));
    EXPECT_EQ(Internationalization::instance().measureUnit(), Internationalization::STANDARD);
}

TEST(SettingsPresenter, ColourBoxesFollowTheSelectedSlot) {
    Fixture f;
    SettingsPresenter p;
    EXPECT_FALSE(p.areColorBoxesVisible());
    p.nodeClick(QStringLiteral("A3"));
    EXPECT_TRUE(p.areColorBoxesVisible());
    EXPECT_EQ(p.colorSlotNames(), (QStringList{getString(1210), getString(1211), getString(1212), getString(1213)}));
    EXPECT_EQ(p.boxColor(0), Settings::defaultProfileColor(0));
    p.selectColorSlot(3);
    EXPECT_EQ(p.boxColor(1), Settings::defaultPrinterColor(3));
    p.selectColorSlot(4);  // not offered
    EXPECT_EQ(p.selectedColorSlot(), 3);
    // Values are clamped, not masked: -1 becomes 0, where keeping the low 24 bits would give
    // 0xFFFFFF.
    for (auto [stored, shown] : {std::pair{-1, 0}, std::pair{0x1FFFFFF, 0xFFFFFF}, std::pair{0x808080, 0x808080}})
        EXPECT_EQ(SettingsPresenter::drawableColor(stored), shown);
}

TEST(SettingsPresenter, OkTellsOnlyTheFailureWhenTheSettingsCannotBeSaved) {
    // Else the first-start dialog would come back at every start without a
    // word; and "the change will take effect next time" would be untrue.
    enum class Fault { ReadOnlyFolder, FolderInThePlaceOfTheFile, FullDisk };
    // After a successful save these changes would bring the notices 2080, 2077 and 2079 in turn,
    // so a notice that slips out despite the failure is seen.
    const std::function<void(SettingsPresenter&)> changes[] = {
        [](SettingsPresenter& p) { p.chooseModel(5); },
        [](SettingsPresenter& p) { p.chooseLanguage(Settings::LANG_GERMAN); },
        [](SettingsPresenter& p) {
            p.chooseLanguage(Settings::LANG_GERMAN);
            p.chooseMeasureUnit(Internationalization::IMPERIAL);
        },
    };
    for (const Fault fault : {Fault::ReadOnlyFolder, Fault::FolderInThePlaceOfTheFile, Fault::FullDisk}) {
        for (const auto& change : changes) {
            SCOPED_TRACE(static_cast<int>(fault));
            Fixture f;
            f.store("Language", "0");  // the settings file and its folder exist
            const QString file = settingsStore::filePath(settingsStore::AppName);
            const QString folder = QFileInfo(file).path();
            SettingsPresenter p;
            change(p);
            f.boxes.clear();
            QStringList shown;
            if (fault == Fault::ReadOnlyFolder) {
                // Binds only a process without the superuser's rights: a child gives them up.
                const auto open =
                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
                const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
                // The child must be able to walk down to the settings folder, or it would fail for
                // the wrong reason. The loop opens the folders from the one above the settings
                // folder up to and including the environment's own.
                for (QString up = QFileInfo(folder).path(); up != QFileInfo(f.env.folder()).path();
                     up = QFileInfo(up).path())
                    QFile::setPermissions(up, open);
                QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther);
                QFile::setPermissions(folder, readOnly);
                // Messages recorded in the child do not reach this process's list, so their texts
                // come back as bytes, joined by null characters.
                const auto report = runWithoutRights([&] {
                    p.ok();
                    return f.boxes.texts().join(QChar(0)).toUtf8();
                });
                // The permissions are given back before the assertion, which may leave the test,
                // so that the folder can still be cleared away.
                QFile::setPermissions(folder, open);
                QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
                ASSERT_TRUE(report.has_value());
                // Skipping empty parts turns a report without messages into an empty list, not a
                // list with one empty text.
                shown = QString::fromUtf8(*report).split(QChar(0), Qt::SkipEmptyParts);
            } else {
                std::optional<FileSizeLimit> fullDisk;
                if (fault == Fault::FullDisk) {
                    ASSERT_TRUE(fullDisk.emplace(0).isActive());
                } else {
                    // The file has to go before a folder can take its path.
                    ASSERT_TRUE(QFile::remove(file));
                    ASSERT_TRUE(QDir().mkpath(file));
                }
                p.ok();
                fullDisk.reset();
                shown = f.boxes.texts();
            }
            // Comparing the whole list proves both that the failure is told once and that no
            // notice goes with it.
            EXPECT_EQ(shown, QStringList{settingsStore::notSavedText(file)});
        }
    }
}
