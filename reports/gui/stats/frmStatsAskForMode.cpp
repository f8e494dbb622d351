/*
 * Asks which logbooks the statistics cover and keeps the answer in m_presenter, where the caller
 * reads it after exec() returns. Each button first records its choice there and then goes through
 * chosen(), which closes the dialog. The busy pointer is switched off while the question is up and
 * on again once it is answered. The dialog's result code carries no answer.
 */
#include "gui/stats/frmStatsAskForMode.h"

#include "gui/controls/xpButton.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/ScreenPointer.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"

#include <QCheckBox>
#include <QLabel>

namespace {
QRect px(int l, int t, int w, int h) { return twipsRectToPixels(l, t, w, h); }
}  // namespace

frmStatsAskForMode::frmStatsAskForMode(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStatsAskForMode"));
    setModal(true);
    setProperty("Tag", QStringLiteral("1960"));
    setWindowTitle(QStringLiteral("1960"));
    setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));
    // Fixed dialog border; the client area of the 6075 x 2340 twips window.
    setWindowFrame(*this, WindowFrame::DialogNoControlBox, px(0, 0, 5985, 1920).size());

    m_title = formControls::captioned<QLabel>(this, "lblTitle", px(0, 0, 5985, 495), 1961);
    m_title->setFont(formControls::font(QStringLiteral("Tahoma"), 18, true));
    m_title->setIndent(8);
    formControls::fill(m_title, QColor(0x80, 0x80, 0x80));
    m_title->setStyleSheet(QStringLiteral("color: white;"));

    m_description = formControls::captioned<QLabel>(this, "lblDescription", px(120, 585, 5745, 630), 1962);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_dontShow = formControls::captioned<QCheckBox>(this, "chkDontShowInFuture", px(120, 1245, 5745, 255), 1965);

    // The three buttons on one row at the bottom.
    m_all = formControls::make<xpButton>(this, "btnAllLogbooks", px(120, 1530, 1845, 375), 1963);
    // The buttons start 1950 twips apart, at 120, 2070 and 4020: with a width of 1845 that leaves
    // gaps of 105 and the same margin of 120 on both sides.
    m_current = formControls::make<xpButton>(this, "btnCurrentLogbook", px(2070, 1530, 1845, 375), 1964);
    m_cancel = formControls::make<xpButton>(this, "btnCancel", px(4020, 1530, 1845, 375), 1012);
    m_all->setDefault(true);
    connect(m_all, &xpButton::Click, this, &frmStatsAskForMode::btnAllLogbooks_Click);
    connect(m_current, &xpButton::Click, this, &frmStatsAskForMode::btnCurrentLogbook_Click);
    connect(m_cancel, &xpButton::Click, this, &frmStatsAskForMode::btnCancel_Click);
}

// Must run before exec(), which would otherwise show the question under the hourglass and
// uncentred.
void frmStatsAskForMode::load() {
    // The statistics command set the hourglass; the question waits with the arrow.
    screenPointer::setBusy(false);
    centerForm(this);
    localizeForm(this);
    forms::registerLoaded(this);
}

// The tick is read at the moment of the answer; changing the check box alone has no effect.
void frmStatsAskForMode::btnAllLogbooks_Click() {
    m_presenter.allLogbooks(m_dontShow->isChecked());
    chosen();
}

void frmStatsAskForMode::btnCurrentLogbook_Click() {
    m_presenter.currentLogbook(m_dontShow->isChecked());
    chosen();
}

// The check box is not passed on, so a tick is dropped when the question is cancelled.
void frmStatsAskForMode::btnCancel_Click() {
    m_presenter.cancel();
    chosen();
}

// The close box and Escape answer as Cancel does.
void frmStatsAskForMode::reject() { btnCancel_Click(); }

// Closes with Accepted for Cancel too, since callers go by getStatsMode(). Calling done() rather
// than reject() also matters: reject() leads back here through btnCancel_Click and would never
// end.
void frmStatsAskForMode::chosen() {
    // The caller goes on to read the dives, so the hourglass returns; runStatisticsCommand clears
    // it after loading.
    screenPointer::setBusy(true);
    hide();
    done(QDialog::Accepted);
}
