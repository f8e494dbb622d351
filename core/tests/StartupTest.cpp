/*
 * Runs the start-up sequence with hooks that only note their names, then compares the order of the
 * calls, the outcome and the dive computer code left in Settings. A usable model code on the
 * command line wins over the stored one; with neither, the configuration dialog is the last step.
 * Otherwise the logbook is placed, its schema checked and the main window made and shown. A false
 * from placing or checking, or an error from making the main window, ends the run through
 * unloadAll, while an error thrown by the schema check does not stop it.
 */
#include "startup/Startup.h"

#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ScriptedMessageService.h"
#include "platform/SettingsStore.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {
// Records the steps in the order start-up takes them.
struct Recorder {
    QStringList calls;
    // The hooks keep a pointer to this Recorder, so it has to outlive the steps and must not be
    // copied or moved while they are in use.
    StartupSteps steps() {
        StartupSteps s;
        // Makes a hook that appends its name. The pointer is kept by value and stays valid because
        // the names passed in are string literals.
        const auto rec = [this](const char* name) { return [this, name] { calls << QLatin1String(name); }; };
        s.showSplash = rec("splash");
        s.processEvents = rec("events");
        s.runConfigurationDialog = rec("configure");
        // These two hooks decide whether the start goes on, so they return true for a logbook that
        // was placed and has the right schema.
        s.placeLogbook = [this] {
            calls << QStringLiteral("place");
            return true;
        };
        s.checkSchema = [this] {
            calls << QStringLiteral("schema");
            return true;
        };
        s.createAndLoadMainWindow = rec("main");
        s.unloadSplash = rec("unloadSplash");
        s.showMainWindow = rec("show");
        s.unloadAll = rec("unloadAll");
        return s;
    }
};

// The splash is taken down after the main window has been loaded and before it is shown.
const QStringList kFullRun{"splash", "events", "place", "schema", "main", "unloadSplash", "show"};
const QStringList kConfigurationRun{"splash", "events", "configure"};
}  // namespace

TEST(Startup, CommandLineModelCode) {
    struct Case {
        const char* text;
        std::optional<int16_t> code;
    };
    // The text is trimmed, read as a number, rounded with halves to even, and then has to be a
    // known code: 32.5 and 31.5 both give 32. 3 and 256 are numbers but no model codes, 40000
    // exceeds 16 bits, and "3 2" is not joined to 32.
    const Case cases[] = {
        {"", std::nullopt},
        {"32", 32},
        {"  16  ", 16},
        {"128", 128},
        {"32.5", 32},
        {"31.5", 32},
        {"0", std::nullopt},
        {"3", std::nullopt},
        {"256", std::nullopt},
        {"abc", std::nullopt},
        {"40000", std::nullopt},
        {"-32", std::nullopt},
        {"3 2", std::nullopt},
        {"1e1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(startup::commandLineModelCode(QLatin1String(c.text)), c.code) << c.text;
}

TEST(Startup, CommandLineIsEverythingAfterTheProgramName) {
    EXPECT_EQ(startup::commandLineText({"vumo"}), QString());
    EXPECT_EQ(startup::commandLineText({"vumo", "32"}), QStringLiteral("32"));
    // The arguments are joined with one blank, so 3 and 2 given apart stay "3 2", which is no
    // model code, and do not turn into 32.
    EXPECT_EQ(startup::commandLineText({"vumo", "3", "2"}), QStringLiteral("3 2"));
}

// A looser test than the one for the command line, where 3 is refused. The whole value has to be
// compared: the low byte of 70000 is 112, so a value cut to a byte would pass as configured.
TEST(Startup, ConfiguredCodeIsAnyByteValueButZero) {
    for (int32_t code : {1, 3, 8, 200, 255}) EXPECT_TRUE(startup::isDiveComputerConfigured(code)) << code;
    for (int32_t code : {0, -1, 256, 70000, -70000}) EXPECT_FALSE(startup::isDiveComputerConfigured(code)) << code;
}

TEST(Startup, CaptionCarriesTheProgramVersion) {
    EXPECT_EQ(startup::configurationCaption(), QStringLiteral("V.U.M.O v.2.4.0"));
}

TEST(Startup, StepsAndOutcomeByCommandLineAndStoredCode) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* commandLine;
        // What Settings holds after the run. An unusable code is not corrected: a stored 300 leads
        // to the dialog and still reads 300.
        int32_t codeAfter;
        QStringList calls;
        StartupOutcome outcome;
    };
    // In the case of "32" with "abc" the unusable command line is passed over and the stored code
    // is used. In that of "0" with "3" neither is usable: 3 is accepted from the store further
    // down, but not from the command line.
    const Case cases[] = {
        {"8", "", 8, kFullRun, StartupOutcome::MainWindowShown},
        // A first start asks, though Settings falls back to code 1.
        {nullptr, "", 1, kConfigurationRun, StartupOutcome::EndedAfterConfiguration},
        {nullptr, "32", 32, kFullRun, StartupOutcome::MainWindowShown},
        {"0", "16", 16, kFullRun, StartupOutcome::MainWindowShown},
        {"0", "3", 0, kConfigurationRun, StartupOutcome::EndedAfterConfiguration},
        {"0", "", 0, kConfigurationRun, StartupOutcome::EndedAfterConfiguration},
        {"32", "abc", 32, kFullRun, StartupOutcome::MainWindowShown},
        {"3", "", 3, kFullRun, StartupOutcome::MainWindowShown},
        {"200", "", 200, kFullRun, StartupOutcome::MainWindowShown},
        {"300", "", 300, kConfigurationRun, StartupOutcome::EndedAfterConfiguration},
        {"8", "128", 128, kFullRun, StartupOutcome::MainWindowShown},
    };
    for (const Case& c : cases) {
        TestEnvironment env;
        // With a null pointer the key is left absent, which differs from a stored "0": the dialog
        // opens in both cases, but Settings then holds 1 and not 0.
        if (c.stored) env.store(QStringLiteral("DiveComputer"), QLatin1String(c.stored));
        Recorder r;
        EXPECT_EQ(startup::run(QLatin1String(c.commandLine), r.steps()), c.outcome) << c.stored << " " << c.commandLine;
        EXPECT_EQ(r.calls, c.calls) << c.stored << " " << c.commandLine;
        EXPECT_EQ(Settings::instance().currentDiveComputer(), c.codeAfter);
        // The command line lasts for this run only.
        EXPECT_EQ(settingsStore::get(QStringLiteral("DiveComputer"), QStringLiteral("none")),
                  c.stored ? QLatin1String(c.stored) : QLatin1String("none"));
    }
}

