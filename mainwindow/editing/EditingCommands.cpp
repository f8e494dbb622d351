#include "editing/EditingCommands.h"

#include "browser/BrowserPresenter.h"
#include "browser/GeneralDate.h"
#include "browser/LogbookTree.h"
#include "editing/ModifyDateTimePresenter.h"
#include "model/Settings.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "store/DbErrors.h"
#include "store/DiveColumns.h"
#include "store/DiveModule.h"
#include "store/JetSql.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

namespace {
const QString kDeleteTag = QStringLiteral("[frmMain.mnuLBDelete_click] Error deleting LogBook or Dive Record");
const QString kDateTimeTag = QStringLiteral("[frmMain.mnuLBModifyDiveTime_click] Error updating date/time");
const QString kRenameTag = QStringLiteral("[frmMain.tvTreeView_AfterLabelEdit] Error updating node label");

// The commands' error box: the tag, a line feed alone, then the error's
// number in brackets and its description.
void errorBox(const QString& tag, const AppError& e) {
    msgBox(errorText::trapped(tag, e), MsgStyle::Critical, getString(1005));
}

// Runs one statement on the logbook, all or nothing; the database is closed
// again whatever happens.
void executeOne(const QString& sql, const QVariantList& params) {
    Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
    db.execute(sql, Database::dbFailOnError, params);
    db.close();
}

NodeKey currentKey(const BrowserPresenter& browser) { return browser.currentNode().value_or(NodeKey()); }
}  // namespace

void EditingCommands::mnuLBDelete_Click() {
    const NodeKey key = currentKey(m_browser);
    const LogbookTree::Node* node = m_browser.tree().node(key);
    if (!node || (!key.isLogbook() && !key.isDive())) return;
    const bool logbook = key.isLogbook();
    const QString question = getStringReplace(logbook ? 3032 : 3033, QStringLiteral("|1"), node->text);
    if (msgBox(question, MsgStyle::YesNo + MsgStyle::Question, getString(1003)) != MsgResult::Yes) return;

    const int32_t id = key.id();
    // What was typed for the dive about to go is dropped; every other edit is
    // stored before the rows change under it.
    DiveRowCursor& cursor = m_browser.cursor();
    if (!logbook && cursor.currentRow() && cursor.currentRow()->diveID == id) cursor.cancelUpdate();
    if (!m_browser.storePendingEdits(QStringLiteral("mnuLBDelete_click"))) return;
    // Storing rebuilds the tree when an edited dive was deleted behind the window.
    try {
        node = logbook ? m_browser.tree().node(key) : m_browser.tree().findDive(key);
    } catch (const AppError& e) {
        errorBox(kDeleteTag, e);
        return;
    }
    if (!node) return;

    try {
        executeOne(logbook ? QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(fileColumn::TABLE, fileColumn::FILE_ID)
                           : QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(diveColumn::TABLE, diveColumn::DIVE_ID),
                   {id});
    } catch (const AppError& e) {
        errorBox(kDeleteTag, e);
        return;
    }
    // A logbook's dives went with it: the root becomes current; a dive's
    // logbook becomes current and lists the dives left.
    m_browser.nodeDeleted(key);
}

bool EditingCommands::mnuLBRename_Click() const { return currentKey(m_browser).isLogbook(); }

bool EditingCommands::tvTreeView_AfterLabelEdit(const QString& newText) {
    const NodeKey key = currentKey(m_browser);
    // Only a logbook's name is ever stored; any other label keeps its text.
    if (!key.isLogbook()) return true;

    const QString name = newText.trimmed();
    if (name.isEmpty()) return true;
    bool cancel = false;
    // Every rule is tested and each failure told, in this order.
    if (name.size() > kMaxLogbookName) {
        msgBox(getString(3012), MsgStyle::Critical, getString(1005));
        cancel = true;
    }
    if (hasForbiddenChars(name)) {
        msgBox(getString(3013) + QStringLiteral(": & ' % *"), MsgStyle::Critical, getString(1005));
        cancel = true;
    }
    try {
        // The logbook's own present name counts too.
        if (logbookExists(name)) {
            msgBox(getString(3014), MsgStyle::Critical, getString(1005));
            cancel = true;
        }
    } catch (const AppError& e) {
        errorBox(kRenameTag, e);
        return true;
    }
    if (cancel) return true;

    try {
        executeOne(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                       .arg(fileColumn::TABLE, fileColumn::FILENAME, fileColumn::FILE_ID),
                   {name, key.id()});
    } catch (const AppError& e) {
        errorBox(kRenameTag, e);
        return true;
    }
    m_browser.logbookRenamed(key, name);
    return false;
}

void EditingCommands::mnuLBModifyDiveTime_Click(const std::function<void(ModifyDateTimePresenter&)>& showDialog) {
    if (!m_browser.storePendingEdits(QStringLiteral("mnuLBModifyDiveTime_click"))) return;
    const int32_t id = Settings::instance().currentDiveID();
    if (id == -1) {
        msgBox(getString(3001), MsgStyle::Critical, getString(1004));
        return;
    }
    // The dive's present date is the stored one, never the label read back.
    QDateTime current;
    try {
        Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
        Recordset rs = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                            .arg(diveColumn::DATETIME, diveColumn::TABLE, diveColumn::DIVE_ID),
                                        {id});
        if (!rs.eof()) current = jetSql::fromIsoText(QString::fromUtf8(rs.utf8(0)));
        rs.close();
        db.close();
        if (!current.isValid())
            throw AppError(dbError::NullValue, diveColumn::TABLE, QStringLiteral("Invalid use of Null"));
    } catch (const AppError& e) {
        errorBox(kDateTimeTag, e);
        return;
    }
    current.setTimeSpec(Qt::UTC);

    const NodeKey key = NodeKey::dive(id);
    const LogbookTree::Node* node = m_browser.tree().node(key);
    ModifyDateTimePresenter dialog;
    dialog.open(node ? node->text : generalDate::text(jetSql::isoText(current)), current);
    if (showDialog) showDialog(dialog);
    if (!dialog.bOk || dialog.newDateTime == current) return;

    // Stored to the minute, as the date literal of the statement would hold it.
    QDateTime minute = dialog.newDateTime;
    minute.setTime(QTime(minute.time().hour(), minute.time().minute()));
    const QString stored = jetSql::isoText(minute);
    try {
        executeOne(QStringLiteral("UPDATE %1 SET [%2] = ? WHERE %3 = ?")
                       .arg(diveColumn::TABLE, diveColumn::DATETIME, diveColumn::DIVE_ID),
                   {stored, id});
    } catch (const AppError& e) {
        if (e.number() != dbError::DuplicateKey) {
            errorBox(kDateTimeTag, e);
            return;
        }
        // Another dive of the logbook has that minute: the dive keeps its date.
        msgBox(getString(3039), MsgStyle::Critical, getString(1005));
    }
    m_browser.diveTimeChanged(key);
}
