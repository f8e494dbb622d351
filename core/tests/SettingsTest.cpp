/*
 * Checks how settings get from the settings file into the shared Settings object and back:
 * defaults, stored and damaged values, the keys a save writes, the paths and answers derived from
 * them, and the box shown when the file cannot be written. A TestEnvironment gives a test folders
 * of its own, so it has to exist before the first Settings::instance() call, and values have to be
 * stored before that call too. Where a test changes the store or the program folder in between,
 * resetGlobals comes before the next instance(). Boxes are caught by a ScriptedMessageService,
 * which has to be in place before the call that may show one.
 */
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedMessageService.h"
#include "platform/SettingsStore.h"
#include "platform/TestEnvironment.h"
#include "platform/WithoutRights.h"

#include "texts/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {
// Opens a QSettings of its own on the settings file, so the answer does not pass through Settings.
// childKeys gives the keys directly in the section; a file that does not exist gives an empty
// list.
QStringList storedKeys() {
    QSettings s(settingsStore::filePath(settingsStore::AppName), QSettings::IniFormat);
    s.beginGroup(settingsStore::Section);
    return s.childKeys();
}
}  // namespace

TEST(Settings, DefaultsWithNothingStored) {
    TestEnvironment env;
    Settings& s = Settings::instance();
    EXPECT_EQ(s.currentDiveComputer(), 1);
    EXPECT_EQ(s.comPort(), 1);
    EXPECT_EQ(s.currentDiverIcon(), 1);
    EXPECT_EQ(s.currentLanguage(), Settings::LANG_ITALIAN);
    EXPECT_EQ(s.currentStatisticsMode(), 3);
    // The two colour tables differ in their first element alone, 16776960 here against 0 for the
    // printer. A table copied from one to the other would show there.
    EXPECT_EQ(s.currentProfileColors(), (std::vector<int32_t>{16776960, 65535, 255, 8388736, 128, 65280}));
    EXPECT_EQ(s.currentPrinterColors(), (std::vector<int32_t>{0, 65535, 255, 8388736, 128, 65280}));
    EXPECT_EQ(s.currentLogbookID(), -1);
    EXPECT_EQ(s.currentDiveID(), -1);
    EXPECT_EQ(s.dbFileName(), QStringLiteral("dives.mdb"));
    EXPECT_EQ(s.defaultFilter(), QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL"));
    EXPECT_FALSE(s.isFilterOn());
    EXPECT_FALSE(s.isDebugMode());
    EXPECT_EQ(Internationalization::instance().measureUnit(), Internationalization::STANDARD);
    // Asked last, after the getters have run, so a getter that stored its default on the way would
    // be caught as well.
    EXPECT_TRUE(storedKeys().isEmpty()) << "creation writes nothing";
}

TEST(Settings, StoredValuesAreRead) {
    TestEnvironment env;
    settingsStore::save("DiveComputer", "32");
    settingsStore::save("SerialPort", "3");
    settingsStore::save("Language", "0");
    settingsStore::save("proColor2", "123456");
    settingsStore::save("ptrColor5", "-1");
    // The reset comes after the saves, so that the Settings object made next reads these values
    // and not an earlier state.
    env.resetGlobals();
    Settings& s = Settings::instance();
    EXPECT_EQ(s.currentDiveComputer(), 32);
    EXPECT_EQ(s.comPort(), 3);
    EXPECT_EQ(s.currentLanguage(), 0);
    // 123456 does not fit 16 bits and is still accepted for a colour, while DiveComputer falls
    // back to its default on 99999. The range depends on the key.
    EXPECT_EQ(s.getProfileColor(2), 123456);
    EXPECT_EQ(s.getPrinterColor(5), -1);
}

// A value that is no number, is empty or is too large for its key must neither throw nor be cut to
// fit: the key takes its default, and the other keys keep theirs.
TEST(Settings, DamagedStoredValuesFallBackToDefaults) {
    struct Case {
        const char* key;
        const char* value;
    };
    // Two kinds of damage are mixed here. "abc", "1.2.3", "x1", "red", the empty text and the
    // blank are not whole numbers; 99999 and 70000 are, but exceed 32767, the largest signed
    // 16-bit value, and 99999999999 exceeds 32 bits.
    const Case cases[] = {{"DiveComputer", "abc"}, {"DiveComputer", "99999"}, {"DiveComputer", ""},
                          {"SerialPort", "1.2.3"}, {"Language", " "},         {"Statistics", "70000"},
                          {"DiverIcon", "x1"},     {"proColor0", "red"},      {"ptrColor0", "99999999999"}};
    for (const Case& c : cases) {
        // A new environment for each case keeps the damaged key of one case out of the next.
        TestEnvironment env;
        env.store(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        Settings& s = Settings::instance();
        // The full set is compared for each case, so damage to one key that spread to another
        // setting would fail too.
        EXPECT_EQ(s.currentDiveComputer(), 1) << c.key << "=" << c.value;
        EXPECT_EQ(s.comPort(), 1) << c.key;
        EXPECT_EQ(s.currentLanguage(), 3) << c.key;
        EXPECT_EQ(s.currentStatisticsMode(), 3) << c.key;
        EXPECT_EQ(s.currentDiverIcon(), 1) << c.key;
        EXPECT_EQ(s.getProfileColor(0), 16776960) << c.key;
        EXPECT_EQ(s.getPrinterColor(0), 0) << c.key;
    }
}

TEST(Settings, SaveWritesExactlyTheGroupsAsked) {
    {
        TestEnvironment env;
        // A mask of 0 means everything, not nothing. The 18 keys are six profile colours, six
        // printer colours and six single values: computer, language, unit, port, icon and
        // statistics.
        Settings::instance().save(0);
        EXPECT_EQ(storedKeys().size(), 18);
    }
    {
        TestEnvironment env;
        // 120 is 64 + 32 + 16 + 8. It leaves out the computer, the language and the unit, so 18 -
        // 3 = 15 keys remain.
        Settings::instance().save(120);
        const QStringList keys = storedKeys();
        EXPECT_EQ(keys.size(), 15);
        for (const char* k : {"DiveComputer", "Language", "MeasureUnit"})
            EXPECT_FALSE(keys.contains(QLatin1String(k))) << k;
        for (const char* k : {"SerialPort", "DiverIcon", "Statistics", "proColor0", "ptrColor5"})
            EXPECT_TRUE(keys.contains(QLatin1String(k))) << k;
    }
    {
        TestEnvironment env;
        Settings::instance().setComPort(4);
        // The unit is held by Internationalization and not by Settings, yet Settings::save writes
        // it along with the values of its own.
        Internationalization::instance().setMeasureUnit(1);
        Settings::instance().save(Settings::SAVE_MEASURE_UNIT | Settings::SAVE_SERIAL_PORT);
        EXPECT_EQ(settingsStore::get("MeasureUnit", ""), QStringLiteral("1"));
        EXPECT_EQ(settingsStore::get("SerialPort", ""), QStringLiteral("4"));
        // The two reads above would pass even if more had been written; the count proves that
        // nothing else was.
        EXPECT_EQ(storedKeys().size(), 2);
    }
}

TEST(Settings, TheLogbookIsInTheDataFolderAndTheHelpInTheProgramFolder) {
    TestEnvironment env;
    programFolder::setOverride("/opt/dive");
    // The folder override is set before the reset, so that the Settings object made next sees it.
    env.resetGlobals();
    EXPECT_EQ(Settings::instance().dbPath(), QStringLiteral("/opt/dive/"));
    EXPECT_EQ(Settings::instance().dataPath(), env.dataHome() + QStringLiteral("/V.U.M.O 2/"));
    // The logbook's path is built on dataPath and not on dbPath: with the program in /opt/dive,
    // dives.mdb is still placed under the data home.
    EXPECT_EQ(Settings::instance().databaseName(), env.dataHome() + QStringLiteral("/V.U.M.O 2/dives.mdb"));
    // The root already ends in a slash and must not get a second one: "/opt/dive" becomes
    // "/opt/dive/", but "/" stays "/".
    programFolder::setOverride("/");
    env.resetGlobals();
    EXPECT_EQ(Settings::instance().dbPath(), QStringLiteral("/"));
    EXPECT_EQ(Settings::instance().getHelpPathName(0), QStringLiteral("/help/VUMO2_e/contents.html"));
    EXPECT_EQ(Settings::instance().getHelpPathName(3), QStringLiteral("/help/VUMO2_i/contents.html"));
    // A language without a help folder, above or below the table, gives an empty path and does not
    // throw, so a caller has to test for an empty string.
    EXPECT_EQ(Settings::instance().getHelpPathName(6), QString());
    EXPECT_EQ(Settings::instance().getHelpPathName(-1), QString());
    // Taken back so that the override does not carry over to tests run later in the same process.
    programFolder::clearOverride();
}

// The family answers are derived from the code alone. 8 and 16 count as air computers; 32 and 128
// have bottom time code 3 and free dive code 2, where the other codes here give 2 and 99.
TEST(Settings, FamilyMembersFollowTheConfiguredCode) {
    struct Case {
        int32_t code;
        bool rgbm;
        bool air;
        int16_t bottom;
        int16_t free;
    };
    // The last case, 3, is 1 + 2 and no single bit. It is answered like 1 and 2, so a code that
    // matches no family falls to the plain answers and is not an error.
    const Case cases[] = {{1, false, false, 2, 99}, {2, false, false, 2, 99}, {4, true, false, 2, 99},
                          {8, true, true, 2, 99},   {16, true, true, 2, 99},  {32, true, false, 3, 2},
                          {64, true, false, 2, 99}, {128, true, false, 3, 2}, {3, false, false, 2, 99}};
    TestEnvironment env;
    for (const Case& c : cases) {
        // One Settings object serves the whole table without a reset, so the answers must follow
        // the code at the time of the call. A result kept from the first case would fail at code
        // 4.
        Settings::instance().setCurrentDiveComputer(c.code);
        EXPECT_EQ(Settings::instance().isCurrentDiveComputerRGBM(), c.rgbm) << c.code;
        EXPECT_EQ(Settings::instance().isCurrentDiveComputerAir(), c.air) << c.code;
        EXPECT_EQ(Settings::instance().getBottomTimeCode(), c.bottom) << c.code;
        EXPECT_EQ(Settings::instance().getFreeDiveCode(), c.free) << c.code;
    }
}

TEST(Settings, FilterState) {
    TestEnvironment env;
    Settings& s = Settings::instance();
    s.setCurrentFilter("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND MAX_DEPTH > 20 ORDER BY [DATETIME] DESC");
    EXPECT_TRUE(s.isFilterOn());
    // There is no separate switch for the filter: setting the query that unfilteredQuery returns
    // is what turns it off again.
    s.setCurrentFilter(s.unfilteredQuery());
    EXPECT_FALSE(s.isFilterOn());
}

TEST(Settings, ColourArraysAreCopies) {
    TestEnvironment env;
    Settings& s = Settings::instance();
    auto colors = s.currentProfileColors();
    // Changes the caller's vector alone. The stored colour must stay at 16776960 until the setter
    // hands the vector back.
    colors[0] = 42;
    EXPECT_EQ(s.getProfileColor(0), 16776960);
    s.setCurrentProfileColors(colors);
    EXPECT_EQ(s.getProfileColor(0), 42);
    // The valid indexes are 0 to 5. One past the end and one before the start both throw, unlike a
    // damaged stored colour, which silently takes its default.
    EXPECT_THROW(s.getProfileColor(6), AppError);
    EXPECT_THROW(s.getPrinterColor(-1), AppError);
}

TEST(Settings, ShortColourArrayCopiesWhatItHasAndSaysSo) {
    TestEnvironment env;
    ScriptedMessageService boxes;
    Settings& s = Settings::instance();
    // Three values for six places: the first three are overwritten and places 3 to 5 keep their
    // defaults 8388736, 128 and 65280. The setter tells the user with a box and does not throw.
    s.setCurrentPrinterColors({1, 2, 3});
    EXPECT_EQ(s.currentPrinterColors(), (std::vector<int32_t>{1, 2, 3, 8388736, 128, 65280}));
    // Must stop the test when it fails, because the lines below read element 0.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("[Settings.currentPrinterColors]: Error setting the array values. "
                                                    "Array lengths not match. \n [9] - Subscript out of range"));
    EXPECT_EQ(boxes.shown()[0].style, 0);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("V.U.M.O 2"));
}

