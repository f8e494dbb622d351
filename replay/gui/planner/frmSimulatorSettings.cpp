/*
 * Builds a fixed-size modal form from twip coordinates and leaves the decisions to the presenter
 * it owns. Input travels from a widget's signal to the presenter, which answers through two
 * callbacks: changed runs sync(), which copies its state back into the widgets, and hide takes the
 * dialog off the screen. The m_syncing flag is shared by sync() and the slider and list handlers,
 * so that a refresh is not taken for input. load() has to follow construction, because it
 * localises the form, places it and fills the widgets for the first time.
 */
#include "planner/frmSimulatorSettings.h"

#include "gui/controls/xpButton.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

namespace {
constexpr int kWidth = 5865, kHeight = 3735;
// The client area stands here on the screen: the dialog is not centred.
constexpr int kLeft = 2745, kTop = 3285;
// Option buttons have no size of their own in the layout: wide enough for their texts.
constexpr int kOptionWidth = 1935, kOptionHeight = 255;

// Layout numbers are twips, 15 to a pixel: the 5865 by 3735 client area becomes 391 by 249 pixels.
QRect px(int l, int t, int w, int h) { return twipsRectToPixels(l, t, w, h); }

QGroupBox* makeFrame(QWidget* parent, const char* name, QRect where, int tag) {
    return formControls::captioned<QGroupBox>(parent, name, where, tag);
}

QRadioButton* option(QWidget* parent, const char* name, int left, int top, int tag) {
    return formControls::captioned<QRadioButton>(parent, name, px(left, top, kOptionWidth, kOptionHeight), tag);
}
}  // namespace

frmSimulatorSettings::frmSimulatorSettings(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSimulatorSettings"));
    setProperty("Tag", QStringLiteral("1900"));
    setWindowTitle(QStringLiteral("1900"));
    setModal(true);
    setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));
    setWindowFrame(*this, WindowFrame::Dialog, px(0, 0, kWidth, kHeight).size());

    m_title = formControls::captioned<QLabel>(this, "lblTitle", px(60, 30, 5760, 480), 1900);
    m_title->setFont(formControls::font(QStringLiteral("Tahoma"), 18, true));
    formControls::fill(m_title, QColor(128, 128, 128));
    m_title->setStyleSheet(QStringLiteral("color: #FFFFFF; background: #808080;"));

    m_frames[0] = makeFrame(this, "Frame1", px(60, 570, 2235, 1275), 1901);
    // Radio buttons exclude each other only among siblings. Having the frame as parent keeps the
    // gas pair independent of the four altitude options in the next frame.
    m_optionAir = option(m_frames[0], "optionAir", 180, 330, 1902);
    m_optionNitrox = option(m_frames[0], "optionNitrox", 180, 675, 1903);

    m_frames[1] = makeFrame(this, "Frame2", px(45, 1905, 2235, 1740), 1904);
    m_optionP[0] = option(m_frames[1], "optionP0", 180, 330, 1905);
    m_optionP[1] = option(m_frames[1], "optionP1", 180, 675, 1906);
    m_optionP[2] = option(m_frames[1], "optionP2", 195, 1035, 1907);
    m_optionP[3] = option(m_frames[1], "optionP3", 195, 1380, 1908);

    m_frames[2] = makeFrame(this, "Frame3", px(2595, 600, 3180, 1215), 1909);
    m_slider = formControls::make<QSlider>(m_frames[2], "sliderPercO2", px(255, 465, 2730, 345));
    m_slider->setOrientation(Qt::Horizontal);
    // Setting the range can move the slider's value, and adding items to the empty list below
    // selects the first one. Both happen before the signals are connected, so neither reaches the
    // presenter as a user's choice.
    m_slider->setRange(SimulatorSettingsPresenter::MIN_O2, SimulatorSettingsPresenter::MAX_O2);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(5);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setToolTip(QStringLiteral("1909"));

    m_frames[3] = makeFrame(this, "Frame4", px(2595, 2010, 3180, 945), 1910);
    m_ppo2 = formControls::make<QComboBox>(m_frames[3], "cmbPPO2Max", px(195, 300, 2865, 315));
    m_ppo2->setEditable(false);
    m_ppo2->addItems(SimulatorSettingsPresenter::ppo2Entries());

    m_ok = formControls::make<xpButton>(this, "cmdOk", px(3150, 3270, 1245, 375), 1010);
    m_cancel = formControls::make<xpButton>(this, "cmdCancel", px(4530, 3270, 1245, 375), 1012);

    // clicked comes from the user and not from setChecked(), so the option buttons need no
    // m_syncing test.
    connect(m_optionAir, &QRadioButton::clicked, this, [this] { m_presenter.optionAirClick(); });
    connect(m_optionNitrox, &QRadioButton::clicked, this, [this] { m_presenter.optionNitroxClick(); });
    for (int i = 0; i < 4; ++i)
        connect(m_optionP[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { m_presenter.altitudeClick(i); });
    // valueChanged also fires when sync() calls setValue(). Without the test, a refresh would call
    // back into the presenter while it is still reporting a change.
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
        if (!m_syncing) m_presenter.percO2Change(v);
    });
    connect(m_ppo2, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_syncing) m_presenter.ppo2Change(i);
    });
    connect(m_ok, &xpButton::Click, this, [this] { m_presenter.ok(); });
    connect(m_cancel, &xpButton::Click, this, [this] { m_presenter.cancel(); });
    m_presenter.changed = [this] { sync(); };
    // Hiding a QDialog also ends its exec() loop, so this callback is what returns control to a
    // modal caller.
    m_presenter.hide = [this] { hide(); };
}

