#pragma once
// The planner's save dialog: the logbooks of the configured dive computer in a
// tree, a toolbar to create (and delete again) a logbook, OK and Cancel. It
// draws what SimulatorSavePresenter decides and forwards every click to it.
// The planner loads it, gives it the dive, shows it modally, reads bOk and the
// ids once it has hidden itself, and unloads it.

#include "planner/SimulatorSavePresenter.h"

#include <QDialog>

class QAction;
class QLabel;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class xpButton;

class frmSimulatorSave : public QDialog {
    Q_OBJECT
public:
    explicit frmSimulatorSave(QWidget* parent = nullptr, SimulatorSavePresenter::Clock clock = nullptr);
    ~frmSimulatorSave() override;

    // The opening: localises, centres the dialog on `mainWindow` (or the
    // screen), sets the caption and fills the tree.
    void load(QWidget* mainWindow = nullptr);

    void setCurrentDive(DivePtr dive) { m_presenter.setCurrentDive(std::move(dive)); }
    DivePtr getCurrentDive() const { return m_presenter.getCurrentDive(); }
    bool bOk() const { return m_presenter.bOk(); }
    QString diveID() const { return m_presenter.diveID(); }
    QString logbookID() const { return m_presenter.logbookID(); }
    QString diveLabel() const { return m_presenter.diveLabel(); }
    SimulatorSavePresenter& presenter() { return m_presenter; }

    QTreeWidget* tvTreeView() const { return m_tree; }
    QToolBar* Toolbar1() const { return m_toolbar; }
    QAction* toolButton(const QString& key) const;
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

private:
    void sync();

    SimulatorSavePresenter m_presenter;
    QLabel* m_label1 = nullptr;
    QLabel* m_image1 = nullptr;
    QToolBar* m_toolbar = nullptr;
    QAction* m_new = nullptr;
    QAction* m_delete = nullptr;
    QTreeWidget* m_tree = nullptr;
    xpButton* m_btnOk = nullptr;
    xpButton* m_btnCancel = nullptr;
    bool m_syncing = false;
};