// 7 is a readable number, so it is kept and not replaced by the default 3 as damaged text would
// be. The lookups that depend on it then have to cope: one form returns no value, the other
// throws.
TEST(Settings, LanguageOutsideTheTable) {
    TestEnvironment env;
    env.store("Language", "7");
    Settings& s = Settings::instance();
    EXPECT_FALSE(s.languageResourceOffsetIfKnown().has_value());
    EXPECT_THROW(s.languageResourceOffset(), AppError);
    EXPECT_FALSE(s.isLanguageAvailable(6));
    EXPECT_TRUE(s.isLanguageAvailable(0));
    EXPECT_TRUE(s.isLanguageAvailable(3));
}

namespace {
// The boxes a save shows when the settings file is `blocked` in some way.
QStringList boxesOfASave(const std::function<void()>& save) {
    // Set up before the save and dropped on return, so each call gathers the boxes of its own save
    // and none from an earlier one.
    ScriptedMessageService boxes;
    save();
    QStringList texts;
    for (const auto& b : boxes.shown()) {
        EXPECT_EQ(b.style, MsgStyle::Exclamation);
        EXPECT_EQ(b.title, getString(1005));
        texts << b.text;
    }
    return texts;
}
}  // namespace

TEST(Settings, AFileThatIsAFolderIsReportedOnceWithItsPlace) {
    TestEnvironment env;
    const QString file = settingsStore::filePath(settingsStore::AppName);
    ASSERT_TRUE(QDir().mkpath(file));  // the settings file's name taken by a folder
    const QStringList shown = boxesOfASave([] { Settings::instance().save(Settings::SAVE_ALL); });
    // Compares the whole list, so a second box from another key or group fails as well. It is an
    // assertion because the next line reads shown[0].
    ASSERT_EQ(shown, QStringList{settingsStore::notSavedText(file)});
    EXPECT_TRUE(shown[0].contains(file));
    // Nested groups (the preferences' OK around Settings.save) still say it once.
    EXPECT_EQ(boxesOfASave([] {
                  // The group closes when the lambda ends, while the recorder is still in place,
                  // so a box held back until the outermost group closes is counted too.
                  settingsStore::SaveGroup outer;
                  Settings::instance().save(120);
                  settingsStore::save(QStringLiteral("DiveComputer"), QStringLiteral("8"));
              }).size(),
              1);
    // A write of its own is told at once.
    EXPECT_EQ(boxesOfASave([] { EXPECT_FALSE(settingsStore::save(QStringLiteral("Language"), QStringLiteral("0"))); }),
              QStringList{settingsStore::notSavedText(file)});
}