void frmSimulatorSettings::load() {
    localizeForm(this);
    // The designed place of the client area, converted at 15 twips a pixel.
    setGeometry(QRect(QPoint(twips::toPixels(kLeft), twips::toPixels(kTop)), size()));
    forms::registerLoaded(this);
    sync();
}

void frmSimulatorSettings::sync() {
    m_syncing = true;
    // Qt ignores setChecked(false) on the checked button of an exclusive group. Going from air to
    // nitrox, this line does nothing and the next one moves the mark.
    m_optionAir->setChecked(m_presenter.isAirSelected());
    m_optionNitrox->setChecked(m_presenter.isNitroxSelected());
    // The option is used directly as an index, so it must stay within 0 to 3. Checking one button
    // clears its siblings.
    m_optionP[static_cast<size_t>(m_presenter.altitudeOption())]->setChecked(true);
    m_slider->setValue(m_presenter.percO2());
    m_ppo2->setCurrentIndex(m_presenter.ppo2Index());
    const bool gas = m_presenter.isGasEnabled();
    // Disabling a frame also disables the widgets inside it, which covers the slider.
    m_frames[2]->setEnabled(gas);
    m_frames[3]->setEnabled(gas);
    m_ppo2->setEnabled(gas);
    m_syncing = false;
}

void frmSimulatorSettings::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Activation: checked once the dialog is on screen, so its message box
    // stands over it and the modal show can end.
    QTimer::singleShot(0, this, [this] {
        // The dialog may have been hidden again before the timer fires; activate() is then
        // skipped.
        if (isVisible()) m_presenter.activate();
    });
}

// QDialog::reject() is not called, so the dialog goes away only when the presenter uses its hide
// callback.
void frmSimulatorSettings::reject() {
    // Escape works as Cancel.
    m_presenter.cancel();
}

void frmSimulatorSettings::closeEvent(QCloseEvent* e) {
    if (isVisible()) {
        // The close box counts as Cancel: the dialog only hides.
        m_presenter.closeRequest();
        // Ignoring the event keeps Qt from closing the window by itself; a close that arrives
        // while the dialog is hidden is accepted below.
        e->ignore();
        return;
    }
    e->accept();
}
