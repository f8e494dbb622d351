#include "DownloadDialogPresenter.h"

#include "CaughtError.h"
#include "DiveComputerDownload.h"
#include "DownloadHost.h"
#include "DownloadKavo.h"
#include "DownloadLORVEK.h"
#include "DownloadTARSEL.h"
#include "SupportSentence.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/Convert.h"
#include "platform/MessageService.h"
#include "store/Database.h"
#include "store/Workspace.h"
#include "texts/Texts.h"


namespace {

void warning(const QString& text) { msgBox(text, MsgStyle::Critical, getString(1005)); }

// A failure the dialog traps in its own routines (tree, new logbook, delete).
void trappedError(LogbookChooser::Routine routine, const CaughtError& e) {
    using R = LogbookChooser::Routine;
    const char* tag = routine == R::FillTree ? "[FD.LLT]" : routine == R::NewLogbook ? "[FD.NEW]" : "[FD.DEL]";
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
    : m_host(host), m_gauge(gauge), m_factory(factory ? std::move(factory) : createDownloader), m_chooser(trappedError) {}

DownloadDialogPresenter::~DownloadDialogPresenter() { rollbackOwnTransaction(); }

void DownloadDialogPresenter::notify() {
    if (changed) changed();
}

bool DownloadDialogPresenter::isTarselFamily() const { return m_code == dcTARSEL || m_code == dcTarselBrevan; }

void DownloadDialogPresenter::load() {
    m_code = Settings::instance().currentDiveComputer();
    const QString model = getDiveComputerName(static_cast<int16_t>(m_code));
    Workspace::defaultWorkspace().beginTrans();
    m_transactionOpen = true;
    m_caption = getString(1650) + QLatin1Char(' ') + model;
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
            if (n > 0) {
                line = 50;
                m_host.letEventsThrough();
                line = 52;
                Database db = openLogbook();
                const int32_t newFileID = convert::textToInt32(m_chooser.selectedKey().mid(2));
                // The store runs to its end: Cancel has nothing to stop there.
                m_phase = Phase::Storing;
                m_cancelEnabled = false;
                notify();
                if (m_downloader->storeProfiles(db, newFileID, n, m_gauge)) {
                    line = 57;
                    if (m_transactionOpen) {
                        line = 58;
                        Workspace::defaultWorkspace().commitTrans();
                        line = 59;
                        m_transactionOpen = false;
                    }
                    line = 62;
                    m_bOk = true;
                    line = 63;
                    if (hide) hide();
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

void DownloadDialogPresenter::rollbackOwnTransaction() {
    if (!m_transactionOpen) return;
    m_transactionOpen = false;
    try {
        Workspace::defaultWorkspace().rollback();
    } catch (...) {
        // Nothing left to roll back.
    }
}
