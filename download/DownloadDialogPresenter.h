#pragma once
// What the download dialog shows and allows, and everything it does: the
// logbook tree of the configured model, creating and deleting the one logbook
// the dialog may create, the Download steps and Cancel. The window draws this
// state and forwards its clicks; tests drive the presenter directly.
//
// Everything the dialog writes lies in one transaction of the default
// workspace, begun at load: a stored download commits it, Cancel and unloading
// roll it back. While a Download press runs, Cancel can only ask a Tarsel-family
// poll to stop; it never rolls back under a running download or store. When the
// program is asked to end, every download stops at its next wait, the store
// too, and the press then ends as Cancel ends the dialog: nothing of it stored.
//
// The summary of a download ("Logged dives: n") is shown only once the commit
// has succeeded. A store or a commit that fails rolls the transaction back at
// once, says that nothing was stored, and begins a fresh one (with the logbook
// created in the dialog made again), so a second press stores every dive anew.

#include "store/LogbookChooser.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct CaughtError;
class DiveComputerDownload;
class DownloadHost;
class ProgressIndicator;

class DownloadDialogPresenter {
public:
    using DownloaderFactory = std::function<std::unique_ptr<DiveComputerDownload>(int32_t code, DownloadHost& host)>;

    using Node = LogbookChooser::Node;
    // Where a Download press stands.
    enum class Phase { Idle, Downloading, Storing };

    DownloadDialogPresenter(DownloadHost& host, ProgressIndicator& gauge, DownloaderFactory factory);
    ~DownloadDialogPresenter();
    DownloadDialogPresenter(const DownloadDialogPresenter&) = delete;
    DownloadDialogPresenter& operator=(const DownloadDialogPresenter&) = delete;

    // The window's Load: begins the transaction and fills the tree.
    void load();
    // The window's unload: rolls back a transaction still open. Never refused.
    void unload();

    // What the window shows.
    QString caption() const { return m_caption; }
    const LogbookChooser& chooser() const { return m_chooser; }
    QString rootKey() const { return m_chooser.rootKey(); }
    QString rootText() const { return m_chooser.rootText(); }
    const std::vector<Node>& logbooks() const { return m_chooser.logbooks(); }
    QString selectedKey() const { return m_chooser.selectedKey(); }
    QString newLogbookKey() const { return m_chooser.ownLogbookKey(); }
    bool isNewEnabled() const { return m_chooser.isNewEnabled() && m_phase == Phase::Idle; }
    bool isDeleteEnabled() const { return m_chooser.isDeleteEnabled() && m_phase == Phase::Idle; }
    bool isPreferencesEnabled() const { return m_phase == Phase::Idle; }
    bool isTreeEnabled() const { return m_phase == Phase::Idle; }
    bool isDownloadEnabled() const { return m_downloadEnabled; }
    bool isCancelEnabled() const { return m_cancelEnabled; }
    Phase phase() const { return m_phase; }
    // True once a download has been stored and committed.
    bool bOk() const { return m_bOk; }
    bool ownsTransaction() const { return m_transactionOpen; }
    DiveComputerDownload* downloader() const { return m_downloader.get(); }

    // Input forwarded by the window.
    void nodeClick(const QString& key);
    void newLogbook();
    void deleteLogbook();
    void preferences();
    void download();
    void cancel();

    // Hooks the window sets: redraw, hide (the modal show returns), give the
    // Download button the focus, open the preferences on their download page.
    std::function<void()> changed;
    std::function<void()> hide;
    std::function<void()> focusDownload;
    std::function<void()> openPreferences;

    // The download class of a model code: 1, 2, 4 and 64 DownloadKavo; 8 and 16
    // DownloadLORVEK; 32 and 128 DownloadTARSEL; null for any other code.
    static std::unique_ptr<DiveComputerDownload> createDownloader(int32_t code, DownloadHost& host);

private:
    void notify();
    void beginOwnTransaction();
    void rollbackOwnTransaction();
    // False after the rollback and its message.
    bool commitOwnTransaction();
    void restartOwnTransaction();
    // Says that nothing of the download was stored, with the failure of the commit when there was one.
    void notStored(const CaughtError* cause);
    bool isTarselFamily() const;
    // When the program has been asked to end (platform/EndRequest.h): the press
    // ends as Cancel ends the dialog, everything it wrote rolled back and the
    // dialog hidden, and true.
    bool endsForEndRequest();
    // Download steps 52 to 63: the `n` dives counted stored in the dialog's
    // transaction, then committed; `line` follows the steps.
    void store(int16_t n, int16_t& line);

    DownloadHost& m_host;
    ProgressIndicator& m_gauge;
    DownloaderFactory m_factory;
    int32_t m_code = 0;
    QString m_caption;
    LogbookChooser m_chooser;
    bool m_downloadEnabled = true;
    bool m_cancelEnabled = true;
    bool m_bOk = false;
    bool m_transactionOpen = false;
    Phase m_phase = Phase::Idle;
    std::unique_ptr<DiveComputerDownload> m_downloader;
};
