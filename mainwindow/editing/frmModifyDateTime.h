#pragma once
// The date dialog of Change Dive Time: the dive's present date and time, and
// two pickers for the new date and the new time. It draws the presenter and
// hands the pickers' values to it on OK; the command reads bOk and
// newDateTime from the presenter after the modal show.

#include "editing/ModifyDateTimePresenter.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QTimeEdit;
class xpButton;

class frmModifyDateTime : public QDialog {
    Q_OBJECT
public:
    frmModifyDateTime(ModifyDateTimePresenter& presenter, QWidget* parent = nullptr);
    // Centres the dialog, translates its texts and shows the presenter's values.
    void load();

    QLabel* lbl_CurrentDateTime = nullptr;
    QDateEdit* DTNewDate = nullptr;
    QTimeEdit* DTNewTime = nullptr;
    xpButton* OKButton = nullptr;
    xpButton* CancelButton = nullptr;

public slots:
    void OKButton_Click();
    void CancelButton_Click();

protected:
    void reject() override;

private:
    ModifyDateTimePresenter& m_presenter;
};
