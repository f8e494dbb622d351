/*
 * Shows a print job on screen at a chosen zoom and can send it on to the print monitor. The job is
 * recorded into a QPicture measured in twips, which a child widget replays scaled. Buttons, scroll
 * bars and the zoom list only pass their input to the presenter; its changed callback leads to
 * refresh, which copies zoom, scroll and page position back into the widgets. Layout works the
 * other way and tells the presenter how large the visible frame is.
 */
#include "gui/windows/frmPreview.h"

#include "engine/PrinterManager.h"
#include "gui/page/PicturePageDevice.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/PrinterOrientation.h"
#include "gui/platform/ScreenPointer.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/windows/PrintArtwork.h"
#include "gui/windows/QtPrinterSystem.h"
#include "gui/windows/frmPrintMonitor.h"
#include "platform/Twips.h"
#include "texts/Texts.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>

namespace {

// The zoomed copy: the recorded sheet painted white at the zoom.
class ZoomedPage final : public QWidget {
public:
    // Keeps references to the form's picture and presenter, not copies. A newly recorded page or
    // zoom therefore shows at the next repaint, and both objects must exist for as long as this
    // widget can paint.
    ZoomedPage(QWidget* parent, const QPicture& page, const PreviewPresenter& presenter)
        : QWidget(parent), m_page(page), m_presenter(presenter) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!m_presenter.isZoomShown()) return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The picture is in twips, so the scale takes in the twips per pixel as well as the zoom:
        // at 200 percent a twip covers twice as many pixels as at 100.
        const double scale = m_presenter.zoomPercent() / 100.0 / twips::PerPixel;
        p.scale(scale, scale);
        p.drawPicture(0, 0, m_page);
    }

private:
    const QPicture& m_page;
    const PreviewPresenter& m_presenter;
};

// An inch has 1440 twips, so a sheet of 8.5 by 11 inches becomes 12240 by 15840.
QSizeF paperOf(const QPrinter& printer) { return printer.pageLayout().fullRect(QPageLayout::Inch).size() * 1440; }
// Position and size are both converted, because the position holds the unprintable margins: a
// quarter of an inch at the left becomes an x of 360.
QRectF printableOf(const QPrinter& printer) {
    const QRectF r = printer.pageLayout().paintRect(QPageLayout::Inch);
    return {r.topLeft() * 1440, r.size() * 1440};
}

// Each row holds a button's key and its tooltip number. The key picks the icon, names the action
// and is what buttonClick compares, so a new row needs a branch in previewIcon and in buttonClick
// too.
const char* const kButtons[][2] = {{"PRINT", "1751"}, {"FIRST", "1752"},   {"PREVIOUS", "1753"}, {"NEXT", "1754"},
                                   {"LAST", "1755"},  {"ZOOM_IN", "1756"}, {"ZOOM_OUT", "1757"}};

}  // namespace

// An empty paper or printable area is replaced by that of the program's printer. The presenter is
// built from m_paper, so m_paper must stay declared before m_presenter in the class, as members
// are initialised in the order of declaration.
frmPreview::frmPreview(QWidget* parent, QSizeF paper, QRectF printable)
    : QDialog(parent),
      m_paper(paper.isEmpty() ? paperOf(currentPrinter()) : paper),
      m_printable(printable.isEmpty() ? printableOf(currentPrinter()) : printable),
      m_presenter(m_paper.width(), m_paper.height()) {
    setObjectName(QStringLiteral("frmPreview"));
    setProperty("Tag", QStringLiteral("1750"));
    setWindowTitle(QStringLiteral("1750"));
    formControls::fill(this, QColor(0xC0, 0xC0, 0xC0));
    setWindowFrame(*this, WindowFrame::Sizable, twipsRectToPixels(0, 0, 12000, 9000).size());

    Toolbar1 = formControls::make<QToolBar>(this, "Toolbar1", QRect(0, 0, width(), 34));
    Toolbar1->setIconSize(QSize(24, 24));
    for (const auto& b : kButtons) {
        QAction* a = Toolbar1->addAction(printArtwork::previewIcon(QLatin1String(b[0])), QString());
        a->setObjectName(QLatin1String(b[0]));
        a->setToolTip(QLatin1String(b[1]));
        const QString key = QLatin1String(b[0]);
        connect(a, &QAction::triggered, this, [this, key] { buttonClick(key); });
        // Splits the bar into three groups: printing, the page buttons and the zoom.
        if (key == QLatin1String("PRINT") || key == QLatin1String("LAST")) Toolbar1->addSeparator();
    }
    // The zoom list and its caption take the place of the "cmbZoom" button.
    cmbZoom = formControls::make<QComboBox>(Toolbar1, "cmbZoom", QRect(0, 0, 70, 24));
    cmbZoom->addItems(PreviewPresenter::zoomEntries());
    cmbZoom->setEditable(false);
    cmbZoom->setToolTip(QStringLiteral("Zoom"));
    cmbZoom->setFixedWidth(70);
    cmbZoom->installEventFilter(this);
    Toolbar1->addWidget(cmbZoom)->setObjectName(QStringLiteral("cmbZoom"));
    txtZoom = formControls::make<QLineEdit>(Toolbar1, "txtZoom", QRect(0, 0, 100, 24));
    txtZoom->setReadOnly(true);
    txtZoom->setFrame(false);
    txtZoom->setFixedWidth(100);
    QPalette zoomPalette = txtZoom->palette();
    zoomPalette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    txtZoom->setPalette(zoomPalette);
    Toolbar1->addWidget(txtZoom);

    PIC_CONTAINER = formControls::make<QWidget>(this, "PIC_CONTAINER", QRect());
    formControls::fill(PIC_CONTAINER, QColor(0x80, 0x80, 0x80));
    PIC_ZOOM = new ZoomedPage(PIC_CONTAINER, m_page, m_presenter);
    PIC_ZOOM->setObjectName(QStringLiteral("PIC_ZOOM"));
    VScroll1 = formControls::make<QScrollBar>(this, "VScroll1", QRect());
    VScroll1->setOrientation(Qt::Vertical);
    HScroll1 = formControls::make<QScrollBar>(this, "HScroll1", QRect());
    HScroll1->setOrientation(Qt::Horizontal);
    for (QScrollBar* s : {VScroll1, HScroll1}) {
        s->setRange(0, PreviewPresenter::SCROLL_MAX);
        s->setPageStep(10);
    }

    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so this
    // connection needs no m_refreshing test, unlike the scroll bars' valueChanged.
    connect(cmbZoom, qOverload<int>(&QComboBox::activated), this, [this](int i) { m_presenter.selectZoom(i); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        if (!m_refreshing) m_presenter.setVScroll(v);
    });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        if (!m_refreshing) m_presenter.setHScroll(v);
    });
    m_presenter.changed = [this] { refresh(); };
    m_presenter.setBusy = [](bool busy) { screenPointer::setBusy(busy); };
    // A replaced openMonitor takes the job over completely, without the question for a file.
    // Otherwise a false from prepareJob, as when no PDF file was chosen, ends the matter before
    // the monitor opens.
    m_presenter.openMonitor = [this](PrinterManager& job) {
        if (openMonitor) {
            openMonitor(job);
            return;
        }
        // A PDF file is asked for here too: a job never writes over a file
        // the diver did not choose for it.
        if (QtPrinterSystem(currentPrinter()).prepareJob()) runPrintMonitor(job);
    };
    layoutControls();
}

