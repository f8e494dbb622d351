/*
 * Builds the settings window and keeps its controls in step with a DiveComputerSettingsPresenter.
 * The constructor lays out the controls, connects their signals and draws the presenter's initial
 * state. A user's change goes from the control's signal to input(), which changes the presenter
 * and then calls render() to copy the presenter's state back into the controls. m_rendering marks
 * that copying, so that the signals it raises are not taken for user input. load() has to run
 * before the two set buttons have a record to write to.
 */
#include "dcsettings/frmDiveComputerSettings.h"

#include "dcsettings/DcSettingsArtwork.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolTip>

namespace {
const QColor BandGrey(224, 224, 224);
const QColor TitleGrey(128, 128, 128);

// Rows inside a tab page, in twips: a grey band per row with its caption on the
// left and its controls from ControlsLeft on.
constexpr int RowTop = 90, RowPitch = 420, RowHeight = 360;
constexpr int BandLeft = 75, BandWidth = 6210;
constexpr int CaptionLeft = 90, CaptionWidth = 2580;
constexpr int ControlsLeft = 2760;
constexpr int ControlTop = 30, ControlHeight = 300;

QFont tahoma(double points, bool bold = false) { return formControls::font(QStringLiteral("Tahoma"), points, bold); }

// The palette alone does not make a plain child widget paint its background; setAutoFillBackground
// turns that on.
void paint(QWidget* w, const QColor& back, const QColor& text = Qt::black) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Adds one row and returns its frame, which becomes the parent of the row's controls, so their
// positions count from the band's corner. Row 2 starts at 90 + 2 * 420 = 930 twips; row 5, the
// last one used, ends at 90 + 5 * 420 + 360 = 2550, below the tab widget's height of 3225, which
// also has to hold the tab bar.
QFrame* band(QWidget* page, int row, const QString& caption, int left = BandLeft, int width = BandWidth,
             int top = RowTop) {
    auto* b = new QFrame(page);
    b->setGeometry(twipsRectToPixels(left, top + row * RowPitch, width, RowHeight));
    paint(b, BandGrey);
    auto* l = new QLabel(caption, b);
    l->setGeometry(twipsRectToPixels(CaptionLeft, ControlTop, CaptionWidth, ControlHeight));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return b;
}

// Qt makes radio buttons exclusive among those with the same parent. Having the row's frame as
// parent keeps each pair independent of the pairs in other rows.
QRadioButton* option(QFrame* row, const char* name, const QString& caption, int left, int width = 1200) {
    auto* o = formControls::place(new QRadioButton(caption, row), name,
                                  twipsRectToPixels(left, ControlTop, width, ControlHeight));
    return o;
}

// The list starts empty; render() fills it from the presenter's entries.
QComboBox* list(QFrame* row, const char* name, int width = 1200) {
    auto* c = formControls::place(new QComboBox(row), name, twipsRectToPixels(ControlsLeft, 15, width, 330));
    return c;
}

QCheckBox* check(QFrame* row, const char* name) {
    auto* c = formControls::place(new QCheckBox(QStringLiteral("OFF"), row), name,
                                  twipsRectToPixels(ControlsLeft, ControlTop, 1200, ControlHeight));
    return c;
}

QSlider* slider(QFrame* row, const char* name) {
    auto* s = formControls::place(new QSlider(Qt::Horizontal, row), name,
                                  twipsRectToPixels(ControlsLeft, ControlTop, 2520, ControlHeight));
    s->setToolTip(QStringLiteral("1909"));
    return s;
}

// Shows the value of the slider in the same row. The slider ends at 2760 + 2520 = 5280 twips and
// this field starts at 5370, so widening one means moving the other.
QLineEdit* readOnlyText(QFrame* row, const char* name) {
    auto* t = formControls::place(new QLineEdit(row), name,
                                  twipsRectToPixels(ControlsLeft + 2610, ControlTop, 720, ControlHeight));
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight);
    return t;
}

