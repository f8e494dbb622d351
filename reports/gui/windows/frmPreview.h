#pragma once
// The print preview: the job drawn once into a picture of the printer's sheet,
// shown zoomed inside a scrollable grey frame, with the page buttons, the zoom
// list and PRINT through the print monitor.

#include "preview/PreviewPresenter.h"

#include <QDialog>
#include <QPicture>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QScrollBar;
class QToolBar;
class QWidget;
class PicturePageDevice;
class PrinterManager;

class frmPreview : public QDialog {
    Q_OBJECT
public:
    // `paper` and `printable`: the sheet and its printable area in twips; by
    // default those of the program's printer in its current orientation.
    explicit frmPreview(QWidget* parent = nullptr, QSizeF paper = {}, QRectF printable = {});
    ~frmPreview() override;
    void load();
    void setPrinterManager(PrinterManager& job);
    void makeZoom() { m_presenter.makeZoom(); }
    PreviewPresenter& presenter() { return m_presenter; }
    const QPicture& page() const { return m_page; }

    // Opens the monitor for PRINT; replaced by tests.
    std::function<void(PrinterManager& job)> openMonitor;

    QToolBar* Toolbar1 = nullptr;
    QComboBox* cmbZoom = nullptr;
    QLineEdit* txtZoom = nullptr;
    QWidget* PIC_CONTAINER = nullptr;
    QWidget* PIC_ZOOM = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void refresh();
    void layoutControls();
    void buttonClick(const QString& key);

    QSizeF m_paper;
    QRectF m_printable;
    PreviewPresenter m_presenter;
    QPicture m_page;
    bool m_refreshing = false;
};
