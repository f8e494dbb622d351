#pragma once
// The print dialog: the printer, the dives (current, all of the logbook,
// filtered) and the type of printout, then Print (through the print monitor)
// or Preview. Also loaded without being shown by callers that want the current
// dive's profile page or already hold a job (doPreview, doPrinter).

#include "dialog/PrintDialogPresenter.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class PrinterSystem;
class xpButton;

class frmPrint : public QDialog {
    Q_OBJECT
public:
    // `printers`: the printers offered; by default those of the machine.
    explicit frmPrint(QWidget* parent = nullptr, PrinterSystem* printers = nullptr);
    ~frmPrint() override;
    void load();
    void doPreview(PrinterManager* job) { m_presenter.doPreview(job); }
    void doPrinter(PrinterManager* job) { m_presenter.doPrinter(job); }
    PrintDialogPresenter& presenter() { return m_presenter; }

    // Shows the preview or the monitor for a job; replaced by tests. By default
    // the modal frmPreview and frmPrintMonitor.
    std::function<void(PrinterManager& job)> openPreview;
    std::function<void(PrinterManager& job)> openMonitor;

    QLabel* lbl_Title = nullptr;
    QLabel* lblPrinter = nullptr;
    QComboBox* Combo1 = nullptr;
    xpButton* Command3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optCurrentDive = nullptr;
    QRadioButton* optAllDives = nullptr;
    QRadioButton* optFilteredDives = nullptr;
    QGroupBox* frame = nullptr;
    QRadioButton* optProfileData = nullptr;
    QRadioButton* optProfile = nullptr;
    QRadioButton* optStatistics = nullptr;
    xpButton* cmdPrint = nullptr;
    xpButton* cmdPreview = nullptr;
    xpButton* cmdClose = nullptr;

private:
    void refresh();
    // Wider where the language's texts need it (its design's size in English).
    void fitTexts();

    std::unique_ptr<PrinterSystem> m_ownPrinters;
    PrintDialogPresenter m_presenter;
    bool m_refreshing = false;
};