// The buttons form a column at 7800 twips, to the right of the tabs, which end at 1260 + 6435 =
// 7695.
xpButton* button(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* b = formControls::place(new xpButton(caption, parent), name, twipsRectToPixels(7800, top, 1905, 405));
    return b;
}

// The range goes in before the value because QSlider clamps a value to its current range: with a
// maximum of 100 still set, a new value of 150 would end up as 100. Setting the range can itself
// move the old value and raise valueChanged, which input() drops while rendering.
void draw(QSlider* s, const dcform::SliderState& st) {
    s->setRange(st.min, st.max);
    s->setSingleStep(st.smallStep);
    s->setPageStep(st.largeStep);
    s->setValue(st.value);
    s->setEnabled(st.enabled);
}

// Refills the list only when its entries differ, so an ordinary redraw leaves the items alone. The
// selection is set after that, because clear() drops it and addItems() on an empty box selects the
// first entry.
void draw(QComboBox* c, const dcform::ListState& st) {
    QStringList shown;
    for (int i = 0; i < c->count(); ++i) shown << c->itemText(i);
    if (shown != st.entries) {
        c->clear();
        c->addItems(st.entries);
    }
    c->setCurrentIndex(st.selected);
}

void draw(QRadioButton* first, QRadioButton* second, const dcform::OptionPair& st) {
    // Neither selected is a state of its own (before a record is shown), which
    // exclusive buttons cannot take back once one is on.
    first->setAutoExclusive(false);
    second->setAutoExclusive(false);
    first->setChecked(st.first);
    second->setChecked(st.second);
    // Exclusivity returns only after both buttons have their state, so the user's next choice
    // switches the other one off again.
    first->setAutoExclusive(true);
    second->setAutoExclusive(true);
}

void draw(QCheckBox* c, bool ticked) {
    c->setChecked(ticked);
    c->setText(DiveComputerSettingsPresenter::checkCaption(ticked));
}

void draw(QLineEdit* t, const QString& text) {
    // Setting the text resets the cursor and any selection, so unchanged text is left as it is.
    if (t->text() != text) t->setText(text);
}
}  // namespace

frmDiveComputerSettings::frmDiveComputerSettings(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDiveComputerSettings"));
    // Closing the window also deletes it, and the presenter's record with it, so a pointer kept
    // elsewhere must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The window keeps its design captions: it is not translated.
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFrame(*this, WindowFrame::FixedSingle, twipsRectToPixels(0, 0, 9765, 5670).size());
    setFont(tahoma(8.25));

    lblTitle = formControls::place(new QLabel(QStringLiteral("xxxx Dive Computer Settings"), this), "lblTitle",
                                   twipsRectToPixels(30, 15, 9705, 480));
    lblTitle->setFont(tahoma(18, true));
    paint(lblTitle, TitleGrey, Qt::white);

    picStrip = formControls::place(new QLabel(this), "picStrip", twipsRectToPixels(30, 525, 1155, 5040));
    // The strip is painted at the label's size, so the label needs its geometry first.
    picStrip->setPixmap(dcartwork::settingsStrip(picStrip->size()));

    tabSettings = formControls::place(new QTabWidget(this), "tabSettings", twipsRectToPixels(1260, 525, 6435, 3225));
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    auto* tab2 = new QWidget;
    tabSettings->addTab(tab0, QStringLiteral("Tab 0"));
    tabSettings->addTab(tab1, QStringLiteral("Tab 1"));
    tabSettings->addTab(tab2, QStringLiteral("Tab 2"));
    buildGeneralTab(tab0);
    buildModeTab(tab1);
    buildTankTab(tab2);
    buildDateFrame();

    btnReadData = button(this, "btnReadData", QStringLiteral("xxxx Read Data"), 615);
    btnSetData = button(this, "btnSetData", QStringLiteral("xxxx Set Data"), 1080);
    btnReadDateTime = button(this, "btnReadDateTime", QStringLiteral("xxxx Read Date/Time"), 3960);
    btnSetDateTime = button(this, "btnSetDateTime", QStringLiteral("xxxx Set Date/Time"), 4425);
    btnClose = button(this, "btnClose", QStringLiteral("1013 Close"), 5160);

    // Both calls need the controls to exist, so they come last. The first drawing shows the
    // presenter's state before any record is loaded.
    connectInput();
    render();
}

