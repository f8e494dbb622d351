#include "DownloadDialogPresenter.h"

#include "CaughtError.h"
#include "DiveComputerDownload.h"
#include "DownloadHost.h"
#include "DownloadKavo.h"
#include "DownloadLORVEK.h"
#include "DownloadTARSEL.h"
#include "StoreSummary.h"
#include "SupportSentence.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/Convert.h"
#include "platform/MessageService.h"
#include "store/Database.h"
#include "store/DiveModule.h"
#include "store/Workspace.h"
#include "store/WriteGate.h"
#include "texts/Texts.h"

#include <QDateTime>
#include <algorithm>

namespace {

// Logbook names are measured without the blanks around them.
QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

constexpr int MAX_NAME = 20;

void warning(const QString& text) { msgBox(text, MsgStyle::Critical, getString(1005)); }

// A failure the dialog traps in its own routines (tree, new logbook, delete).
void trappedError(const char* tag, std::exception_ptr error) {
    const CaughtError e = describeError(error);
    warning(QLatin1String(tag) + QStringLiteral(" Error n. [") + QString::number(e.number) + QStringLiteral("] - ") +
            e.description);
}

Database openLogbook() { return Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName()); }

}  // namespace

std::unique_ptr<DiveComputerDownload> DownloadDialogPresenter::createDownloader(int32_t code, DownloadHost& host) {
    switch (code) {
    case dcKavo:
    case dcSELKOR:
    case dcKavoRGBM:
    case dcTesmo:
        return std::make_unique<DownloadKavo>(host);
    case dcLORVEK:
    case dcSelkorAir:
        return std::make_unique<DownloadLORVEK>(host);
    case dcTARSEL:
    case dcTarselBrevan:
        return std::make_unique<DownloadTARSEL>(host);
    default:
        return nullptr;
    }
}

DownloadDialogPresenter::DownloadDialogPresenter(DownloadHost& host, ProgressIndicator& gauge, DownloaderFactory factory)
    : m_host(host), m_gauge(gauge), m_factory(factory ? std::move(factory) : createDownloader) {}

DownloadDialogPresenter::~DownloadDialogPresenter() { rollbackOwnTransaction(); }

void DownloadDialogPresenter::notify() {
    if (changed) changed();
}

bool DownloadDialogPresenter::isTarselFamily() const { return m_code == dcTARSEL || m_code == dcTarselBrevan; }

void DownloadDialogPresenter::load() {
    m_code = Settings::instance().currentDiveComputer();
    const QString model = getDiveComputerName(static_cast<int16_t>(m_code));
    beginOwnTransaction();
    m_caption = getString(1650) + QLatin1Char(' ') + model;
    m_rootKey = QStringLiteral("DC") + model;
    m_rootText = model;
    loadLogbookTree();
    // The main window set the hourglass before it showed the dialog.
    m_host.setBusyPointer(false);
    notify();
}

void DownloadDialogPresenter::loadLogbookTree() {
    m_logbooks.clear();
    try {
        // Opened in the workspace, so the rows of this dialog's transaction are seen.
        Database db = openLogbook();
        Recordset rs = db.openRecordset(QStringLiteral("SELECT FILENAME, FILE_ID FROM FILE WHERE DIVE_MODEL = ?"),
                                        {QVariant(m_code)});
        for (; !rs.eof(); rs.moveNext()) {
            const QString id = rs.field(QStringLiteral("FILE_ID")).toText().trimmed();
            if (id.isEmpty()) continue;
            m_logbooks.push_back({QStringLiteral("LB") + id, rs.field(QStringLiteral("FILENAME")).toText()});
        }
        rs.close();
        db.close();
    } catch (...) {
        // The tree shows what was read; Download reports the database again if it is still unusable.
        trappedError("[FD.LLT]", std::current_exception());
    }
}

void DownloadDialogPresenter::nodeClick(const QString& key) {
    if (!isTreeEnabled()) return;
    m_selectedKey = key;
    m_deleteEnabled = !m_newLogbookKey.isEmpty() && key == m_newLogbookKey;
    notify();
}

