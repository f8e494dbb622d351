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
#include "platform/EndRequest.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "store/Database.h"
#include "store/Workspace.h"
#include "store/WriteGate.h"
#include "texts/Texts.h"

namespace {

void warning(const QString& text) { msgBox(text, MsgStyle::Critical, getString(1005)); }

// A failure the dialog traps in its own routines, shown with the routine's tag.
void trappedError(const char* tag, const CaughtError& e) {
    warning(QLatin1String(tag) + QLatin1Char(' ') + errorText::errorNumber(e));
}

void trappedError(const char* tag, std::exception_ptr error) { trappedError(tag, describeError(error)); }

// The chooser's routines: tree, new logbook, delete.
void trappedError(LogbookChooser::Routine routine, const CaughtError& e) {
    using R = LogbookChooser::Routine;
    trappedError(routine == R::FillTree ? "[FD.LLT]" : routine == R::NewLogbook ? "[FD.NEW]" : "[FD.DEL]", e);
}

Database openLogbook() { return Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName()); }

}  // namespace

std::unique_ptr<DiveComputerDownload> DownloadDialogPresenter::createDownloader(int32_t code, DownloadHost& host) {
    const std::optional<ModelFamily> family = modelFamily(code);
    if (!family) return nullptr;
    switch (*family) {
    case ModelFamily::Kavo:
    case ModelFamily::KavoRGBM: return std::make_unique<DownloadKavo>(host);
    case ModelFamily::Air: return std::make_unique<DownloadLORVEK>(host);
    case ModelFamily::Tarsel: return std::make_unique<DownloadTARSEL>(host);
    }
    return nullptr;
}

DownloadDialogPresenter::DownloadDialogPresenter(DownloadHost& host, ProgressIndicator& gauge,
                                                 DownloaderFactory factory)
    : m_host(host),
      m_gauge(gauge),
      m_factory(factory ? std::move(factory) : createDownloader),
      m_chooser(static_cast<void (*)(LogbookChooser::Routine, const CaughtError&)>(trappedError)) {}

DownloadDialogPresenter::~DownloadDialogPresenter() { rollbackOwnTransaction(); }

void DownloadDialogPresenter::notify() {
    if (changed) changed();
}

bool DownloadDialogPresenter::isTarselFamily() const { return ::isTarselFamily(m_code); }

void DownloadDialogPresenter::load() {
    m_code = Settings::instance().currentDiveComputer();
    const QString model = getDiveComputerName(static_cast<int16_t>(m_code));
    beginOwnTransaction();
    // Text 1650 ends with a blank of its own ("Download data from "): one blank
    // stands before the model name, not two.
    QString text = getString(1650);
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    m_caption = text + QLatin1Char(' ') + model;
    m_chooser.load(m_code);
    // The main window set the hourglass before it showed the dialog.
    m_host.setBusyPointer(false);
    notify();
}

void DownloadDialogPresenter::nodeClick(const QString& key) {
    if (!isTreeEnabled()) return;
    m_chooser.nodeClick(key);
    notify();
}

void DownloadDialogPresenter::newLogbook() {
    if (!isNewEnabled()) return;
    if (!m_chooser.newLogbook()) return;
    notify();
    if (focusDownload) focusDownload();
}

void DownloadDialogPresenter::deleteLogbook() {
    if (!isDeleteEnabled()) return;
    m_chooser.deleteLogbook();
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
        const Node* chosen = m_chooser.selectedLogbook();
        if (!chosen) {
            warning(getString(3010));
            return;
        }
        const QString name = chosen->text;
        line = 12;
        if (msgBox(getStringReplace(3011, QStringLiteral("|1"), name), MsgStyle::YesNo + MsgStyle::Question,
                   getString(1003)) != MsgResult::Yes)
            return;
        line = 15;
        m_host.letEventsThrough();
        if (endsForEndRequest()) return;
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
        const bool downloaded = m_downloader->downloadProfiles(m_gauge);
        // Stopped or run to its end, a download is not stored once the program is asked to end.
        const bool ending = endsForEndRequest();
        if (downloaded && !ending) {
            line = 47;
            int16_t n = m_downloader->getDiveImm();
            line = 48;
            if (n <= 0) {
                // An empty memory: nothing to store, and the diver is told so.
                StoreSummary{}.show();
            } else {
                line = 50;
                m_host.letEventsThrough();
                if (!endsForEndRequest()) store(n, line);
            }
        }
    } catch (...) {
        const CaughtError e = describeError(std::current_exception());
        const QChar LF = QLatin1Char('\n');
        msgBox(QStringLiteral("[FD.OK.CL] Error Detail: ") + LF + QStringLiteral("L = '") + QString::number(line) +
               QStringLiteral("' - ") + errorText::errorNumber(e) + LF + supportSentence::text());
        m_host.setBusyPointer(false);
    }
    line = 68;
    m_downloadEnabled = true;
    line = 69;
    m_cancelEnabled = true;
    m_phase = Phase::Idle;
    notify();
}

void DownloadDialogPresenter::store(int16_t n, int16_t& line) {
    line = 52;
    // Rows are only ever written inside the dialog's transaction.
    if (!m_transactionOpen) beginOwnTransaction();
    Database db = openLogbook();
    const int32_t newFileID = convert::textToInt32(m_chooser.selectedKey().mid(2));
    // The store runs to its end: Cancel has nothing to stop there.
    m_phase = Phase::Storing;
    m_cancelEnabled = false;
    notify();
    if (!m_downloader->storeProfiles(db, newFileID, n, m_gauge)) {
        // Stopped half-way because the program is asked to end: what it wrote
        // goes with the dialog's transaction.
        if (endsForEndRequest()) return;
        // The store has said why; what it wrote so far goes, so that a second
        // try stores every dive again.
        restartOwnTransaction();
        notStored(nullptr);
        return;
    }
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

bool DownloadDialogPresenter::endsForEndRequest() {
    if (!endRequest::pending()) return false;
    rollbackOwnTransaction();
    if (hide) hide();
    return true;
}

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
    m_chooser.recreateOwnLogbook();
    notify();
}

void DownloadDialogPresenter::notStored(const CaughtError* cause) {
    QString text;
    if (cause)
        text = QStringLiteral("The dives could not be stored in the logbook: ") + errorText::errorNumber(*cause) +
               QLatin1Char('\n');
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
