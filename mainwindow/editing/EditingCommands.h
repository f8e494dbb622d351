#pragma once
// The Logbook menu's commands that change stored logbooks and dives: Delete
// (a logbook with its dives, or a dive), Rename (a logbook's label edited in
// place) and Change Dive Time. Each writes one statement with the values bound
// as parameters, then has the browser change that one node of the tree in
// place and select a node again. A failing command tells the user and leaves the tree, the selection,
// Settings and the database as they were.

#include <QDateTime>
#include <QString>
#include <functional>

class BrowserPresenter;
class ModifyDateTimePresenter;

class EditingCommands {
public:
    explicit EditingCommands(BrowserPresenter& browser) : m_browser(browser) {}

    // Delete: asks, then removes the current logbook or dive. Pending edits are
    // stored first (those typed for the dive being deleted are dropped); when
    // that fails nothing is deleted.
    void mnuLBDelete_Click();

    // Rename: true when the current node is a logbook, whose label the window
    // then lets the user edit in place.
    bool mnuLBRename_Click() const;
    // The in-place edit of the current node's label ended with `newText`.
    // True when the edit is cancelled: the label keeps its old text.
    bool tvTreeView_AfterLabelEdit(const QString& newText);

    // Change Dive Time. `showDialog` shows the filled dialog modally.
    void mnuLBModifyDiveTime_Click(const std::function<void(ModifyDateTimePresenter&)>& showDialog);

    static constexpr int kMaxLogbookName = 20;

private:
    BrowserPresenter& m_browser;
};
