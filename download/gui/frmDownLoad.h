#pragma once
// The download dialog: the logbooks of the configured model in a tree, a
// toolbar to create (and delete again) a logbook or open the download
// preferences, the instructions, the progress bar, Download and Cancel. It draws
// what DownloadDialogPresenter decides and forwards every click to it.

#include "DownloadDialogPresenter.h"
#include "DownloadHost.h"
#include "ProgressBarIndicator.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QProgressBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class xpButton;

class frmDownLoad : public QDialog {
    Q_OBJECT
public:
    // `host` replaces the program's own windows around the download (tests);
    // null for the real ones.
    explicit frmDownLoad(QWidget* parent = nullptr, std::unique_ptr<DownloadHost> host = nullptr);
    ~frmDownLoad() override;

    // The loading sequence: localises, begins the transaction, centres the
    // dialog on `mainWindow` (or the screen) and fills the tree.
    void load(QWidget* mainWindow = nullptr);

    // True once a download has been stored and committed.
    bool bOk() const { return m_presenter->bOk(); }
    DownloadDialogPresenter& presenter() { return *m_presenter; }

    // Opens the preferences on their Data Download page ("A2"); set by the main
    // window, which owns the preferences dialog.
    std::function<void(QWidget* owner)> showPreferences;

    QTreeWidget* tvTreeView() const { return m_tree; }
    QToolBar* Toolbar1() const { return m_toolbar; }
    QAction* toolButton(const QString& key) const;
    QProgressBar* Gauge1() const { return m_gauge; }
    xpButton* btnOk() const { return m_btnOk; }
    xpButton* btnCancel() const { return m_btnCancel; }

public slots:
    void btnOk_Click();
    void btnCancel_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void tvTreeView_NodeClick(QTreeWidgetItem* node);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void sync();

    std::unique_ptr<DownloadHost> m_host;
    QToolBar* m_toolbar = nullptr;
    QAction* m_new = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_preference = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_titleShadow = nullptr;
    QLabel* m_title = nullptr;
    QProgressBar* m_gauge = nullptr;
    xpButton* m_btnOk = nullptr;
    xpButton* m_btnCancel = nullptr;
    QLabel* m_phase = nullptr;
    std::unique_ptr<ProgressBarIndicator> m_gaugeIndicator;
    std::unique_ptr<DownloadDialogPresenter> m_presenter;
    bool m_syncing = false;
};
