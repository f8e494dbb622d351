#pragma once
// The print monitor: a small modal window that runs a job on the printer at
// its first activation, with a still picture of a flying sheet and text 2016,
// and closes itself once the job has returned (after text 2015 on a failure).

#include "monitor/PrintMonitorPresenter.h"

#include <QDialog>

class QLabel;
class PrinterManager;

class frmPrintMonitor : public QDialog {
    Q_OBJECT
public:
    // `printer` makes the page device of the job; by default the program's printer.
    explicit frmPrintMonitor(PrinterManager& job, PrintMonitorPresenter::PrinterFactory printer = {},
                             QWidget* parent = nullptr);
    void load();
    PrintMonitorPresenter& presenter() { return m_presenter; }

    QLabel* animFogliettoVolante = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void scheduleActivation();

    PrintMonitorPresenter m_presenter;
};

// Runs `job` on the program's printer behind the monitor, shown modally and
// unloaded when it has closed itself.
void runPrintMonitor(PrinterManager& job);
