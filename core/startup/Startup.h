#pragma once
// The program's way in. What start-up decides (which model code a command line
// names, whether a dive computer is configured, the order of the steps, what
// ends the program) lives here, free of widgets; the windows it shows are
// reached through StartupSteps, which the program fills with its real windows
// and the tests with recorders.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// One hook per start-up step that needs a window or the logbook store. An empty
// hook is a step that does nothing.
struct StartupSteps {
    std::function<void()> showSplash;              // load, show and repaint the splash window
    std::function<void()> processEvents;           // let pending window events run once
    std::function<void()> runConfigurationDialog;  // reduced preferences dialog, modal, until it closes
    // Makes sure the data folder holds the logbook (made from the empty one,
    // or copied from where an earlier version kept it); false when there is
    // none to open (the user was told), which ends the program. An empty hook
    // goes on.
    std::function<bool()> placeLogbook;
    // Brings the logbook database to the current schema; false when the logbook
    // cannot be shown (the user was told), which ends the program. An empty
    // hook goes on.
    std::function<bool()> checkSchema;
    std::function<void()> createAndLoadMainWindow;
    std::function<void()> unloadSplash;
    std::function<void()> showMainWindow;
    // Undo whatever windows the start-up left loaded after a failure, so that no
    // splash window stays on the screen with nothing to close it.
    std::function<void()> unloadAll;
};

enum class StartupOutcome {
    MainWindowShown,          // the program lives on in the main window's events
    EndedAfterConfiguration,  // the first-start dialog closed: the program ends now
    Failed,                   // the main window could not be built; the user was told
    LogbookNotShown,  // the logbook cannot be shown (none could be made, or an upgrade could not be written); the user
                      // was told
};

namespace startup {
// The whole argument text after the program name, as one text.
QString commandLineText(const QStringList& arguments);
// The model code a command line names: a 16-bit number (blanks around it ignored,
// a fraction rounded half to even) that is one of the known models. Anything else,
// including a text that is no number or does not fit 16 bits, names none.
std::optional<int16_t> commandLineModelCode(const QString& commandLine);
// The stored code as start-up reads it: a 16-bit value from 1 to 255.
bool isDiveComputerConfigured(int32_t code);
// Caption of the first-start dialog: "V.U.M.O v." and the program version.
QString configurationCaption();
// Returns true when Settings names a usable code that the user chose: stored in
// the settings store, or given on this run's command line. Otherwise runs the
// configuration dialog and returns false: the caller must end the program.
bool checkDiveComputerConfigured(const StartupSteps& steps, bool codeFromCommandLine = false);
// The whole start-up, in order. The command line changes Settings for this run only.
StartupOutcome run(const QString& commandLine, const StartupSteps& steps);
}  // namespace startup
