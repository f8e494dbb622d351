/*
 * Builds the filter dialog in code and passes entries between its controls and the presenter. The
 * constructor creates and wires the controls, and load() must follow to fill in texts, list
 * entries and dates. Toggling a check box or pressing OK runs readEntries(), which copies the
 * controls into the presenter's choices; after a toggle showEnabledStates() reads the presenter
 * back to enable or grey out controls. The presenter decides whether OK succeeds and keeps that
 * answer after the window is hidden.
 */
#include "filter/frmFilter.h"

#include "gui/controls/xpButton.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "texts/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QRect px(int l, int t, int w, int h) { return twipsRectToPixels(l, t, w, h); }

// Layout places relative to the frame that holds the control.
QRect inFrame(const QRect& frameTwips, int l, int t, int w, int h) {
    // Both positions count in twips from the dialog's corner, so the frame's own is subtracted
    // before the conversion: the control at 180, 870 in the frame at 120, 600 lies at 60, 270
    // within it.
    return px(l - frameTwips.left(), t - frameTwips.top(), w, h);
}

const QRect DECO_FRAME(120, 600, 6660, 1140);
const QRect FILTER_FRAME(120, 1860, 6660, 2640);

}  // namespace

frmFilter::frmFilter(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFilter"));
    setModal(true);
    setProperty("Tag", QStringLiteral("1700"));
    setWindowTitle(QStringLiteral("1700"));
    setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));
    setWindowFrame(*this, WindowFrame::Dialog, px(0, 0, 6900, 5040).size());

    auto* title = formControls::captioned<QLabel>(this, "lbl_Title", px(0, 0, 6900, 495), 1701);
    title->setFont(formControls::font(QStringLiteral("Tahoma"), 18, true));
    title->setIndent(8);
    formControls::fill(title, QColor(0x80, 0x80, 0x80));
    title->setStyleSheet(QStringLiteral("color: white;"));

    auto* deco = formControls::make<QGroupBox>(
        this, "frameDECO", px(DECO_FRAME.left(), DECO_FRAME.top(), DECO_FRAME.width(), DECO_FRAME.height()), 1702);
    deco->setTitle(QStringLiteral("1702"));
    // Radio buttons exclude one another within their parent widget, so this group and the gas
    // options in the other frame are independent.
    m_allDives =
        formControls::captioned<QRadioButton>(deco, "optAllDives", inFrame(DECO_FRAME, 180, 870, 5700, 255), 1703);
    m_inDeco =
        formControls::captioned<QRadioButton>(deco, "optInDECO", inFrame(DECO_FRAME, 180, 1140, 5700, 255), 1704);
    m_noDeco = formControls::captioned<QRadioButton>(deco, "optNODEC", inFrame(DECO_FRAME, 180, 1410, 5700, 255), 1705);
    m_allDives->setChecked(true);

    auto* filter = formControls::make<QGroupBox>(
        this, "frameFilter", px(FILTER_FRAME.left(), FILTER_FRAME.top(), FILTER_FRAME.width(), FILTER_FRAME.height()),
        1706);
    filter->setTitle(QStringLiteral("1706"));
    const QRect& F = FILTER_FRAME;

    m_chkFrom = formControls::captioned<QCheckBox>(filter, "chkFrom", inFrame(F, 180, 2160, 1600, 255), 1707);
    formControls::captioned<QLabel>(filter, "lblFrom", inFrame(F, 1800, 2160, 510, 255), 1708);
    m_start = formControls::make<QDateTimeEdit>(filter, "startDTPicker", inFrame(F, 2340, 2115, 1890, 315));
    formControls::captioned<QLabel>(filter, "lblTo", inFrame(F, 4290, 2160, 480, 255), 1709);
    m_stop = formControls::make<QDateTimeEdit>(filter, "stopDTPicker", inFrame(F, 4800, 2115, 1890, 315));

    m_chkBetween = formControls::captioned<QCheckBox>(filter, "chkBetween", inFrame(F, 180, 2670, 1600, 255), 1710);
    formControls::captioned<QLabel>(filter, "lblBetween", inFrame(F, 1800, 2670, 700, 255), 1711);
    m_startDepth = formControls::make<QLineEdit>(filter, "fldStartDepth", inFrame(F, 2520, 2625, 700, 315));
    m_depthUnit[0] = formControls::make<QLabel>(filter, "lbl_Depth(0)", inFrame(F, 3260, 2670, 800, 255));
    formControls::captioned<QLabel>(filter, "lblAnd", inFrame(F, 4080, 2670, 350, 255), 1712);
    m_stopDepth = formControls::make<QLineEdit>(filter, "fldStopDepth", inFrame(F, 4470, 2625, 700, 315));
    m_depthUnit[1] = formControls::make<QLabel>(filter, "lbl_Depth(1)", inFrame(F, 5210, 2670, 800, 255));
    for (QLineEdit* field : {m_startDepth, m_stopDepth}) {
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Longer than any accepted bound: the limit of five digits is enforced by isDepthBound()
        // at OK, where a longer entry leads to a message.
        field->setMaxLength(32);
    }

    m_chkActivity = formControls::captioned<QCheckBox>(filter, "chkActivity", inFrame(F, 180, 3180, 1600, 255), 1713);
    m_activity = formControls::make<QComboBox>(filter, "cmbActivity", inFrame(F, 1800, 3135, 2800, 315));
    m_activity->setToolTip(QStringLiteral("1715"));

    m_chkNitrox = formControls::captioned<QCheckBox>(filter, "chkNitrox", inFrame(F, 180, 3690, 3000, 255), 1714);
    m_air = formControls::make<QRadioButton>(filter, "optAir", inFrame(F, 480, 4020, 1200, 255));
    m_nitrox = formControls::make<QRadioButton>(filter, "optNitrox", inFrame(F, 1800, 4020, 1200, 255));
    m_bottomTime = formControls::make<QRadioButton>(filter, "optBottomTime", inFrame(F, 3120, 4020, 1600, 255));
    m_air->setText(QStringLiteral("Air"));
    m_nitrox->setText(QStringLiteral("Nitrox"));
    m_bottomTime->setText(QStringLiteral("Bottom Time"));
    m_air->setChecked(true);

    m_ok = formControls::make<xpButton>(this, "btnOk", px(4020, 4590, 1245, 375), 1010);
    m_cancel = formControls::make<xpButton>(this, "btnCancel", px(5400, 4590, 1245, 375), 1012);
    m_ok->setDefault(true);
    connect(m_ok, &xpButton::Click, this, &frmFilter::btnOk_Click);
    connect(m_cancel, &xpButton::Click, this, &frmFilter::btnCancel_Click);

    // Ties a check box to the entries it governs. The order matters: readEntries() hands the new
    // tick to the presenter, showEnabledStates() enables the fields from it, and only then can the
    // focus move, as a disabled widget does not take it.
    auto follow = [this](QCheckBox* box, QWidget* focus) {
        connect(box, &QCheckBox::toggled, this, [this, focus](bool on) {
            readEntries();
            showEnabledStates();
            if (on && focus) focus->setFocus();
        });
    };
    follow(m_chkFrom, m_start);
    follow(m_chkBetween, m_startDepth);
    follow(m_chkActivity, nullptr);
    follow(m_chkNitrox, nullptr);
}