// In each pair the left button stands for the `first` of the presenter's option pair: metres,
// Celsius and salt. The right one starts 1350 twips further on, which leaves 150 after the 1200
// wide first button.
void frmDiveComputerSettings::buildGeneralTab(QWidget* page) {
    QFrame* depth = band(page, 0, QStringLiteral("xxxx Depth Unit:"));
    otpMT = option(depth, "otpMT", QStringLiteral("mt"), ControlsLeft);
    optFT = option(depth, "optFT", QStringLiteral("ft"), ControlsLeft + 1350);
    QFrame* temperature = band(page, 1, QStringLiteral("xxxx Temperature Unit:"));
    optC = option(temperature, "optC", QStringLiteral("C°"), ControlsLeft);
    optF = option(temperature, "optF", QStringLiteral("F°"), ControlsLeft + 1350);
    cmbProgram = list(band(page, 2, QStringLiteral("1430 Program:")), "cmbProgram");
    QFrame* water = band(page, 3, QStringLiteral("1431 Water:"));
    optSalt = option(water, "optSalt", QStringLiteral("Salt"), ControlsLeft);
    optFresh = option(water, "optFresh", QStringLiteral("Fresh"), ControlsLeft + 1350);
    chkUNCAscent = check(band(page, 4, QStringLiteral("1444 Uncontrolled Ascent:")), "chkUNCAscent");
    chkBeep = check(band(page, 5, QStringLiteral("1462 Sound Alarm:")), "chkBeep");
}

// The mode list is 1800 twips wide instead of the usual 1200. The mix is changed only through the
// slider, since its text field is read-only.
void frmDiveComputerSettings::buildModeTab(QWidget* page) {
    cmbMode = list(band(page, 0, QStringLiteral("xxxx Mode:")), "cmbMode", 1800);
    QFrame* o2 = band(page, 1, QStringLiteral("1909 % Oxigen Mix:"));
    sliderO2Mix = slider(o2, "sliderO2Mix");
    txtO2Mix = readOnlyText(o2, "txtO2Mix");
    cmbPPO2Max = list(band(page, 2, QStringLiteral("1910 PPO2 Max:")), "cmbPPO2Max");
}

// Litre/bar is the `first` of the unit pair. The unit chosen in row 0 affects the rows below it,
// and their new ranges, texts and entries arrive through render().
void frmDiveComputerSettings::buildTankTab(QWidget* page) {
    QFrame* unit = band(page, 0, QStringLiteral("xxxx Volume/Pressure Unit:"));
    optBAR = option(unit, "optBAR", QStringLiteral("lt/bar"), ControlsLeft);
    optPSI = option(unit, "optPSI", QStringLiteral("cu.ft/psi"), ControlsLeft + 1350);
    QFrame* volume = band(page, 1, QStringLiteral("xxxx Volume:"));
    sliderVolume = slider(volume, "sliderVolume");
    txtVolume = readOnlyText(volume, "txtVolume");
    QFrame* pressure = band(page, 2, QStringLiteral("xxxx Pressure:"));
    sliderPressure = slider(pressure, "sliderPressure");
    txtPressure = readOnlyText(pressure, "txtPressure");
    chkReserveAlarm = check(band(page, 3, QStringLiteral("xxxx Reserve Alarm:")), "chkReserveAlarm");
    cmb100Reserve = list(band(page, 4, QStringLiteral("xxxx 100bar/1450psi Reserve")), "cmb100Reserve");
    cmb50Reserve = list(band(page, 5, QStringLiteral("xxxx 50bar/725psi Reserve")), "cmb50Reserve");
}

