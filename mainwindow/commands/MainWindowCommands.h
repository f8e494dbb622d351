#pragma once
// The main window's commands that open other windows, end the program, show
// help or open the program's web pages, without widgets: the order of their
// steps, their questions and what each needs first. The window passes the
// windows it opens as hooks; a hook left empty is a window that does not
// exist, and its command does nothing (the window keeps it disabled).
//
// Commands that open a window which reads the logbook, or that end the
// program, store the diver's pending edits first; when that store fails the
// user has been told and the command stops, so nothing typed is lost.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

struct MainWindowCommandHooks {
    // Stores the pending edits of the bound dive row; false (after telling the
    // user) when they could not be stored. `routine` names the command.
    std::function<bool(const QString& routine)> storePendingEdits;
    // The import dialog, modal; its hadImported.
    std::function<bool()> showImport;
    // The preferences dialog, modal (it unloads itself).
    std::function<void()> showPreferences;
    // The about box, modal and owned by the main window.
    std::function<void()> showAbout;
    // The dive computer settings window, modeless and without owner.
    std::function<void()> showDiveComputerSettings;
    // Rebuilds the logbook tree for the configured dive computer.
    std::function<void()> rebuildTree;
    // Unloads the main window (and with it every window), asking nothing.
    std::function<void()> closeWindow;
};

class MainWindowCommands {
public:
    explicit MainWindowCommands(MainWindowCommandHooks hooks) : m_hooks(std::move(hooks)) {}

    // The language of an item of the HELP button's drop-down; none for another key.
    static std::optional<int16_t> helpLanguage(const QString& key);

    // Import: stores, shows the import dialog, rebuilds the tree when it imported.
    void importDB();
    void preferences();
    // Asks text 3000; Yes stores the pending edits and closes the window. A
    // failed store leaves the window open. True when the window closes.
    bool exit();
    void about();
    void diveComputerSettings();
    // Help contents, index and a chosen language's help (text 3007 when there is none).
    void helpContents();
    void helpIndex();
    void helpLanguage(int16_t language);
    // The web pages; whether the browser could open them is not examined.
    void upgradePage();
    void supportPage();

private:
    bool store(const QString& routine) { return !m_hooks.storePendingEdits || m_hooks.storePendingEdits(routine); }

    MainWindowCommandHooks m_hooks;
};
