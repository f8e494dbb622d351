/*
 * Saves a plan as a simulated dive in the logbook the user picks. load() reads the configured dive
 * computer and fills the chooser, ok() checks the choice and the dive and asks for confirmation,
 * and save() writes the row inside a transaction. m_transactionOpen records that this object has a
 * transaction pending, and the failure path, cancel(), unload() and the destructor use it to roll
 * back. The result fields change only after the commit.
 */
#include "planner/SimulatorSavePresenter.h"

#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "planner/PlannedDiveRow.h"
#include "platform/CaughtError.h"
#include "platform/Convert.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "store/Database.h"
#include "store/DiveColumns.h"
#include "store/JetSql.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

namespace {

// The house form of a trapped failure: the routine in brackets, what failed,
// then the error's number in brackets and its description.
void failureBox(const QString& routine, const QString& what, const CaughtError& e) {
    msgBox(errorText::trapped(errorText::heading(routine, what), e, errorText::Joint::Blank), MsgStyle::Critical);
}

void chooserFailure(LogbookChooser::Routine routine, const CaughtError& e) {
    failureBox(routine == LogbookChooser::Routine::FillTree ? QStringLiteral("frmSimulatorSave.loadLogbooks")
                                                            : QStringLiteral("frmSimulatorSave.Toolbar1_ButtonClick"),
               QString(), e);
}

}  // namespace

QDateTime SimulatorSavePresenter::now() {
    // Dive times are wall-clock fields carried in UTC so no zone rule shifts them.
    const QDateTime local = QDateTime::currentDateTime();
    // Cuts the milliseconds and relabels without converting: 14:05:09.730 local time becomes
    // 14:05:09 UTC.
    const QTime t = local.time();
    return QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
}

// An empty clock falls back to now(); a caller can pass its own to fix the time stamp.
SimulatorSavePresenter::SimulatorSavePresenter(Clock clock)
    : m_clock(clock ? std::move(clock) : now), m_chooser(chooserFailure) {}

SimulatorSavePresenter::~SimulatorSavePresenter() { rollbackOwnTransaction(); }

void SimulatorSavePresenter::notify() {
    if (changed) changed();
}

void SimulatorSavePresenter::load() {
    m_code = Settings::instance().currentDiveComputer();
    m_caption = getString(1872) + QLatin1Char(' ') + getDiveComputerName(static_cast<int16_t>(m_code));
    m_chooser.load(m_code);
    notify();
}

void SimulatorSavePresenter::unload() {
    m_dive.reset();
    rollbackOwnTransaction();
}

void SimulatorSavePresenter::rollbackOwnTransaction() {
    if (!m_transactionOpen) return;
    // Cleared before the rollback, so a failing one is not tried again. Exceptions stop here
    // because the destructor also takes this path.
    m_transactionOpen = false;
    try {
        Workspace::defaultWorkspace().rollback();
    } catch (...) {
        // Nothing left to roll back.
    }
}

void SimulatorSavePresenter::nodeClick(const QString& key) {
    m_chooser.nodeClick(key);
    notify();
}

void SimulatorSavePresenter::newLogbook() {
    // A false return leaves the window and the focus as they were.
    if (!m_chooser.newLogbook()) return;
    notify();
    if (focusOk) focusOk();
}

void SimulatorSavePresenter::deleteLogbook() {
    m_chooser.deleteLogbook();
    notify();
}

// Each failed check or a declined question returns with the dialog still open and m_bOk unchanged.
void SimulatorSavePresenter::ok() {
    const Node* chosen = m_chooser.selectedLogbook();
    if (!chosen) {
        msgBox(getString(3010), MsgStyle::Critical, getString(1005));
        return;
    }
    if (!m_dive) {
        msgBox(QStringLiteral("[frmSimulatorSave.btnOk_Click] Dive not set"), MsgStyle::Critical);
        return;
    }
    // A session's free dives have no place in the scuba sample text: stored
    // that way they would read back as a different, damaged dive.
    if (plannedDiveRow::isFreeDiveSession(*m_dive)) {
        msgBox(QStringLiteral("[frmSimulatorSave.btnOk_Click] A free-dive session cannot be saved as a simulation."),
               MsgStyle::Critical);
        return;
    }
    if (msgBox(getStringReplace(1873, QStringLiteral("|1"), chosen->text), MsgStyle::YesNo + MsgStyle::Question,
               getString(1003)) != MsgResult::Yes)
        return;
    // Copied so that saving does not depend on the chooser's pointer staying valid.
    const Node logbook = *chosen;
    if (!save(logbook)) {
        notify();
        return;
    }
    m_bOk = true;
    notify();
    if (hide) hide();
}

bool SimulatorSavePresenter::save(const Node& logbook) {
    // Read once, so the row, the label and any error text carry the same time.
    const QDateTime stamp = m_clock();
    Workspace& workspace = Workspace::defaultWorkspace();
    try {
        workspace.beginTrans();
        // Set only after beginTrans() succeeds; if that call throws, there is nothing of ours to
        // roll back.
        m_transactionOpen = true;
        Database db = workspace.openDatabase(Settings::instance().databaseName());
        RowWriter row = db.addNew(diveColumn::TABLE);
        // The logbook's number follows a two-character prefix in the key, so "xx12" gives 12.
        diveRow::write(row, *m_dive, plannedDiveRow::rules(*m_dive, convert::textToInt32(logbook.key.mid(2)), stamp));
        const int64_t id = row.update();
        db.close();
        // Runs before the commit: an exception thrown here still undoes the row.
        if (rowWritten) rowWritten();
        workspace.commitTrans();
        m_transactionOpen = false;
        // Only a row that is stored gives its id.
        m_diveID = QString::number(id);
        m_logbookID = logbook.key.mid(2);
        m_diveLabel = jetSql::isoText(stamp);
        return true;
    } catch (...) {
        const CaughtError e = describeError(std::current_exception());
        rollbackOwnTransaction();
        failureBox(QStringLiteral("frmSimulatorSave.btnOk_Click"),
                   QStringLiteral("Errore in scrittura del record ") + jetSql::isoText(stamp), e);
        return false;
    }
}

// Clears only the OK flag; the ids of an earlier successful save remain.
void SimulatorSavePresenter::cancel() {
    rollbackOwnTransaction();
    m_bOk = false;
    if (hide) hide();
}