// The settings folder is missing and its parent refuses writing, so the save cannot even create
// the folder. The user must get one box naming the file.
TEST(Settings, AFolderThatCannotBeWrittenIsReported) {
    TestEnvironment env;
    const QString folder = QFileInfo(settingsStore::filePath(settingsStore::AppName)).absolutePath();
    const QString home = QFileInfo(folder).absolutePath();
    // Makes the parent but not the settings folder itself; creating that folder is the step that
    // has to fail.
    ASSERT_TRUE(QDir().mkpath(home));
    // The child may run as another user, who needs read and search rights here to get down to the
    // folder below.
    QFile::setPermissions(env.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                            QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    // The same rights without writing for anyone, the owner included, so no new entry can be made
    // in this folder.
    QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                    QFile::ReadGroup | QFile::ExeGroup);
    // Permissions do not bind the superuser: the save runs in a child that gives
    // up its rights first. Exit 0: exactly the one box, naming the file.
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit ends the child at once, without the destructors and exit handlers it shares with
        // the parent, which could remove folders the parent still uses. Code 64 sets a failure to
        // give up rights apart from 1, a wrong box.
        if (!giveUpRights()) _exit(64);
        ScriptedMessageService boxes;
        Settings::instance().save(Settings::SAVE_ALL);
        // The child has its own copy of the memory, so the parent cannot see these boxes. The
        // verdict is formed here and travels back as the exit code.
        const bool told =
            boxes.texts() == QStringList{settingsStore::notSavedText(settingsStore::filePath(settingsStore::AppName))};
        _exit(told ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Writing is allowed again before the checks, since a failed assertion returns at once and the
    // environment's folders could then not be cleared away.
    QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // An exit code exists only if the child ended by itself and was not killed by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(QFile::exists(folder));
}

TEST(Settings, AWrittenFileSaysNothing) {
    TestEnvironment env;
    EXPECT_TRUE(boxesOfASave([] { Settings::instance().save(Settings::SAVE_ALL); }).isEmpty());
    // The missing box is not enough: an absent key would give the empty text here, so "1" shows
    // that the default port did reach the store.
    EXPECT_EQ(settingsStore::get("SerialPort", ""), QStringLiteral("1"));
}

TEST(Settings, AnEnvironmentMadeInsideAnotherGivesTheOuterOneItsFoldersBack) {
    TestEnvironment outer;
    // Both values are taken before the inner environment exists, as they are what its end has to
    // restore.
    const QString outerFile = settingsStore::filePath(QStringLiteral("V.U.M.O 2"));
    const QByteArray outerConfigHome = qgetenv("XDG_CONFIG_HOME");
    {
        TestEnvironment inner;
        EXPECT_NE(settingsStore::filePath(QStringLiteral("V.U.M.O 2")), outerFile);
    }
    EXPECT_EQ(settingsStore::filePath(QStringLiteral("V.U.M.O 2")), outerFile);
    EXPECT_EQ(qgetenv("XDG_CONFIG_HOME"), outerConfigHome);
    EXPECT_TRUE(outerFile.startsWith(outer.folder()));
}
