#pragma once
// The logbook import dialog: choose an old logbook database as the source and
// import its dives into the current logbook. Modal; OK and Cancel hide it, and
// the main window reads hadImported before it unloads the dialog.

#include "store/ImportDbPresenter.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class xpButton;

class frmImportDB : public QDialog {
    Q_OBJECT
public:
    explicit frmImportDB(QWidget* parent = nullptr, ImportDbPresenter::Importer importer = {});
    // Centres and localises the window and fills the two paths.
    void load();
    bool hadImported() const { return m_presenter.hadImported(); }

    QLabel* lbl_Title = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblSource = nullptr;
    QLineEdit* txtSource = nullptr;
    QToolButton* cmdSearchFile = nullptr;
    QLabel* lblTarget = nullptr;
    QLineEdit* txtTarget = nullptr;
    QGroupBox* frameProgress = nullptr;
    QProgressBar* Gauge1 = nullptr;
    xpButton* btnOk = nullptr;
    xpButton* btnCancel = nullptr;

public slots:
    void reject() override;

private:
    void searchFile();
    void onOk();

    ImportDbPresenter m_presenter;
};