void DownloadDialogPresenter::newLogbook() {
    if (!isNewEnabled()) return;
    try {
        for (;;) {
            const QString name = inputBox(getString(1657) + QLatin1Char(':'), getString(1658)).value_or(QString());
            const QString trimmed = trimBlanks(name);
            if (trimmed.isEmpty()) return;
            if (trimmed.size() > MAX_NAME) {
                warning(getString(3012));
                continue;
            }
            if (hasForbiddenChars(name)) {
                warning(getString(3013) + QStringLiteral(": & ' % *"));
                continue;
            }
            if (logbookExists(name)) {
                warning(getString(3014));
                continue;
            }
            // The name is stored as typed, and the column holds 20 characters,
            // blanks included.
            if (name.size() > MAX_NAME) {
                warning(getString(3012));
                continue;
            }
            if (!writeGate::allowsWriting(Settings::instance().databaseName())) return;
            Database db = openLogbook();
            RowWriter row = db.addNew(QStringLiteral("FILE"));
            row.setField(QStringLiteral("FILENAME"), name);
            row.setField(QStringLiteral("DIVE_MODEL"), m_code);
            const QDateTime created = QDateTime::currentDateTime();
            row.setField(QStringLiteral("CREATION_DATE"), created);
            const int64_t id = row.update();
            db.close();

            m_newLogbookKey = QStringLiteral("LB") + QString::number(id);
            m_newLogbookCreated = created;
            m_logbooks.push_back({m_newLogbookKey, name});
            m_selectedKey = m_newLogbookKey;
            // One logbook at a time can be created here.
            m_newEnabled = false;
            m_deleteEnabled = true;
            notify();
            if (focusDownload) focusDownload();
            return;
        }
    } catch (...) {
        trappedError("[FD.NEW]", std::current_exception());
    }
}

void DownloadDialogPresenter::deleteLogbook() {
    if (!isDeleteEnabled()) return;
    QString text;
    for (const Node& n : m_logbooks)
        if (n.key == m_selectedKey) text = n.text;
    // Text 1659 ends without a question mark in its base form.
    if (msgBox(getStringReplace(1659, QStringLiteral("|1"), text) + QLatin1Char('?'), MsgStyle::YesNo) == MsgResult::Yes) {
        try {
            Database db = openLogbook();
            db.execute(QStringLiteral("DELETE FROM FILE WHERE FILE_ID = ?"), Database::dbFailOnError,
                       {QVariant(convert::textToInt32(m_newLogbookKey.mid(2)))});
            db.close();
            std::erase_if(m_logbooks, [this](const Node& n) { return n.key == m_newLogbookKey; });
            if (m_selectedKey == m_newLogbookKey) m_selectedKey.clear();
        } catch (...) {
            trappedError("[FD.DEL]", std::current_exception());
        }
    }
    m_newEnabled = true;
    m_deleteEnabled = false;
    notify();
}

void DownloadDialogPresenter::preferences() {
    if (!isPreferencesEnabled()) return;
    if (openPreferences) openPreferences();
}

void DownloadDialogPresenter::download() {
    if (m_phase != Phase::Idle || !m_downloadEnabled) return;
    // The numbers given to `line` are the steps the error box reports as L.
    int16_t line = 0;
    try {
        line = 10;
        QString name;
        bool found = false;
        for (const Node& n : m_logbooks)
            if (n.key == m_selectedKey) {
                name = n.text;
                found = true;
            }
        if (!found) {
            warning(getString(3010));
            return;
        }
        line = 12;
        if (msgBox(getStringReplace(3011, QStringLiteral("|1"), name), MsgStyle::YesNo + MsgStyle::Question,
                   getString(1003)) != MsgResult::Yes)
            return;
        line = 15;
        m_host.letEventsThrough();
        // Asked before the dive computer is read, so the diver does not wait
        // for a download that could not be stored; the gate says why.
        if (!writeGate::allowsWriting(Settings::instance().databaseName())) return;

        line = 17;
        m_downloader.reset();
        m_downloader = m_factory(m_code, m_host);
        if (!m_downloader) {
            line = 32;
            msgBox(QStringLiteral("DEBUG: GESTIONE DOWNLOAD NON PREVISTA PER TALE MODELLO. TODO"));
            line = 35;
            return;
        }

        line = 37;
        m_downloadEnabled = false;
        line = 38;
        // A Tarsel-family poll can be cancelled: its Cancel stays enabled.
        if (!isTarselFamily()) {
            line = 39;
            m_cancelEnabled = false;
        }
        m_phase = Phase::Downloading;
        notify();

        line = 41;
        if (m_downloader->downloadProfiles(m_gauge)) {
            line = 47;
            int16_t n = m_downloader->getDiveImm();
            line = 48;
            if (n <= 0) {
                // An empty memory: nothing to store, and the diver is told so.
                StoreSummary{}.show();
            } else {
                line = 50;
                m_host.letEventsThrough();
                line = 52;
                // Rows are only ever written inside the dialog's transaction.
                if (!m_transactionOpen) beginOwnTransaction();
                Database db = openLogbook();
                const int32_t newFileID = convert::textToInt32(m_selectedKey.mid(2));
                // The store runs to its end: Cancel has nothing to stop there.
                m_phase = Phase::Storing;
                m_cancelEnabled = false;
                notify();
                if (!m_downloader->storeProfiles(db, newFileID, n, m_gauge)) {
                    // The store has said why; what it wrote so far goes, so that
                    // a second try stores every dive again.
                    restartOwnTransaction();
                    notStored(nullptr);
                } else {
                    line = 58;
                    if (commitOwnTransaction()) {
                        line = 62;
                        m_bOk = true;
                        // Only now are the dives in the logbook.
                        m_downloader->storeSummary().show();
                        line = 63;
                        if (hide) hide();
                    }
                }
            }
        }
    } catch (...) {
        const CaughtError e = describeError(std::current_exception());
        const QChar LF = QLatin1Char('\n');
        msgBox(QStringLiteral("[FD.OK.CL] Error Detail: ") + LF + QStringLiteral("L = '") + QString::number(line) +
               QStringLiteral("' - Error n. [") + QString::number(e.number) + QStringLiteral("] - ") + e.description + LF +
               supportSentence::text());
        m_host.setBusyPointer(false);
    }
    line = 68;
    m_downloadEnabled = true;
    line = 69;
    m_cancelEnabled = true;
    m_phase = Phase::Idle;
    notify();
}

