#pragma once
// What the logbook browser of the main window shows and allows, without
// widgets: the tree and the selection of a node, the dive tab dispatch, the
// title, the lists and dive pages, and the enabled states of the commands that
// follow the selection. BrowserView draws it and forwards the clicks.
//
// The shared selection lives in Settings (currentLogbookID, currentDiveID);
// this class is its only writer. Before the selection moves or the tree is
// rebuilt, the edits typed into the bound dive row are stored; when that fails
// the diver chooses between discarding them and going on, or keeping them:
// then nothing of the selection changes and the edits stay pending.

#include "browser/DiveRowCursor.h"
#include "browser/LogbookTree.h"
#include "frame/MainFramePresenter.h"
#include "model/Dive.h"
#include "pages/DivePagesView.h"
#include "pages/ListPages.h"
#include "pages/SampleTable.h"

#include <QHash>
#include <QString>
#include <functional>
#include <utility>
#include <optional>

class BrowserPresenter {
public:
    enum class ListShown { Logbooks, Dives };

    // Windows that the commands following the selection open; while one does
    // not exist yet its commands stay disabled whatever the selection says.
    struct Availability {
        bool profileWindow = false;  // PROFILE
        bool planner = false;        // both SIMULATOR buttons
    };

    explicit BrowserPresenter(MainFramePresenter& frame);

    DiveRowCursor& cursor() { return m_cursor; }
    const DiveRowCursor& cursor() const { return m_cursor; }
    const LogbookTree& tree() const { return m_tree; }
    LogbookTree& tree() { return m_tree; }

    // Window state.
    std::optional<NodeKey> currentNode() const { return m_currentNode; }
    // The node the tree shows selected: the current node, or the one being
    // selected. A selection that fails (the diver keeps edits that cannot be
    // stored, a dive that cannot be read) gives it back to the current node,
    // so the tree never shows one dive while the pages show another.
    NodeKey treeSelection() const { return m_treeSelection; }
    DivePtr currentDive() const { return m_currentDive; }
    int currentTab() const { return m_frame.currentTab(); }
    const DayCounts& dayCounts() const { return m_tree.dayCounts(); }
    const DayCounts& markedDays() const { return m_tree.markedDays(); }

    // Rebuilds the tree and the per-day records, brings the dive `visibleNodeKey`
    // names (its DIVE_ID in decimal, or empty) into view and selects the root.
    // Pending edits are stored first and the bound rows run again, so every
    // dive of the tree has its row.
    void loadTreeView(int32_t dcModel, const QString& visibleNodeKey);
    void reloadTreeView(const QString& visibleNodeKey);
    // After a command changed a stored logbook or dive, the tree changes in
    // place (the opened logbooks stay open) and a node is selected again,
    // forced. The logbook or dive `key` was deleted: its node goes, with its
    // dives and their days, and its parent is selected.
    bool nodeDeleted(const NodeKey& key);
    // The logbook `key` was renamed: its node's text, and it is selected again
    // (its dive list, read before, is still what it shows).
    bool logbookRenamed(const NodeKey& key, const QString& name);
    // The dive `key` may have a new date: its stored date is read again, its
    // node re-labelled and put in its place, and it is selected again. A date
    // the dive filter leaves out takes it out of the tree (diveRowChanged).
    bool diveTimeChanged(const NodeKey& key);
    // A stored value of the dive changed (a choice of the General Info page).
    // A dive that no longer meets the dive-list query (the filter leaves it
    // out, or another program deleted it) leaves the tree as a deleted dive
    // does: its node goes and, when it was the selected dive, its logbook is
    // selected with the pages and commands of a logbook; the diver is told why
    // the dive is no longer shown. False when the dive left the tree.
    // `routine` names the command for the boxes.
    bool diveRowChanged(int32_t diveID, const QString& routine);
    // The logbook's dive nodes, made for the window that opens it (told as
    // a change, so it draws them before any box about them); false (after
    // telling the user) when they cannot be read.
    bool openLogbook(const NodeKey& key);
    // The selection of a node; false when it did not happen.
    bool tvTreeview_nodeClic(const NodeKey& key, bool force);
    void changeCurrentTab(int index);
    // The user moved from tab `left` to tab `shown`.
    void tabDive_Click(int left, int shown);
    // The bound row moved.
    void dbData_Reposition();
    // What a store that fails asks of the diver.
    enum class OnFailure {
        AskToDiscard,  // discard the edits and go on, or keep them and stay
        EndWithout,    // nothing: the program is ending, the diver is only told
        KeepPending,   // nothing: the diver is only told, the edits stay pending
        KeepForLater,  // the window goes on either way: discard them, or keep
                       // them for the next store
    };
    // Stores the pending edits of the bound row. When that fails the diver is
    // told why (text 3031 when a value is too long, else an error box naming
    // `routine`) and, as `onFailure` says, may discard them. An edit of a dive
    // that another program deleted meanwhile cannot be stored: the diver is
    // told, and the tree is rebuilt without the dive. True when nothing is
    // pending any more.
    bool storePendingEdits(const QString& routine, OnFailure onFailure = OnFailure::AskToDiscard);
    // A write of the bound row found these dives deleted by another program:
    // the diver is told that what was typed for them could not be stored, and
    // the tree is rebuilt without them.
    void leaveOutGoneDives(const QString& routine, const std::vector<int32_t>& diveIDs);
    // Tells the diver that a write of the bound row failed: text 3031 when a
    // value was refused for its length, else an error box naming `routine`,
    // the logbook file and the error.
    void tellWriteFailure(const QString& routine, const DiveRowCursor::WriteResult& failed) const;

