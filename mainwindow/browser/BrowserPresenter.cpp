#include "browser/BrowserPresenter.h"

#include "browser/GeneralDate.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "store/DiveColumns.h"
#include "store/DiveModule.h"
#include "texts/Texts.h"

#include <QDir>
#include <utility>

namespace {
// The house error text of a routine of the main window.
QString mainWindowError(const QString& routine, const QString& what, const AppError& e) {
    return errorText::trapped(errorText::heading(QStringLiteral("frmMain.") + routine, what), e);
}

void errorBox(const QString& routine, const QString& what, const AppError& e) {
    msgBox(mainWindowError(routine, what, e), MsgStyle::Critical, getString(1005));
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

const QString kProfile = QStringLiteral("PROFILE");
const QString kPreview = QStringLiteral("PREVIEW");
const QString kSimulator = QStringLiteral("SIMULATOR");
const QString kProfileSimulator = QStringLiteral("tblProfile.SIMULATOR");
const QString kDelete = QStringLiteral("mnuLBDelete");
const QString kRename = QStringLiteral("mnuLBRename");
const QString kCurrentLogbook = QStringLiteral("chkCurrentLogbook");
}  // namespace

class BrowserPresenter::Operation {
public:
    explicit Operation(BrowserPresenter& browser) : m_browser(browser) { ++m_browser.m_operations; }
    ~Operation() {
        if (--m_browser.m_operations == 0) m_browser.tellUnreadableDives();
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    BrowserPresenter& m_browser;
};

BrowserPresenter::BrowserPresenter(MainFramePresenter& frame) : m_frame(frame) {
    m_cursor.repositioned = [this] { dbData_Reposition(); };
    // As the window is designed: Delete disabled, the rest enabled.
    for (const QString& key : {kProfile, kPreview, kSimulator, kProfileSimulator, kRename, kCurrentLogbook})
        setCommand(key, true);
    setCommand(kDelete, false);
}

bool BrowserPresenter::isAvailable(const QString& key) const {
    if (key == kProfile) return availability.profileWindow;
    if (key == kSimulator || key == kProfileSimulator) return availability.planner;
    return true;
}

void BrowserPresenter::setCommand(const QString& key, bool state) {
    m_commands.insert(key, state);
    m_frame.setEnabled(key, state && isAvailable(key));
}

void BrowserPresenter::tellUnreadableDives() {
    const std::vector<LogbookTree::UnreadableDives> found = m_tree.takeUnreadableDives();
    if (found.empty()) return;
    QString text = getString(3065);
    for (const LogbookTree::UnreadableDives& u : found)
        text += QLatin1Char('\n') + getString(3009) + QStringLiteral(" '") + u.logbookName + QStringLiteral("': ") +
                QString::number(u.dives);
    msgBox(text, MsgStyle::Exclamation, getString(1005));
}

void BrowserPresenter::readFailure(const QString& routine, const AppError& e, const QString& diveDate) const {
    const QString file = nativePath(m_cursor.databaseName());
    errorBox(routine,
             diveDate.isEmpty()
                 ? QStringLiteral("The logbook \"%1\" could not be read.").arg(file)
                 : QStringLiteral("The dive of %1 could not be read from the logbook \"%2\".").arg(diveDate, file),
             e);
}

bool BrowserPresenter::selectionFailed() {
    if (m_currentNode && m_tree.node(*m_currentNode)) m_treeSelection = *m_currentNode;
    notify();
    return false;
}

bool BrowserPresenter::storePendingEdits(const QString& routine, OnFailure onFailure) {
    const Operation operation(*this);
    return store(routine, onFailure, onFailure == OnFailure::AskToDiscard);
}

bool BrowserPresenter::store(const QString& routine, OnFailure onFailure, bool rebuildWithoutGoneDives) {
    if (beforeStore) beforeStore();
    const DiveRowCursor::WriteResult r = m_cursor.updateRecord();
    if (r.ok()) {
        if (!r.goneDives.empty()) {
            if (rebuildWithoutGoneDives)
                leaveOutGoneDives(routine, r.goneDives);
            else
                tellGoneDives(routine, r.goneDives);
        }
        return true;
    }
    const FailureBox box = failureBox(routine, r);
    if (onFailure == OnFailure::EndWithout) {
        msgBox(box.text + QStringLiteral("\n\nThe program ends without storing the changes."), box.icon, box.title);
        return false;
    }
    if (onFailure == OnFailure::KeepPending) {
        msgBox(box.text + QStringLiteral("\n\nThe changes stay in the window."), box.icon, box.title);
        return false;
    }
    if (onFailure == OnFailure::KeepForLater) {
        if (msgBox(box.text + QStringLiteral("\n\nDiscard the changes? Choose No to keep them: they are stored "
                                             "with the next change that can be stored."),
                   MsgStyle::YesNo + box.icon + MsgStyle::DefaultButton2, box.title) != MsgResult::Yes)
            return false;
        m_cursor.discardPendingEdits();
        return true;
    }
    // A logbook that cannot be written would otherwise hold the diver here
    // for good; nothing is discarded without the diver's yes.
    if (msgBox(box.text + QStringLiteral("\n\nDiscard the changes and go on? Choose No to keep them and stay."),
               MsgStyle::YesNo + box.icon + MsgStyle::DefaultButton2, box.title) != MsgResult::Yes)
        return false;
    m_cursor.discardPendingEdits();
    // The page that shows the bound fields shows the stored values again.
    const int tab = m_frame.currentTab();
    if (m_currentNode && m_currentNode->isDive() && (tab == 2 || tab == 6)) changeCurrentTab(tab);
    return true;
}

BrowserPresenter::FailureBox BrowserPresenter::failureBox(const QString& routine,
                                                          const DiveRowCursor::WriteResult& failed) const {
    // Only a value refused for its length is the diver's to shorten; any other
    // failure says what failed, where and why.
    if (failed.kind == DiveRowCursor::WriteResult::Kind::TooLong)
        return {getString(3031), MsgStyle::Information, getString(1004)};
    const AppError error = failed.error.value_or(AppError(0, QString(), QString()));
    return {mainWindowError(routine,
                            QStringLiteral("The changes to the dive could not be stored in the logbook \"%1\".")
                                .arg(QDir::toNativeSeparators(m_cursor.databaseName())),
                            error),
            MsgStyle::Critical, getString(1005)};
}

void BrowserPresenter::tellWriteFailure(const QString& routine, const DiveRowCursor::WriteResult& failed) const {
    const FailureBox box = failureBox(routine, failed);
    msgBox(box.text, box.icon, box.title);
}

void BrowserPresenter::leaveOutGoneDives(const QString& routine, const std::vector<int32_t>& diveIDs) {
    const Operation operation(*this);
    // Told first, while the rows still hold the dives' dates.
    tellGoneDives(routine, diveIDs);
    rebuildKeepingSelection();
}

void BrowserPresenter::tellGoneDives(const QString& routine, const std::vector<int32_t>& diveIDs) const {
    QStringList dives;
    for (const int32_t id : diveIDs) {
        const LogbookTree::Node* node = m_tree.node(NodeKey::dive(id));
        dives << (node ? node->text : QStringLiteral("number %1").arg(id));
    }
    const QString text = dives.size() == 1
                             ? QStringLiteral(
                                   "The dive of %1 is no longer in the logbook: another program deleted it. What was "
                                   "typed for it could not be stored.")
                                   .arg(dives.front())
                             : QStringLiteral(
                                   "These dives are no longer in the logbook: another program deleted them. What was "
                                   "typed for them could not be stored.\n") +
                                   dives.join(QLatin1Char('\n'));
    msgBox(QStringLiteral("[frmMain.%1] ").arg(routine) + text, MsgStyle::Exclamation, getString(1005));
}

void BrowserPresenter::rebuild(int32_t dcModel, const NodeKey& visibleDive) {
    m_dcModel = dcModel;
    m_cursor.setRecordSource(Settings::instance().currentFilter());
    // A logbook that cannot be read fails both reads for one cause: the
    // diver is told once, of the first.
    std::optional<AppError> failure;
    m_selecting = true;  // the requery's move is not a move of the diver's
    try {
        m_cursor.requery();
    } catch (const AppError& e) {
        failure = e;
    }
    m_selecting = false;
    ++m_diveNodeChanges;
    try {
        m_tree.build(dcModel, visibleDive, m_cursor.databaseName(), m_cursor.recordSource());
    } catch (const AppError& e) {
        if (!failure) failure = e;
    }
    if (treeRebuilt) treeRebuilt();
    if (failure) readFailure(QStringLiteral("loadTreeView"), *failure);
}

void BrowserPresenter::loadTreeView(int32_t dcModel, const QString& visibleNodeKey) {
    const Operation operation(*this);
    // Stored before the rows run again; an edit that cannot be stored and is
    // not discarded stays pending for its own row and is tried again at the
    // next store. The rebuild below leaves out a dive deleted meanwhile.
    store(QStringLiteral("loadTreeView"), OnFailure::AskToDiscard, false);
    rebuild(dcModel, NodeKey::diveNamed(visibleNodeKey));
    fillListPage(m_tree.root().key);
    m_storeSkipped = true;
    tvTreeview_nodeClic(m_tree.root().key, false);
    m_storeSkipped = false;
    m_treeSelection = m_tree.root().key;
    notify();
}

void BrowserPresenter::reloadTreeView(const QString& visibleNodeKey) {
    loadTreeView(Settings::instance().currentDiveComputer(), visibleNodeKey);
}

bool BrowserPresenter::nodeDeleted(const NodeKey& key) {
    const Operation operation(*this);
    const LogbookTree::Node* node = m_tree.node(key);
    if (!node) return false;
    const NodeKey parent = node->parent;
    if (key.isDive()) {
        m_cursor.forgetDive(key.id());
    } else if (const DiveRowCursor::Row* row = m_cursor.currentRow();
               row && key.isLogbook() && row->fileID.trimmed() == QString::number(key.id())) {
        m_cursor.forgetDive(row->diveID);
    }
    m_tree.removeNode(key);
    ++m_diveNodeChanges;
    changeTree({TreeChange::Kind::Removed, key});
    if (m_currentNode && (*m_currentNode == key || !m_tree.node(*m_currentNode))) m_currentNode.reset();
    const bool selected = tvTreeview_nodeClic(parent, true);
    notify();
    return selected;
}

bool BrowserPresenter::logbookRenamed(const NodeKey& key, const QString& name) {
    const Operation operation(*this);
    m_tree.setLogbookName(key, name);
    changeTree({TreeChange::Kind::Relabelled, key});
    const bool selected = tvTreeview_nodeClic(key, true);
    notify();
    return selected;
}

bool BrowserPresenter::diveTimeChanged(const NodeKey& key) {
    const Operation operation(*this);
    const QString routine = QStringLiteral("mnuLBModifyDiveTime_click");
    const int32_t id = key.id();
    m_selecting = true;  // the row read again is no move of the diver's
    std::optional<QString> stored;
    bool inRows = true;
    try {
        inRows = m_cursor.findDive(id);
        if (inRows) stored = m_cursor.currentRow()->dateTime;
    } catch (const AppError& e) {
        const LogbookTree::Node* node = m_tree.node(key);
        readFailure(routine, e, node ? node->text : QString());
    }
    m_selecting = false;
    if (!inRows) {
        leaveOutDive(key, routine);
        return false;
    }
    const LogbookTree::Node* node = m_tree.node(key);
    if (stored && node && node->dateTime != *stored) {
        const int position = m_tree.setDiveDateTime(key, *stored);
        ++m_diveNodeChanges;
        changeTree({TreeChange::Kind::Moved, key, position});
    }
    const bool selected = tvTreeview_nodeClic(key, true);
    notify();
    return selected;
}

bool BrowserPresenter::diveRowChanged(int32_t diveID, const QString& routine) {
    const Operation operation(*this);
    const NodeKey key = NodeKey::dive(diveID);
    if (!m_tree.node(key)) return true;  // not shown: nothing leaves
    bool inRows = true;
    m_selecting = true;  // the row read again is no move of the diver's
    try {
        inRows = m_cursor.findDive(diveID);
    } catch (const AppError&) {
        // Whatever reads the logbook next meets the failure and tells it.
    }
    m_selecting = false;
    if (inRows) return true;
    leaveOutDive(key, routine);
    return false;
}

void BrowserPresenter::leaveOutDive(const NodeKey& key, const QString& routine) {
    const int32_t id = key.id();
    const LogbookTree::Node* node = m_tree.node(key);
    const NodeKey parent = node ? node->parent : m_tree.root().key;
    const QString shownDate = node ? node->text : QString();
    // The dive's row as stored now: a date the filter leaves out, or none
    // when another program deleted the dive.
    std::optional<QString> stored;
    try {
        Recordset rs = m_cursor.database().openRecordset(
            QStringLiteral("SELECT %1 FROM DIVE WHERE %2 = ?").arg(diveColumn::DATETIME, diveColumn::DIVE_ID), {id});
        if (!rs.eof()) stored = QString::fromUtf8(rs.utf8(0));
    } catch (const AppError&) {
        stored = QString();  // still stored, as far as can be told
    }
    // What was typed for the dive goes into its row while it is still there:
    // edits belong to their dive, not to the tree. What another program
    // deleted is told by the store.
    if (beforeStore) beforeStore();
    const bool toldByStore = !stored && m_cursor.hasPendingEdit(id);
    store(routine, OnFailure::KeepForLater, false);

    const bool wasCurrent = m_currentNode == key;
    if (const DiveRowCursor::Row* row = m_cursor.currentRow(); row && row->diveID == id) {
        m_selecting = true;
        m_cursor.restore(std::nullopt);
        m_selecting = false;
    }
    if (node) {
        m_tree.removeNode(key);
        ++m_diveNodeChanges;
        changeTree({TreeChange::Kind::Removed, key});
    }
    if (wasCurrent) {
        // As after a delete: the dive's logbook, its list and its commands.
        m_currentNode.reset();
        const bool skipped = std::exchange(m_storeSkipped, true);  // stored just now
        tvTreeview_nodeClic(m_tree.node(parent) ? parent : m_tree.root().key, true);
        m_storeSkipped = skipped;
    } else if (m_treeSelection == key && m_currentNode) {
        m_treeSelection = *m_currentNode;
    }
    notify();

    if (stored) {
        const QString date = generalDate::text(*stored);
        msgBox(getStringReplace(3064, QStringLiteral("|1"), date.isEmpty() ? shownDate : date), MsgStyle::Information,
               getString(1004));
    } else if (!toldByStore) {
        msgBox(QStringLiteral("[frmMain.%1] The dive of %2 is no longer in the logbook: another program deleted it.")
                   .arg(routine, shownDate),
               MsgStyle::Exclamation, getString(1005));
    }
}

bool BrowserPresenter::openLogbook(const NodeKey& key) {
    const Operation operation(*this);
    try {
        const bool made = m_tree.hasDiveNodes(key);
        const int counted = m_tree.diveCount(key);
        m_tree.dives(key);
        if (made) return true;
        changeTree({TreeChange::Kind::Opened, key});
        // Rows whose date cannot be read were counted before they were read:
        // the logbook list shown says how many dives the logbook shows.
        if (m_listShown == ListShown::Logbooks && m_tree.diveCount(key) != counted) {
            fillListPage(m_tree.root().key);
            notify();
        }
        return true;
    } catch (const AppError& e) {
        readFailure(QStringLiteral("tvTreeView_Expand"), e);
        return false;
    }
}

void BrowserPresenter::rebuildKeepingSelection() {
    rebuild(m_dcModel, NodeKey());
    // The node that was current stays current when it is still in the tree;
    // the bound row still stands on it (the row was read again).
    bool kept = false;
    if (m_currentNode) {
        try {
            kept = m_currentNode->isDive() ? m_tree.findDive(*m_currentNode) : m_tree.node(*m_currentNode);
        } catch (const AppError&) {
        }
    }
    if (kept) {
        m_treeSelection = *m_currentNode;
        notify();
        return;
    }
    fillListPage(m_tree.root().key);
    m_storeSkipped = true;
    tvTreeview_nodeClic(m_tree.root().key, false);
    m_storeSkipped = false;
    m_treeSelection = m_tree.root().key;
    notify();
}

bool BrowserPresenter::tvTreeview_nodeClic(const NodeKey& key, bool force) {
    const Operation operation(*this);
    m_treeSelection = key;
    if (!force && m_currentNode && *m_currentNode == key) return true;
    const QString routine = QStringLiteral("tvTreeview_nodeClic");
    const LogbookTree::Node* node = nullptr;
    try {
        // A dive's node is made with its logbook's when it is not yet.
        node = key.isDive() ? m_tree.findDive(key) : m_tree.node(key);
    } catch (const AppError& e) {
        readFailure(routine, e);
        return selectionFailed();
    }
    if (!node) return selectionFailed();

    if (!m_storeSkipped && !storePendingEdits(routine)) return selectionFailed();
    // The store rebuilds the tree when an edited dive was deleted behind the
    // window: the node is looked up in the tree as it is now (and copied, as
    // making other logbooks' dive nodes may move it).
    try {
        node = key.isDive() ? m_tree.findDive(key) : m_tree.node(key);
    } catch (const AppError&) {
        node = nullptr;
    }
    if (!node) return selectionFailed();
    const LogbookTree::Node selected = *node;
    m_treeSelection = key;

    DivePtr dive;
    if (key.isDive()) {
        const int32_t id = key.id();
        const DiveRowCursor::Row* before = m_cursor.currentRow();
        const std::optional<DiveRowCursor::Row> previousRow =
            before ? std::optional<DiveRowCursor::Row>(*before) : std::nullopt;
        struct Selecting {
            bool& flag;
            explicit Selecting(bool& f) : flag(f) { flag = true; }
            ~Selecting() { flag = false; }
        };
        bool found = false;
        try {
            Selecting guard(m_selecting);
            found = m_cursor.findDive(id);
            if (found) dive = loadDive(id, false);
        } catch (const AppError& e) {
            readFailure(routine, e, selected.text);
            {
                Selecting guard(m_selecting);
                m_cursor.restore(previousRow);
            }
            return selectionFailed();
        }
        if (!found || !dive) {
            // The dive is no longer among the rows (deleted behind the window,
            // or given a date the filter leaves out): nothing of the selection
            // changes, and its node leaves the tree.
            {
                Selecting guard(m_selecting);
                m_cursor.restore(previousRow);
            }
            leaveOutDive(key, routine);
            return false;
        }
    }

    Settings& settings = Settings::instance();
    int tab = m_frame.currentTab();
    switch (key.kind()) {
    case NodeKey::Kind::DiveComputer:
    case NodeKey::Kind::Logbook: {
        const bool logbook = key.isLogbook();
        m_listShown = logbook ? ListShown::Dives : ListShown::Logbooks;
        tab = 0;
        fillListPage(key);
        settings.setCurrentDiveID(-1);
        settings.setCurrentLogbookID(logbook ? key.id() : -1);
        setTitle(logbook ? QLatin1Char(' ') + getString(3009) + QStringLiteral(": ") + selected.text
                         : QLatin1Char(' ') + getString(3008) + QStringLiteral(": ") +
                               getDiveComputerName(static_cast<int16_t>(settings.currentDiveComputer())));
        setCommand(kProfile, false);
        setCommand(kPreview, false);
        setCommand(kDelete, logbook);
        setCommand(kRename, logbook);
        setCommand(kCurrentLogbook, logbook);
        break;
    }
    case NodeKey::Kind::Dive: {
        settings.setCurrentDiveID(key.id());
        settings.setCurrentLogbookID(selected.parent.id());
        m_currentDive = dive;
        const DiveRowCursor::Row* row = m_cursor.currentRow();
        setTitle(QLatin1Char(' ') + getString(1000) + QStringLiteral(": ") +
                 (row ? generalDate::text(row->dateTime) : QString()));
        if (m_currentNode && !m_currentNode->isDive()) tab = 2;
        const bool freeDive = m_currentDive->isFreeDive();
        if (!freeDive) {
            const bool samples = row && row->hasSampleText;
            setCommand(kProfile, samples);
            setCommand(kPreview, samples);
            m_profileTabEnabled = samples;
        }
        setCommand(kSimulator, !freeDive);
        setCommand(kProfileSimulator, !freeDive);
        setCommand(kDelete, true);
        setCommand(kRename, false);
        setCommand(kCurrentLogbook, true);
        break;
    }
    case NodeKey::Kind::None: return false;
    }
    changeCurrentTab(tab);
    m_currentNode = key;
    notify();
    return true;
}

void BrowserPresenter::enableNitroxControls(bool enabled) {
    m_pages.enableNitroxControls(enabled);
    ++m_pagesVersion;
    notify();
}
void BrowserPresenter::enableDecoIndicators(bool freeDive) {
    m_pages.enableDecoIndicators(freeDive);
    ++m_pagesVersion;
    notify();
}
void BrowserPresenter::enableTankControls(bool enabled) {
    m_pages.enableTankControls(enabled);
    ++m_pagesVersion;
    notify();
}

void BrowserPresenter::fillListPage(const NodeKey& nodeKey) {
    switch (nodeKey.kind()) {
    case NodeKey::Kind::DiveComputer:
        if (std::vector<listPages::Item> logbooks = listPages::logbookList(m_tree, nodeKey);
            logbooks != m_logbookList) {
            m_logbookList = std::move(logbooks);
            ++m_logbookListVersion;
        }
        m_diveList = listPages::DiveList();
        ++m_diveListVersion;
        break;
    case NodeKey::Kind::Logbook: {
        // The logbook's list filled before, with no row written and no dive
        // node changed since, is what filling it again would show.
        const std::pair<int, int> now{m_cursor.writes(), m_diveNodeChanges};
        if (m_diveList.logbookKey() == nodeKey && m_diveListFilledAfter == now) break;
        ++m_diveListVersion;
        try {
            m_cursor.database();  // the window's connection, held, which the list's reads share
            m_diveList = listPages::DiveList(m_tree, nodeKey, m_cursor.databaseName());
            m_diveListFilledAfter = now;
        } catch (const AppError& e) {
            m_diveList = listPages::DiveList();
            readFailure(QStringLiteral("fillListPage"), e);
        }
        break;
    }
    default: break;
    }
}

void BrowserPresenter::changeCurrentTab(int index) {
    int tab = m_frame.currentTab();
    switch (index) {
    case 0:
        m_frame.showDiveTabs(false);
        tab = m_treeSelection.isDive() ? 2 : 0;
        break;
    case 1:
        m_frame.showDiveTabs(false);
        tab = 1;
        break;
    case 2:
        if (fillGeneralInfoPage) fillGeneralInfoPage();
        m_frame.showDiveTabs(true);
        tab = 2;
        break;
    case 3:
        m_pages.fillSettingsPage(m_currentDive.get());
        ++m_pagesVersion;
        m_frame.showDiveTabs(true);
        tab = 3;
        break;
    case 4:
        m_pages.fillTechnicalInfoPage(m_currentDive.get());
        ++m_pagesVersion;
        m_frame.showDiveTabs(true);
        tab = 4;
        break;
    case 5:
        m_sampleRows = sampleTable::rows(m_currentDive.get());
        ++m_samplesVersion;
        m_frame.showDiveTabs(true);
        tab = 5;
        break;
    case 7:
        if (m_profileTabEnabled) {
            const int32_t id = Settings::instance().currentDiveID();
            if (id != -1) {
                // The profile page gets the dive only when it still loads.
                try {
                    const DivePtr dive = loadDive(id, false);
                    // The profile page shows this very object as the current dive.
                    if (dive) m_currentDive = dive;
                    if (dive && setProfileDive) setProfileDive(dive);
                } catch (const AppError& e) {
                    const LogbookTree::Node* node = m_currentNode ? m_tree.node(*m_currentNode) : nullptr;
                    readFailure(QStringLiteral("changeCurrentTab"), e, node ? node->text : QString());
                }
            }
            m_frame.showDiveTabs(true);
            tab = 7;
            break;
        }
        [[fallthrough]];
    case 6:
        if (fillNotesPage) fillNotesPage();
        m_frame.showDiveTabs(true);
        tab = 6;
        break;
    default: break;
    }
    // The profile display tab on the left shows with the Profile tab alone.
    m_frame.setShowingDisplayTab(false);
    m_frame.setCurrentTab(tab);
    m_shownTab = tab;
    notify();
}

void BrowserPresenter::tabDive_Click(int left, int shown) {
    m_shownTab = shown;
    if (left != 0)
        changeCurrentTab(shown);
    else
        notify();
}

void BrowserPresenter::dbData_Reposition() {
    if (m_selecting) return;
    if (m_cursor.currentRow() && m_frame.currentTab() == 5) changeCurrentTab(5);
}