// The two date rows use the same band as the tabs, but start at 285 twips to clear the group box
// title. The second ends at 285 + 420 + 360 = 1065, just inside the frame's height of 1110.
void frmDiveComputerSettings::buildDateFrame() {
    frameDateTime = formControls::place(new QGroupBox(QStringLiteral("Date/Time Setting"), this), "frameDateTime",
                                        twipsRectToPixels(1260, 3825, 6435, 1110));
    // The control pointers are taken by reference, so the helper fills in the window's own
    // members.
    auto picker = [](QFrame* row, QDateEdit*& date, const char* dateName, QTimeEdit*& time, const char* timeName) {
        date = formControls::place(new QDateEdit(row), dateName, twipsRectToPixels(ControlsLeft, 15, 1650, 330));
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        // QDateEdit's default range starts in 1752, so without this call earlier dates that the
        // presenter accepts could not be shown.
        date->setDateRange(DiveComputerSettingsPresenter::FirstDate, DiveComputerSettingsPresenter::LastDate);
        time = formControls::place(new QTimeEdit(row), timeName, twipsRectToPixels(ControlsLeft + 1740, 15, 1410, 330));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    };
    picker(band(frameDateTime, 0, QStringLiteral("xxxx PC New Date - Time"), 90, 6255, 285), dateDC, "dateDC", timeDC,
           "timeDC");
    picker(band(frameDateTime, 1, QStringLiteral("xxxx User Date - Time"), 90, 6255, 285), dateUser, "dateUser",
           timeUser, "timeUser");
}

// The one way in for user changes. The whole window is redrawn after a change because one input
// can alter several controls, as the tank unit does, and because the presenter may settle on a
// value other than the one sent. While render() runs the call is dropped; otherwise a half-drawn
// control would write its passing value into the presenter.
template <typename F>
void frmDiveComputerSettings::input(F&& change) {
    if (m_rendering) return;
    change(m_presenter);
    render();
}

void frmDiveComputerSettings::connectInput() {
    using P = DiveComputerSettingsPresenter;
    // `clicked` comes from the user's mouse or keys and not from setChecked(), so drawing a pair
    // does not raise it.
    auto onClick = [this](QRadioButton* o, auto apply) {
        connect(o, &QRadioButton::clicked, this, [this, apply] { input(apply); });
    };
    onClick(otpMT, [](P& p) { p.chooseMetres(true); });
    onClick(optFT, [](P& p) { p.chooseMetres(false); });
    onClick(optC, [](P& p) { p.chooseCelsius(true); });
    onClick(optF, [](P& p) { p.chooseCelsius(false); });
    onClick(optSalt, [](P& p) { p.chooseSalt(true); });
    onClick(optFresh, [](P& p) { p.chooseSalt(false); });
    onClick(optBAR, [](P& p) { p.chooseLitreBar(); });
    onClick(optPSI, [](P& p) { p.chooseCubicFeetPsi(); });

    // Unlike `clicked`, `toggled` is also raised by setChecked() in render(); the check in input()
    // filters those out.
    auto onTick = [this](QCheckBox* c, void (P::*apply)(bool)) {
        connect(c, &QCheckBox::toggled, this, [this, apply](bool on) { input([&](P& p) { (p.*apply)(on); }); });
    };
    onTick(chkUNCAscent, &P::setUncontrolledAscent);
    onTick(chkBeep, &P::setBeep);
    onTick(chkReserveAlarm, &P::setReserveAlarm);

    // Refilling a list raises this signal too, with index -1 when it is cleared. Those come during
    // render() and are ignored, so the presenter gets only indexes the user picked.
    auto onSelect = [this](QComboBox* c, void (P::*apply)(int)) {
        connect(c, &QComboBox::currentIndexChanged, this,
                [this, apply](int i) { input([&](P& p) { (p.*apply)(i); }); });
    };
    onSelect(cmbProgram, &P::selectProgram);
    onSelect(cmbMode, &P::selectMode);
    onSelect(cmbPPO2Max, &P::selectPPO2);
    onSelect(cmb100Reserve, &P::selectReserve100);
    onSelect(cmb50Reserve, &P::selectReserve50);

    // The window's own changes are drawn with m_rendering set, so these only
    // see the user's moves (mouse or keys), as a scroll of the slider.
    connect(sliderO2Mix, &QSlider::valueChanged, this, [this](int v) { input([&](P& p) { p.o2Moved(v); }); });
    connect(sliderPressure, &QSlider::valueChanged, this,
            [this](int v) { input([&](P& p) { p.pressureChanged(v); }); });
    connect(sliderVolume, &QSlider::valueChanged, this, [this](int v) {
        // The presenter has to take the new value first, because the tip below is read from its
        // state. The tip appears only while the handle is dragged, not for moves by key.
        input([&](P& p) { p.volumeMoved(v); });
        if (sliderVolume->isSliderDown())
            QToolTip::showText(QCursor::pos(), m_presenter.state().volumeTip, sliderVolume);
    });

    // The pickers report date and time separately, and the presenter keeps them as separate
    // values. They reach the record only through the set buttons.
    connect(dateDC, &QDateEdit::dateChanged, this, [this](QDate d) { input([&](P& p) { p.setDateDC(d); }); });
    connect(timeDC, &QTimeEdit::timeChanged, this, [this](QTime t) { input([&](P& p) { p.setTimeDC(t); }); });
    connect(dateUser, &QDateEdit::dateChanged, this, [this](QDate d) { input([&](P& p) { p.setDateUser(d); }); });
    connect(timeUser, &QTimeEdit::timeChanged, this, [this](QTime t) { input([&](P& p) { p.setTimeUser(t); }); });

    // These go through input() as well, so the window is redrawn from the presenter's state after
    // the record is written.
    connect(btnSetData, &xpButton::Click, this, [this] { input([](P& p) { p.setData(); }); });
    connect(btnSetDateTime, &xpButton::Click, this, [this] { input([](P& p) { p.setDateTime(); }); });
    // "Read Data", "Read Date/Time" and "Close" do nothing: no device is read
    // here, and the window closes through its title bar.
}