    // What the window draws.
    ListShown listShown() const { return m_listShown; }
    const std::vector<listPages::Item>& logbookList() const { return m_logbookList; }
    const listPages::DiveList& diveList() const { return m_diveList; }
    DivePagesView& pages() { return m_pages; }
    const DivePagesView& pages() const { return m_pages; }
    const std::vector<sampleTable::Row>& sampleRows() const { return m_sampleRows; }
    bool isProfileTabEnabled() const { return m_profileTabEnabled; }
    // The dive tab shown (a move from the list to the calendar shows tab 1 while
    // the current tab stays 0).
    int shownDiveTab() const { return m_shownTab; }
    // The state the selection gives a command (before availability).
    bool commandState(const QString& key) const { return m_commands.value(key, false); }
    // Counters that grow whenever the logbook list changed, the dive list, the
    // Settings and Technical Info pages or the sample table were filled, so the
    // window redraws only those.
    int logbookListVersion() const { return m_logbookListVersion; }
    int diveListVersion() const { return m_diveListVersion; }
    int pagesVersion() const { return m_pagesVersion; }
    int samplesVersion() const { return m_samplesVersion; }
    // The enabling routines of the pages, for the dive filter.
    void enableNitroxControls(bool enabled);
    void enableDecoIndicators(bool freeDive);
    void enableTankControls(bool enabled);
    Availability availability;

    // A change of one node made in place: the window changes its drawing of
    // that node alone.
    struct TreeChange {
        // Opened: a logbook's dive nodes were made (the diver opened it).
        enum class Kind { Removed, Relabelled, Moved, Opened };
        Kind kind;
        NodeKey key;
        int position = -1;  // Moved: the new place among its logbook's dives
    };
    // Told after the tree was rebuilt (redraw every node), after one node
    // changed in place, and after anything else the window draws changed.
    std::function<void()> treeRebuilt;
    std::function<void(const TreeChange&)> treeChanged;
    std::function<void()> changed;
    // Pages of other features: the General Info page, the Notes page and the
    // profile page.
    std::function<void()> fillGeneralInfoPage;
    std::function<void()> fillNotesPage;
    // Told before the pending edits are stored, so an editor that keeps its
    // text to itself (the note) hands it to the bound row first.
    std::function<void()> beforeStore;
    std::function<void(DivePtr)> setProfileDive;

private:
    // Every public operation runs as one: when the outermost ends, the diver is
    // told of the dives it found that cannot be read, once for the operation.
    class Operation;
    void tellUnreadableDives();
    // Tells that the logbook (or, with `diveDate`, that dive of it) could not
    // be read: the routine, the file, the error.
    void readFailure(const QString& routine, const AppError& e, const QString& diveDate = QString()) const;
    // The dive `key` is no longer among the rows of the dive-list query: see diveRowChanged.
    void leaveOutDive(const NodeKey& key, const QString& routine);
    bool store(const QString& routine, OnFailure onFailure, bool rebuildWithoutGoneDives);
    void tellGoneDives(const QString& routine, const std::vector<int32_t>& diveIDs) const;
    struct FailureBox {
        QString text;
        int icon = 0;
        QString title;
    };
    FailureBox failureBox(const QString& routine, const DiveRowCursor::WriteResult& failed) const;
    void rebuild(int32_t dcModel, const NodeKey& visibleDive);
    // The tree built anew, the current node kept when it is still there.
    void rebuildKeepingSelection();
    void changeTree(const TreeChange& change) {
        if (treeChanged) treeChanged(change);
    }
    void fillListPage(const NodeKey& nodeKey);
    void setCommand(const QString& key, bool state);
    bool isAvailable(const QString& key) const;
    void setTitle(const QString& title) { m_frame.setTitle(title); }
    void notify() {
        if (changed) changed();
    }
    // A failed selection: the tree shows the current node again.
    bool selectionFailed();

    MainFramePresenter& m_frame;
    DiveRowCursor m_cursor;
    LogbookTree m_tree;
    DivePagesView m_pages;
    std::optional<NodeKey> m_currentNode;
    NodeKey m_treeSelection;
    DivePtr m_currentDive;
    ListShown m_listShown = ListShown::Logbooks;
    std::vector<listPages::Item> m_logbookList;
    listPages::DiveList m_diveList;
    std::vector<sampleTable::Row> m_sampleRows;
    bool m_profileTabEnabled = true;
    int m_shownTab = 0;
    int32_t m_dcModel = 0;
    QHash<QString, bool> m_commands;
    int m_logbookListVersion = 0;
    int m_diveListVersion = 0;
    // Grows whenever dive nodes went, moved or were made anew.
    int m_diveNodeChanges = 0;
    // The rows' writes and the dive nodes' changes the dive list was filled after.
    std::pair<int, int> m_diveListFilledAfter{-1, -1};
    int m_pagesVersion = 0;
    int m_samplesVersion = 0;
    bool m_selecting = false;     // a selection moves the bound row itself
    bool m_storeSkipped = false;  // the rebuild just stored (or tried to)
    int m_operations = 0;         // public operations under way, nested
};