void DownloadDialogPresenter::cancel() {
    bool* abortFlag = m_downloader ? m_downloader->abortDownloadFlag() : nullptr;
    if (isTarselFamily() && abortFlag && *abortFlag) {
        // The poll reads this as the request to stop.
        *abortFlag = false;
        return;
    }
    // Never roll back or close under a running download or store.
    if (m_phase != Phase::Idle) return;
    rollbackOwnTransaction();
    if (hide) hide();
}

void DownloadDialogPresenter::unload() { rollbackOwnTransaction(); }

void DownloadDialogPresenter::beginOwnTransaction() {
    Workspace::defaultWorkspace().beginTrans();
    m_transactionOpen = true;
}

bool DownloadDialogPresenter::commitOwnTransaction() {
    if (!m_transactionOpen) return true;
    try {
        Workspace::defaultWorkspace().commitTrans();
        m_transactionOpen = false;
        return true;
    } catch (...) {
        // Another program reading the file, a full disk: the rows are not in
        // the logbook. The failed transaction would keep its locks and its
        // pending rows (a second try would then count every dive as already
        // logged), so it goes at once.
        const CaughtError e = describeError(std::current_exception());
        restartOwnTransaction();
        notStored(&e);
        return false;
    }
}

void DownloadDialogPresenter::restartOwnTransaction() {
    rollbackOwnTransaction();
    try {
        beginOwnTransaction();
    } catch (...) {
        // The next Download press begins it again before it writes.
        trappedError("[FD.OK.CL]", std::current_exception());
        return;
    }
    recreateNewLogbook();
    notify();
}

void DownloadDialogPresenter::recreateNewLogbook() {
    auto node = std::find_if(m_logbooks.begin(), m_logbooks.end(),
                             [this](const Node& n) { return !m_newLogbookKey.isEmpty() && n.key == m_newLogbookKey; });
    if (node == m_logbooks.end()) return;
    try {
        Database db = openLogbook();
        RowWriter row = db.addNew(QStringLiteral("FILE"));
        row.setField(QStringLiteral("FILENAME"), node->text);
        row.setField(QStringLiteral("DIVE_MODEL"), m_code);
        row.setField(QStringLiteral("CREATION_DATE"), m_newLogbookCreated);
        const QString key = QStringLiteral("LB") + QString::number(row.update());
        db.close();
        if (m_selectedKey == m_newLogbookKey) m_selectedKey = key;
        node->key = key;
        m_newLogbookKey = key;
    } catch (...) {
        // It cannot be made again: it is gone from the tree, and may be created anew.
        if (m_selectedKey == m_newLogbookKey) m_selectedKey.clear();
        m_logbooks.erase(node);
        m_newLogbookKey.clear();
        m_newEnabled = true;
        m_deleteEnabled = false;
        trappedError("[FD.NEW]", std::current_exception());
    }
}

void DownloadDialogPresenter::notStored(const CaughtError* cause) {
    QString text;
    if (cause)
        text = QStringLiteral("The dives could not be stored in the logbook: Error n. [") +
               QString::number(cause->number) + QStringLiteral("] - ") + cause->description + QLatin1Char('\n');
    text += QStringLiteral("No dive of this download was stored; the dive computer still holds them all.");
    if (cause) text += QStringLiteral(" Press Download to try again.");
    warning(text);
}

void DownloadDialogPresenter::rollbackOwnTransaction() {
    if (!m_transactionOpen) return;
    m_transactionOpen = false;
    try {
        Workspace::defaultWorkspace().rollback();
    } catch (...) {
        // Nothing left to roll back.
    }
}