frmPreview::~frmPreview() = default;

void frmPreview::load() {
    forms::registerLoaded(this);
    centerForm(this);
    localizeForm(this);
    cmbZoom->setCurrentIndex(PreviewPresenter::DEFAULT_ZOOM_INDEX);
    txtZoom->setText(getString(1759));
    layoutControls();
    // Takes zoom and scroll positions from the presenter, whose zoom index therefore wins over the
    // one set above.
    refresh();
}

// Records the job for the sheet and keeps the result in m_page. The recording device lives only
// during this call, so the picture has to be taken from it here. The closing refresh is needed
// because any refresh during the recording would still have painted the former page.
void frmPreview::setPrinterManager(PrinterManager& job) {
    PicturePageDevice picture(m_paper, m_printable);
    m_presenter.setPrinterManager(job, picture);
    m_page = picture.picture();
    refresh();
}

void frmPreview::buttonClick(const QString& key) {
    if (key == QLatin1String("PRINT"))
        m_presenter.print();
    else if (key == QLatin1String("FIRST"))
        m_presenter.first();
    else if (key == QLatin1String("PREVIOUS"))
        m_presenter.previous();
    else if (key == QLatin1String("NEXT"))
        m_presenter.next();
    else if (key == QLatin1String("LAST"))
        m_presenter.last();
    else if (key == QLatin1String("ZOOM_IN"))
        m_presenter.zoomIn();
    else if (key == QLatin1String("ZOOM_OUT"))
        m_presenter.zoomOut();
}

// Catches Return and Enter in the zoom list and hands them to the presenter. Returning true ends
// the key press here, so neither the list nor the dialog acts on it; other events go on as usual.
bool frmPreview::eventFilter(QObject* watched, QEvent* e) {
    if (watched == cmbZoom && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_presenter.enterInZoomList();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmPreview::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    layoutControls();
}

// Places the controls by hand, with the scroll bars along the right and bottom edges and the grey
// frame in what remains. With a window of 800 by 600 and a toolbar 34 high, the frame is 780 by
// 546 and the horizontal bar starts at y 580.
void frmPreview::layoutControls() {
    const int bar = 20;
    Toolbar1->setGeometry(0, 0, width(), 34);
    const int top = Toolbar1->height();
    VScroll1->setGeometry(width() - bar, top, bar, height() - top - bar);
    HScroll1->setGeometry(0, height() - bar, width() - bar, bar);
    PIC_CONTAINER->setGeometry(0, top, width() - bar, height() - top - bar);
    // The presenter reckons in twips, so it gets the frame's size converted, after the frame has
    // its new geometry.
    m_presenter.setFrameSize(twips::fromPixels(PIC_CONTAINER->width()), twips::fromPixels(PIC_CONTAINER->height()));
}

// Copies the presenter's state into the widgets. While m_refreshing is set, the valueChanged
// signals raised by setValue are not passed back; without it a half-finished refresh could alter
// the scroll position it is about to show.
void frmPreview::refresh() {
    m_refreshing = true;
    cmbZoom->setCurrentIndex(m_presenter.zoomIndex());
    VScroll1->setValue(m_presenter.vScroll());
    HScroll1->setValue(m_presenter.hScroll());
    PIC_ZOOM->setVisible(m_presenter.isZoomShown());
    // The page is a child of the grey frame, which clips it, so scrolling is just a shift of the
    // whole page behind the frame.
    PIC_ZOOM->setGeometry(twips::toPixels(m_presenter.zoomLeft()), twips::toPixels(m_presenter.zoomTop()),
                          twips::toPixels(m_presenter.zoomWidth()), twips::toPixels(m_presenter.zoomHeight()));
    // Asks for a repaint explicitly, since a new picture in an unchanged geometry would not cause
    // one.
    PIC_ZOOM->update();
    m_refreshing = false;
}
