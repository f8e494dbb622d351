#include "startup/Startup.h"

#include "model/ModelCodes.h"
#include "model/ProgramVersion.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/Convert.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "platform/SettingsStore.h"

#include <exception>
#include <limits>

namespace startup {
namespace {
void call(const std::function<void()>& step) {
    if (step) step();
}
}  // namespace

QString commandLineText(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

std::optional<int16_t> commandLineModelCode(const QString& commandLine) {
    if (commandLine.isEmpty()) return std::nullopt;
    int16_t code = 0;
    try {
        code = convert::textToInt16(commandLine);
    } catch (const AppError&) {
        return std::nullopt;  // not a number, or beyond 16 bits: ignored without a word
    }
    if (getDiveComputerName(code).isEmpty()) return std::nullopt;
    return code;
}

bool isDiveComputerConfigured(int32_t code) {
    // Settings keeps a 32-bit code; a value beyond 16 bits cannot be a model
    // and is treated like any other unusable code: the user is asked.
    if (code < std::numeric_limits<int16_t>::min() || code > std::numeric_limits<int16_t>::max()) return false;
    return isValidDiveComputer(static_cast<int16_t>(code));
}

QString configurationCaption() {
    return QStringLiteral("V.U.M.O v.%1.%2.%3")
        .arg(programVersion::kMajor)
        .arg(programVersion::kMinor)
        .arg(programVersion::kRevision);
}

bool checkDiveComputerConfigured(const StartupSteps& steps, bool codeFromCommandLine) {
    // Settings falls back to code 1 when nothing is stored; a first start must
    // still ask which dive computer the diver owns, so the fallback never counts.
    const bool chosen = codeFromCommandLine || settingsStore::contains(QStringLiteral("DiveComputer"));
    if (chosen && isDiveComputerConfigured(Settings::instance().currentDiveComputer())) return true;
    call(steps.runConfigurationDialog);
    return false;
}

StartupOutcome run(const QString& commandLine, const StartupSteps& steps) {
    call(steps.showSplash);
    const auto code = commandLineModelCode(commandLine);
    if (code) Settings::instance().setCurrentDiveComputer(*code);
    call(steps.processEvents);

    if (!checkDiveComputerConfigured(steps, code.has_value())) return StartupOutcome::EndedAfterConfiguration;

    if (steps.placeLogbook && !steps.placeLogbook()) {
        call(steps.unloadAll);
        return StartupOutcome::LogbookNotShown;
    }

    // The schema check reports its own failures. Start-up goes on whatever it
    // did, unless it says the logbook cannot be shown at all.
    bool logbookShown = true;
    try {
        if (steps.checkSchema) logbookShown = steps.checkSchema();
    } catch (...) {
    }
    if (!logbookShown) {
        call(steps.unloadAll);
        return StartupOutcome::LogbookNotShown;
    }

    try {
        call(steps.createAndLoadMainWindow);
        call(steps.unloadSplash);
        call(steps.showMainWindow);
    } catch (const std::exception& e) {
        call(steps.unloadAll);
        const auto* app = dynamic_cast<const AppError*>(&e);
        const QString detail = app ? errorText::numbered(*app, errorText::Joint::Blank) : QString::fromUtf8(e.what());
        msgBox(QStringLiteral("[main] The main window could not be opened.\n") + detail, MsgStyle::Critical);
        return StartupOutcome::Failed;
    }
    return StartupOutcome::MainWindowShown;
}
}  // namespace startup