// Call once per dialog, after construction: a second call would append the activity entries again.
void frmFilter::load() {
    centerForm(this);
    localizeForm(this);
    m_depthUnit[0]->setText(m_presenter.depthUnitText());
    m_depthUnit[1]->setText(m_presenter.depthUnitText());
    // Texts 1100 to 1112 fill positions 0 to 12, and the position itself is the number compared in
    // the query: text 1103 sits at 3 and filters for 3. Reordering the list would change what is
    // filtered.
    for (int id = 1100; id <= 1112; ++id) m_activity->addItem(getString(id));
    // Adding the first item to an empty list selects it, so the selection is cleared to show that
    // nothing is chosen.
    m_activity->setCurrentIndex(-1);
    // Day, month, year as the program's date mask shows them, and the time to the minute.
    for (QDateTimeEdit* picker : {m_start, m_stop}) {
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        picker->setCalendarPopup(true);
    }
    // Dereferenced without a check because the presenter's constructor sets both dates;
    // readEntries() can set them to none later, so this has to come first.
    m_start->setDateTime(*m_presenter.choices().start);
    m_stop->setDateTime(*m_presenter.choices().stop);
    showEnabledStates();
    forms::registerLoaded(this);
}

// startDate is written only on success; on false it keeps its former value.
bool frmFilter::checkStartDate(QDateTime& startDate) const {
    if (!m_start->dateTime().isValid()) return false;
    startDate = m_start->dateTime();
    return true;
}

