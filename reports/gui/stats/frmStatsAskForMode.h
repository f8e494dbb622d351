#pragma once
// The statistics-mode question, asked before the statistics open when the
// setting says so. It draws what StatsAskForModePresenter decides.

#include "stats/StatsAskForModePresenter.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class xpButton;

class frmStatsAskForMode : public QDialog {
    Q_OBJECT
public:
    explicit frmStatsAskForMode(QWidget* parent = nullptr);

    // The loading sequence; registers the dialog as loaded.
    void load();
    int16_t getStatsMode() const { return m_presenter.getStatsMode(); }

public slots:
    void btnAllLogbooks_Click();
    void btnCurrentLogbook_Click();
    void btnCancel_Click();

protected:
    void reject() override;

private:
    void chosen();

    StatsAskForModePresenter m_presenter;
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    QCheckBox* m_dontShow = nullptr;
    xpButton* m_all = nullptr;
    xpButton* m_current = nullptr;
    xpButton* m_cancel = nullptr;
};