// Call this after construction and before the window is used. The presenter makes a new record
// here, so calling it again replaces the earlier record and what the controls showed.
void frmDiveComputerSettings::load() {
    forms::registerLoaded(this);
    centerForm(this);
    m_presenter.load();
    render();
    tabSettings->setCurrentIndex(0);
}

// Copies the presenter's whole state into the controls. The flag has to stay set from the first
// setter to the last, since many of them raise change signals at once. An early return that
// skipped the last line would leave the window deaf to input. The reference `s` stays steady
// meanwhile because input() refuses changes.
void frmDiveComputerSettings::render() {
    m_rendering = true;
    const dcform::State& s = m_presenter.state();
    draw(otpMT, optFT, s.depthUnit);
    draw(optC, optF, s.temperatureUnit);
    draw(cmbProgram, s.program);
    draw(optSalt, optFresh, s.water);
    draw(chkUNCAscent, s.uncontrolledAscent);
    draw(chkBeep, s.beep);

    draw(cmbMode, s.mode);
    draw(sliderO2Mix, s.o2);
    draw(txtO2Mix, s.o2Text);
    draw(cmbPPO2Max, s.ppo2);

    draw(optBAR, optPSI, s.tankUnit);
    draw(sliderVolume, s.volume);
    draw(txtVolume, s.volumeText);
    // The tip is on screen only during a drag, so its text is also kept as a property of the
    // slider, where it can be read at other times.
    sliderVolume->setProperty("Text", s.volumeTip);
    draw(sliderPressure, s.pressure);
    draw(txtPressure, s.pressureText);
    draw(chkReserveAlarm, s.reserveAlarm);
    draw(cmb100Reserve, s.reserve100);
    draw(cmb50Reserve, s.reserve50);

    // An invalid date or time leaves its picker showing what it had.
    if (s.dateDC.isValid()) dateDC->setDate(s.dateDC);
    if (s.timeDC.isValid()) timeDC->setTime(s.timeDC);
    if (s.dateUser.isValid()) dateUser->setDate(s.dateUser);
    if (s.timeUser.isValid()) timeUser->setTime(s.timeUser);
    m_rendering = false;
}
