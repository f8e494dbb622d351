/*
 * Asks the user to connect the dive computer and keeps the answer in its presenter. The
 * constructor builds the widgets with all the device pictures hidden in nearly the same place;
 * load() then fills in the presenter's texts and shows the one picture that fits the model. Either
 * button records the answer first and hides the dialog afterwards, so isOk() can be read once it
 * is gone.
 */
#include "frmDownloadConfirmDialog.h"

#include "DownloadArtwork.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/ScreenPointer.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"

#include <QLabel>
#include <QPainter>

namespace {
using Picture = ConnectionConfirmPresenter::Picture;

QRect px(int l, int t, int w, int h) { return twipsRectToPixels(l, t, w, h); }

QFont tahoma(double points, bool bold) { return formControls::font(QStringLiteral("Tahoma"), points, bold); }

// The background is transparent because the titles lie on the banner, which is created before them
// and so stays underneath.
QLabel* titleLabel(QWidget* parent, const char* name, QRect geometry, int tag) {
    auto* l = formControls::make<QLabel>(parent, name, geometry, tag);
    l->setFont(tahoma(9, true));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setStyleSheet(QStringLiteral("color: #FFFF00; background: transparent;"));
    return l;
}
}  // namespace

frmDownloadConfirmDialog::frmDownloadConfirmDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDownloadConfirmDialog"));
    setModal(true);
    setFont(tahoma(8.25, false));
    setWindowFrame(*this, WindowFrame::DialogNoCaption, px(0, 0, 4635, 5610).size());

    m_banner = formControls::make<QLabel>(this, "Image1", px(15, -90, 4500, 1275));
    m_banner->setPixmap(downloadArtwork::banner(m_banner->size()));

    m_shape = formControls::make<QLabel>(this, "Shape1", px(225, 1290, 2985, 4260));
    m_shape->setStyleSheet(QStringLiteral("background: black;"));

    // The order has to follow the Picture enumeration: the index is cast to it here and again in
    // load().
    const char* names[4] = {"imageKavo", "imageSelkor", "imageLorvek", "imageTarsel"};
    for (int i = 0; i < 4; ++i) {
        // The Tarsel picture stands 45 twips further right and keeps its own size.
        m_images[i] =
            formControls::make<QLabel>(this, names[i], i == 3 ? px(120, 1200, 3030, 4245) : px(75, 1200, 3030, 4245));
        m_images[i]->setScaledContents(i != 3);
        // The picture is requested in the size of its label, so the geometry has to be set before.
        m_images[i]->setPixmap(downloadArtwork::devicePicture(static_cast<Picture>(i), m_images[i]->size()));
        m_images[i]->hide();
    }

    m_title = titleLabel(this, "lblTitle", px(195, 90, 4200, 360), 3028);
    m_title1 = titleLabel(this, "lblTitle1", px(195, 450, 4200, 660), 3029);

    m_ok = formControls::make<xpButton>(this, "OKButton", px(3315, 4695, 1245, 375), 1010);
    m_ok->setDefault(true);
    m_cancel = formControls::make<xpButton>(this, "CancelButton", px(3315, 5160, 1245, 375), 1012);
    connect(m_ok, &xpButton::Click, this, &frmDownloadConfirmDialog::OKButton_Click);
    connect(m_cancel, &xpButton::Click, this, &frmDownloadConfirmDialog::CancelButton_Click);
}

// The presenter's lines are written after localizeForm, so they are the texts that remain on the
// two title labels.
void frmDownloadConfirmDialog::load() {
    // The download set the hourglass; it sets it again after OK.
    screenPointer::setBusy(false);
    centerForm(this);
    localizeForm(this);
    m_presenter.load();
    m_title->setText(m_presenter.portLine());
    m_title1->setText(m_presenter.instruction());
    // Compares every index with the chosen picture, so at most one label is visible, and a
    // repeated load also hides the previous one.
    for (int i = 0; i < 4; ++i) m_images[i]->setVisible(static_cast<Picture>(i) == m_presenter.picture());
    // Puts the black area behind all its siblings, so that only what the picture leaves uncovered
    // is seen.
    m_shape->lower();
    forms::registerLoaded(this);
}

void frmDownloadConfirmDialog::OKButton_Click() {
    m_presenter.ok();
    hide();
}

void frmDownloadConfirmDialog::CancelButton_Click() {
    m_presenter.cancel();
    hide();
}

// QDialog calls this for Escape and for a close request, so both count as Cancel.
void frmDownloadConfirmDialog::reject() { CancelButton_Click(); }

void frmDownloadConfirmDialog::paintEvent(QPaintEvent*) {
    // The fixed dialog frame: the window has no caption of its own.
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(QColor(128, 128, 128));
    // A one pixel pen draws the right and bottom edges one pixel outside the rectangle: for a
    // width of 100 the edge would fall on x = 100, while the last visible column is 99.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
