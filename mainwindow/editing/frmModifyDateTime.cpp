/*
 * Builds the date dialog in code and moves values between its pickers and the presenter. The
 * constructor lays out the controls, load() then fills them from the presenter, and OK writes the
 * pickers back before the dialog closes. The presenter must therefore be opened for a dive before
 * load() is called. Cancel and every other way of rejecting the dialog run through the same
 * handler, which leaves bOk false.
 */
#include "editing/frmModifyDateTime.h"

#include "gui/controls/xpButton.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"

#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTimeEdit>

namespace {
// Positions and sizes in this form are given in twips, 1440 to the inch; at 96 dpi, 15 twips make
// one pixel.
QRect px(int l, int t, int w, int h) { return twipsRectToPixels(l, t, w, h); }

// The picture at the dialog's left: a calendar leaf with a clock over it.
QPixmap calendarPicture(const QSize& size) {
    // A new pixmap holds undefined pixels, so it is made transparent before the painting starts.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = size.width(), h = size.height();
    // The shapes are placed as fractions of the size: in an 80 pixel square the leaf starts at
    // 6.4, 9.6 and is 56 pixels wide and high.
    const QRectF leaf(w * 0.08, h * 0.12, w * 0.7, h * 0.7);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(leaf);
    p.fillRect(QRectF(leaf.left(), leaf.top(), leaf.width(), leaf.height() * 0.22), QColor(0xC0, 0x30, 0x30));
    p.setPen(QColor(0x80, 0x80, 0x80));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(leaf.left() + 4 + c * leaf.width() / 4.2,
                              leaf.top() + leaf.height() * 0.3 + r * leaf.height() / 4.8, leaf.width() / 6,
                              leaf.height() / 8));
    // Drawn after the leaf, so the clock covers the leaf's lower right part.
    const QRectF clock(w * 0.45, h * 0.45, w * 0.5, h * 0.5);
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
    p.setBrush(QColor(0xF0, 0xF4, 0xFF));
    p.drawEllipse(clock);
    const QPointF centre = clock.center();
    // The longer hand points straight up and the shorter one to the right, so the clock shows
    // three.
    p.drawLine(centre, QPointF(centre.x(), clock.top() + clock.height() * 0.18));
    p.drawLine(centre, QPointF(clock.right() - clock.width() * 0.25, centre.y()));
    return pm;
}
}  // namespace

// Only a reference to the presenter is kept, so the presenter must outlive the dialog.
frmModifyDateTime::frmModifyDateTime(ModifyDateTimePresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
    setObjectName(QStringLiteral("frmModifyDateTime"));
    setModal(true);
    setProperty("Tag", QStringLiteral("1716"));
    setWindowTitle(QStringLiteral("1716"));
    setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));
    setWindowFrame(*this, WindowFrame::Dialog, px(0, 0, 6930, 2415).size());

    auto* title = formControls::captioned<QLabel>(this, "lbl_Title", px(0, 0, 6930, 495), 1716);
    title->setFont(formControls::font(QStringLiteral("Tahoma"), 18, true));
    title->setIndent(8);
    formControls::fill(title, QColor(0x80, 0x80, 0x80));
    title->setStyleSheet(QStringLiteral("color: white;"));

    auto* picture = formControls::make<QLabel>(this, "imgPicture", px(150, 645, 1200, 1200));
    picture->setPixmap(calendarPicture(picture->size()));

    // A caption longer than its place goes on two lines beside the box it
    // names: each caption is two lines high (405 twips), centred on its box's
    // row (315 twips high).
    const auto caption = [this](const char* name, int boxTop, int text) {
        // The 45 twips are half the difference of the two heights, (405 - 315) / 2. For a box at
        // 645 the caption runs from 600 to 1005 and the box from 645 to 960, both centred on
        // 802.5.
        auto* label = formControls::captioned<QLabel>(this, name, px(1500, boxTop - 45, 2550, 405), text);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    };
    caption("lblCurrentDateTime", 645, 1717);
    lbl_CurrentDateTime = formControls::make<QLabel>(this, "lbl_CurrentDateTime", px(4080, 645, 2700, 315));
    lbl_CurrentDateTime->setIndent(4);
    formControls::fill(lbl_CurrentDateTime, QColor(0xE0, 0xE0, 0xE0));

    caption("lblNewDateTime", 1125, 1718);
    DTNewDate = formControls::make<QDateEdit>(this, "DTNewDate", px(4080, 1125, 1440, 315));
    DTNewDate->setCalendarPopup(true);
    DTNewDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    DTNewTime = formControls::make<QTimeEdit>(this, "DTNewTime", px(5580, 1125, 1200, 315));
    // Seconds can be seen and chosen here, but the command that reads the result stores whole
    // minutes: 14:35:50 becomes 14:35:00.
    DTNewTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    OKButton = formControls::make<xpButton>(this, "OKButton", px(4080, 1815, 1245, 375), 1010);
    CancelButton = formControls::make<xpButton>(this, "CancelButton", px(5535, 1815, 1245, 375), 1012);
    OKButton->setDefault(true);
    connect(OKButton, &xpButton::Click, this, &frmModifyDateTime::OKButton_Click);
    connect(CancelButton, &xpButton::Click, this, &frmModifyDateTime::CancelButton_Click);
}

void frmModifyDateTime::load() {
    centerForm(this);
    localizeForm(this);
    // The dive's own values are put in after localizeForm() has gone over the form.
    lbl_CurrentDateTime->setText(m_presenter.currentText());
    DTNewDate->setDate(m_presenter.date());
    DTNewTime->setTime(m_presenter.time());
    forms::registerLoaded(this);
}

void frmModifyDateTime::OKButton_Click() {
    // Both pickers must reach the presenter before its OKButton_Click(), which joins the date and
    // time it holds at that moment into newDateTime.
    m_presenter.setDate(DTNewDate->date());
    m_presenter.setTime(DTNewTime->time());
    m_presenter.OKButton_Click();
    accept();
}

void frmModifyDateTime::CancelButton_Click() {
    m_presenter.CancelButton_Click();
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this handler again without end.
    QDialog::reject();
}

// Qt calls reject() for the Escape key and when the dialog is closed by its frame, so those count
// as Cancel too.
void frmModifyDateTime::reject() { CancelButton_Click(); }
