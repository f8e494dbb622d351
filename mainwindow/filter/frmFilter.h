/*
 * Keeps the widgets of the filter dialog beside the presenter that holds the outcome. A caller
 * constructs it, runs load() and exec(), and reads isOk() while the dialog still exists, because
 * the answer lives in the presenter member and goes with the dialog.
 */
#pragma once
// The dive filter dialog. It draws what FilterDialogPresenter decides and hands
// it the entries when OK is pressed.

#include "filter/FilterDialogPresenter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class xpButton;

class frmFilter : public QDialog {
    Q_OBJECT
public:
    explicit frmFilter(QWidget* parent = nullptr);

    // The loading sequence; registers the dialog as loaded.
    void load();
    bool isOk() const { return m_presenter.isOk(); }
    // Refers to a member of this dialog, so the reference must not be kept after the dialog is
    // gone.
    FilterDialogPresenter& presenter() { return m_presenter; }

    bool checkStartDate(QDateTime& startDate) const;
    bool checkStopDate(QDateTime& stopDate) const;

public slots:
    void btnOk_Click();
    void btnCancel_Click();

protected:
    void reject() override;

private:
    void readEntries();
    void showEnabledStates();

    FilterDialogPresenter m_presenter;
    // Plain pointers that start null, so each has to be assigned before a method uses it.
    QRadioButton* m_allDives = nullptr;
    QRadioButton* m_inDeco = nullptr;
    QRadioButton* m_noDeco = nullptr;
    QCheckBox* m_chkFrom = nullptr;
    QDateTimeEdit* m_start = nullptr;
    QDateTimeEdit* m_stop = nullptr;
    QCheckBox* m_chkBetween = nullptr;
    QLineEdit* m_startDepth = nullptr;
    QLineEdit* m_stopDepth = nullptr;
    QLabel* m_depthUnit[2] = {};
    QCheckBox* m_chkActivity = nullptr;
    QComboBox* m_activity = nullptr;
    QCheckBox* m_chkNitrox = nullptr;
    QRadioButton* m_air = nullptr;
    QRadioButton* m_nitrox = nullptr;
    QRadioButton* m_bottomTime = nullptr;
    xpButton* m_ok = nullptr;
    xpButton* m_cancel = nullptr;
};