bool frmFilter::checkStopDate(QDateTime& stopDate) const {
    if (!m_stop->dateTime().isValid()) return false;
    stopDate = m_stop->dateTime();
    return true;
}

// Copies the controls whether their box is ticked or not; buildDiveFilter() ignores the values
// whose box is off. Storing none for start or stop is how an invalid date reaches the checks
// there.
void frmFilter::readEntries() {
    FilterChoices& c = m_presenter.choices();
    c.deco = m_inDeco->isChecked()   ? FilterChoices::Deco::InDeco
             : m_noDeco->isChecked() ? FilterChoices::Deco::NoDeco
                                     : FilterChoices::Deco::AllDives;
    c.byDate = m_chkFrom->isChecked();
    QDateTime t;
    c.start = checkStartDate(t) ? std::optional<QDateTime>(t) : std::nullopt;
    c.stop = checkStopDate(t) ? std::optional<QDateTime>(t) : std::nullopt;
    c.byDepth = m_chkBetween->isChecked();
    c.lowerDepth = m_startDepth->text();
    c.upperDepth = m_stopDepth->text();
    c.byActivity = m_chkActivity->isChecked();
    c.activity = m_activity->currentIndex();
    c.byGas = m_chkNitrox->isChecked();
    c.gas = m_nitrox->isChecked()       ? FilterChoices::Gas::Nitrox
            : m_bottomTime->isChecked() ? FilterChoices::Gas::BottomTime
                                        : FilterChoices::Gas::Air;
}

void frmFilter::showEnabledStates() {
    m_start->setEnabled(m_presenter.datePickersEnabled());
    m_stop->setEnabled(m_presenter.datePickersEnabled());
    const uint32_t back = m_presenter.depthFieldBackground();
    for (QLineEdit* field : {m_startDepth, m_stopDepth}) {
        field->setEnabled(m_presenter.depthFieldsEnabled());
        QPalette pal = field->palette();
        // fromRgb() ignores the alpha byte, so 0xC0C0C0 gives an opaque grey.
        pal.setColor(QPalette::Base, QColor::fromRgb(back));
        field->setPalette(pal);
    }
    m_activity->setEnabled(m_presenter.activityListEnabled());
    for (QRadioButton* option : {m_air, m_nitrox, m_bottomTime}) option->setEnabled(m_presenter.gasOptionsEnabled());
}

void frmFilter::btnOk_Click() {
    // Needed although toggling a box already copies the entries: the depth fields, pickers,
    // activity list and radio buttons have no signal connected here, so later changes to them
    // would be missed.
    readEntries();
    // A failed check keeps the dialog open with its entries.
    if (m_presenter.ok()) hide();
}

void frmFilter::btnCancel_Click() {
    m_presenter.cancel();
    hide();
}

// QDialog calls this for Escape and for the window's close button, so both leave isOk() false,
// just as Cancel does.
void frmFilter::reject() { btnCancel_Click(); }