TEST(Startup, SchemaFailureDoesNotStopTheStart) {
    TestEnvironment env;
    env.store(QStringLiteral("DiveComputer"), QStringLiteral("32"));
    Recorder r;
    StartupSteps steps = r.steps();
    // A thrown error is treated differently from a returned false: the start goes on to the main
    // window. This hook records nothing, so "schema" is missing from the calls below.
    steps.checkSchema = []() -> bool { throw AppError(3146, QStringLiteral("db"), QStringLiteral("locked")); };
    EXPECT_EQ(startup::run(QString(), steps), StartupOutcome::MainWindowShown);
    EXPECT_EQ(r.calls, (QStringList{"splash", "events", "place", "main", "unloadSplash", "show"}));
}

TEST(Startup, ALogbookThatCannotBeShownEndsTheStartWithoutAMainWindow) {
    // No logbook could be made in the data folder, or it could not be brought
    // to the current schema.
    for (const bool placed : {false, true}) {
        TestEnvironment env;
        env.store(QStringLiteral("DiveComputer"), QStringLiteral("32"));
        Recorder r;
        StartupSteps steps = r.steps();
        // Replaces the recording hooks, so each has to note its own name before it answers.
        steps.placeLogbook = [&] {
            r.calls << QStringLiteral("place");
            return placed;
        };
        steps.checkSchema = [&] {
            r.calls << QStringLiteral("schema");
            return false;
        };
        // Both failures have the same outcome, and the calls tell them apart: when placing fails,
        // the schema is not looked at.
        EXPECT_EQ(startup::run(QString(), steps), StartupOutcome::LogbookNotShown);
        const QStringList expected = placed ? QStringList{"splash", "events", "place", "schema", "unloadAll"}
                                            : QStringList{"splash", "events", "place", "unloadAll"};
        EXPECT_EQ(r.calls, expected);
    }
}

TEST(Startup, MainWindowFailureUnloadsEverythingAndTellsTheUser) {
    TestEnvironment env;
    env.store(QStringLiteral("DiveComputer"), QStringLiteral("32"));
    ScriptedMessageService boxes;
    Recorder r;
    StartupSteps steps = r.steps();
    // Throws before it could note "main". The splash is still up at this point, and no
    // unloadSplash follows; unloadAll comes next.
    steps.createAndLoadMainWindow = [] {
        throw AppError(53, QStringLiteral("frmMain"), QStringLiteral("File not found"));
    };
    EXPECT_EQ(startup::run(QString(), steps), StartupOutcome::Failed);
    EXPECT_EQ(r.calls, (QStringList{"splash", "events", "place", "schema", "unloadAll"}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("[main] The main window could not be opened.\n[53] File not found"));
    // The style may carry more than the icon, so it is masked before the comparison.
    EXPECT_EQ(boxes.shown()[0].style & MsgStyle::IconMask, MsgStyle::Critical);
}

TEST(Startup, EmptyHooksAreStepsThatDoNothing) {
    TestEnvironment env;
    // Calling an empty std::function throws, so run has to test a hook before using it. An empty
    // placeLogbook or checkSchema has to count as success, or the outcome would be
    // LogbookNotShown.
    EXPECT_EQ(startup::run(QStringLiteral("64"), StartupSteps{}), StartupOutcome::MainWindowShown);
    EXPECT_EQ(Settings::instance().currentDiveComputer(), 64);
}
