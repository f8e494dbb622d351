/*
 * Draws the dive planner window and passes user input on, while PlannerState holds every decision
 * about the plan. Button clicks, slider moves, chart signals and timer ticks go into m_state; it
 * answers through the PlannerViews overrides, which drive the chart, the dive computer screen and
 * the tissue bars, and through its changed callback, which runs sync(). Construction builds the
 * controls, but the window is usable only after load() has returned true, since the dive computer
 * screen is created there. relayout() measures the panes, lets layoutPanes() place them and
 * applies the answer. Closing silences the floating windows before it unloads them.
 */
#include "planner/frmSimulator.h"

#include "DisplayTissue.h"
#include "Profile.h"
#include "chart/DiveGraph.h"
#include "display/DisplayControl.h"
#include "display/DisplayFactory.h"
#include "engine/PrinterManager.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/HourglassCursor.h"
#include "gui/platform/Localize.h"
#include "gui/platform/ScreenPointer.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/windows/PrintCommand.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "planner/PaneLayout.h"
#include "planner/SimulatorArtwork.h"
#include "planner/frmSimulatorSave.h"
#include "planner/frmSimulatorSettings.h"
#include "platform/AppError.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "texts/Texts.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

namespace {

QRect px(int left, int top, int width, int height) { return twipsRectToPixels(left, top, width, height); }

// The screen's place in the window when it is created, twips.
const QRect kDisplayPlace(15, 630, 3975, 4830);
// Toolbar picture sizes, pixels.
constexpr int kToolbarPicture = 16;
constexpr int kStepPicture = 36;
// "Choose your dive computer": the planner needs the screen and the model of one.
constexpr int32_t kChooseDiveComputer = 2093;

// One toolbar button as data. The key becomes the action's object name and the argument of the
// click handler, so it ties together the table, button(), sync() and the handler's comparisons.
// toolTip is a text number, set on the action as digits, such as "1851".
struct ButtonSpec {
    const char* key;
    const char* picture;
    int toolTip;
    bool checkable;
    bool separatorAfter;
};

// The pictures named here are the starting ones; sync() swaps dcOFF with dcON and tissueOFF with
// tissueON as the views are switched. Only the three checkable entries make use of the down flag
// in leftToolbarClicked().
const ButtonSpec kLeftButtons[] = {
    {"DIVE_COMPUTER", "dcOFF", 1851, true, false}, {"TISSUE", "tissueOFF", 1852, true, true},
    {"SAVE", "SAVE", 1872, false, true},           {"PRINT", "PRINT", 1869, false, false},
    {"PREVIEW", "PREVIEW", 1870, false, true},     {"DEPTH_CHANGE", "DEPTH_CHANGE", 1857, true, true},
    {"SETTINGS", "SETTINGS", 1858, false, false},
};

// Keys are compared case-sensitively, so "play" and "FIRST" must be spelled the same way here, in
// sync() and in recorderClicked(). They must also differ from the keys of the left toolbar,
// because button() searches both bars and returns the first match.
const ButtonSpec kRecorderButtons[] = {
    {"play", "play", 1864, false, false},   {"pause", "pause", 1865, false, false},
    {"stop", "stop", 1866, false, false},   {"undo", "undo", 1867, false, true},
    {"FIRST", "FIRST", 1853, false, false}, {"PREVIOUS", "PREVIOUS", 1854, false, false},
    {"NEXT", "NEXT", 1855, false, false},   {"LAST", "LAST", 1856, false, false},
};

// Holds the one loaded planner. The QPointer becomes null by itself when the window is destroyed,
// so loaded() cannot hand out a dangling pointer.
QPointer<frmSimulator>& instance() {
    static QPointer<frmSimulator> window;
    return window;
}

// Adds one action per entry in table order. The half-open range begin to end lets tables of
// different length share the code.
void fillToolbar(QToolBar* bar, const ButtonSpec* begin, const ButtonSpec* end,
                 const std::function<void(QString, bool)>& click) {
    for (const ButtonSpec* b = begin; b != end; ++b) {
        QAction* a = bar->addAction(simulatorArtwork::icon(QLatin1String(b->picture), kToolbarPicture), QString());
        a->setObjectName(QLatin1String(b->key));
        a->setToolTip(QString::number(b->toolTip));
        a->setCheckable(b->checkable);
        // Listens to triggered, which a user's click sends and setChecked() does not. sync() can
        // therefore correct the check marks without starting the command again. Key and handler
        // are captured by value because both must outlive this call.
        QObject::connect(a, &QAction::triggered, bar,
                         [click, key = QString::fromLatin1(b->key)](bool down) { click(key, down); });
        if (b->separatorAfter) bar->addSeparator();
    }
}

}  // namespace

frmSimulator* frmSimulator::loaded() { return instance(); }

// Builds the controls and wires the callbacks, but creates no dive computer screen and starts no
// clock; load() does that. The window deletes itself once closed, so a caller must not keep a
// plain pointer to it beyond that.
frmSimulator::frmSimulator(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmSimulator"));
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("Tag", QStringLiteral("1850"));
    setWindowTitle(QStringLiteral("1850"));
    setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));
    setWindowFrame(*this, WindowFrame::Sizable, QSize(twips::toPixels(kDesignWidth), twips::toPixels(kDesignHeight)));
    build();
    // Set only after build(), because sync() uses the labels, buttons and timer without checking
    // that they exist.
    m_state.changed = [this] { sync(); };
    connect(&m_timer, &QTimer::timeout, this, [this] { clockTick(); });
    // A floating window closed by the user (or by another host) gives its view back.
    m_floatingDisplay.closed = [this] {
        // While the planner itself is closing, a floating window that goes away must not be
        // reported as the user's act, or the state would try to bring the docked view back into a
        // window being torn down.
        if (!m_unloading) m_state.floatingDisplayClosed();
    };
    m_floatingTissue.closed = [this] {
        if (!m_unloading) m_state.floatingTissueClosed();
    };
}

// The callback is cut first so that nothing run during destruction can reach sync() and its
// controls. The instance is cleared only if it is this window: a newer planner may already have
// been loaded in its place.
frmSimulator::~frmSimulator() {
    m_state.changed = nullptr;
    if (instance() == this) instance() = nullptr;
}

// Creates the controls that do not depend on the configured dive computer. Only the toolbar
// orientation and the final places are left to relayout().
void frmSimulator::build() {
    m_toolbarLeft = new QToolBar(this);
    m_toolbarLeft->setObjectName(QStringLiteral("toolbarLeft"));
    m_toolbarLeft->setIconSize(QSize(kToolbarPicture, kToolbarPicture));
    m_toolbarLeft->setMovable(false);
    fillToolbar(m_toolbarLeft, std::begin(kLeftButtons), std::end(kLeftButtons),
                [this](const QString& key, bool down) { leftToolbarClicked(key, down); });

    m_tissue = new DisplayTissue(this);
    m_tissue->setObjectName(QStringLiteral("DisplayTissue1"));
    m_tissue->setTextBase(300);
    m_tissue->setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));

    m_chart = new DiveGraph(this);
    m_chart->setObjectName(QStringLiteral("DiveGraph1"));
    m_chart->setSimulationMode(true);
    m_chart->setScaleMode(1);
    m_chart->setDiverOn(true);
    connect(m_chart, &DiveGraph::DiverMovement, this, [this](int16_t step) {
        // The chart's own rule: what its handlers raise does not stop it.
        try {
            m_state.diverMovement(step);
        } catch (const AppError&) {
        }
    });
    connect(m_chart, &DiveGraph::DepthChange, this,
            [this](float depth, int16_t step) { m_state.depthChange(depth, step); });

    m_vSplitter = new QFrame(this);
    m_vSplitter->setObjectName(QStringLiteral("verticalSplitter"));
    m_vSplitter->setFrameShape(QFrame::VLine);
    m_hSplitter = new QFrame(this);
    m_hSplitter->setObjectName(QStringLiteral("horizontalSplitter"));
    m_hSplitter->setFrameShape(QFrame::HLine);
    buildFrame();
}

// Everything below is a child of m_frame and placed relative to it, so relayout() moves the whole
// recorder panel by setting one geometry.
void frmSimulator::buildFrame() {
    using formControls::make;
    m_frame = make<QFrame>(this, "frameSimulator", px(4170, 5910, 7275, kFrameHeight));
    m_frame->setFrameShape(QFrame::StyledPanel);

    m_toolbar1 = make<QToolBar>(m_frame, "Toolbar1", px(60, 45, 3900, 390));
    m_toolbar1->setIconSize(QSize(kToolbarPicture, kToolbarPicture));
    fillToolbar(m_toolbar1, std::begin(kRecorderButtons), std::end(kRecorderButtons),
                [this](const QString& key, bool) { recorderClicked(key); });

    m_lblRealTime = make<QLabel>(m_frame, "lblRealTime", px(120, 600, 1950, 630));
    QFont big = formControls::font(QStringLiteral("Arial"), 20.25, true);
    big.setItalic(true);
    m_lblRealTime->setFont(big);
    m_lblRealTime->setText(QStringLiteral("00:00"));

    m_btnStepUp = make<QToolButton>(m_frame, "btnStepUp", px(2280, 540, 630, 630));
    m_btnStepDown = make<QToolButton>(m_frame, "btnStepDown", px(3030, 540, 630, 630));
    for (auto [button, picture, tip] :
         {std::tuple{m_btnStepUp, "stepUp", 1860}, std::tuple{m_btnStepDown, "stepDown", 1861}}) {
        button->setCheckable(true);
        button->setIcon(simulatorArtwork::icon(QLatin1String(picture), kStepPicture));
        button->setIconSize(QSize(kStepPicture, kStepPicture));
        button->setToolTip(QString::number(tip));
        button->setAutoRaise(false);
    }
    // clicked, unlike toggled, is not sent by setChecked(), so sync() can raise one step button
    // when the state wants it up without reporting a click back to the state.
    connect(m_btnStepUp, &QToolButton::clicked, this, [this](bool down) { m_state.stepUpClicked(down); });
    connect(m_btnStepDown, &QToolButton::clicked, this, [this](bool down) { m_state.stepDownClicked(down); });

    m_lblTimer = make<QLabel>(m_frame, "lblTimer", px(3900, 60, 3240, 255), 1859);
    m_sliderVelocity = make<QSlider>(m_frame, "sliderVelocity", px(3840, 315, 3300, 450));
    m_sliderVelocity->setOrientation(Qt::Horizontal);
    // The range comes before the value, since QSlider clamps a value to the range it has at that
    // moment. The connection comes last, so that setting the start value is not reported as a
    // change made by the user.
    m_sliderVelocity->setRange(PlannerState::kVelocityMin, PlannerState::kVelocityMax);
    m_sliderVelocity->setSingleStep(1);
    m_sliderVelocity->setPageStep(5);
    m_sliderVelocity->setTickPosition(QSlider::TicksBelow);
    m_sliderVelocity->setTickInterval(1);
    m_sliderVelocity->setValue(PlannerState::kVelocityStart);
    m_sliderVelocity->setToolTip(QStringLiteral("1862"));
    connect(m_sliderVelocity, &QSlider::valueChanged, this, [this](int v) { m_state.velocityChanged(v); });

    m_lblModTimer = make<QLabel>(m_frame, "lblModTimer", px(3900, 840, 3240, 255));
    m_sliderModTimer = make<QSlider>(m_frame, "sliderModTimer", px(3840, 1095, 3300, 375));
    m_sliderModTimer->setOrientation(Qt::Horizontal);
    // Same order as for the speed slider: range, value, then connection. Arrow keys and page
    // clicks both move this one by 100.
    m_sliderModTimer->setRange(PlannerState::kClockMin, PlannerState::kClockMax);
    m_sliderModTimer->setSingleStep(100);
    m_sliderModTimer->setPageStep(100);
    m_sliderModTimer->setTickPosition(QSlider::NoTicks);
    m_sliderModTimer->setValue(PlannerState::kClockMin);
    m_sliderModTimer->setToolTip(QStringLiteral("1863"));
    connect(m_sliderModTimer, &QSlider::valueChanged, this, [this](int v) { m_state.clockChanged(v); });
}

// Searches the left toolbar first, then the recorder's, and returns nullptr for an unknown key.
// Separators are actions too, but have no object name, so a real key does not match them.
QAction* frmSimulator::button(const QString& key) const {
    for (QToolBar* bar : {m_toolbarLeft, m_toolbar1}) {
        for (QAction* a : bar->actions()) {
            if (a->objectName() == key) return a;
        }
    }
    return nullptr;
}

// The state gets a pointer to the link object inside this window, not a copy, so the callback may
// be replaced by a later call. The main window is held by a QPointer and reads as null once it has
// been destroyed.
void frmSimulator::setMainForm(QWidget* window, std::function<void(const QString&)> simulationSaved) {
    m_mainWindow = window;
    m_mainForm.saved = std::move(simulationSaved);
    m_state.setMainForm(&m_mainForm);
}

// Opens the planner in a fixed order: texts, dive computer screen, state, registration, layout,
// clock. On failure it returns before the window is registered or the timer started, so loaded()
// does not report it.
bool frmSimulator::load() {
    localizeForm(this);
    const int32_t code = Settings::instance().currentDiveComputer();
    const std::optional<QString> classId = displayClassIdentifier(code);
    if (classId) m_display = createDisplayByClassIdentifier(*classId, this);
    // Catches both ways to end up without a screen: the configured code has no class identifier,
    // or the factory returned nothing for the one it has. The busy pointer is taken back before
    // the message so that the user does not face an hourglass over it.
    if (!m_display) {
        screenPointer::setBusy(false);
        msgBox(getString(kChooseDiveComputer), MsgStyle::Exclamation);
        return false;
    }
    m_display->setObjectName(QStringLiteral("DiveComputerDisplay1"));
    m_display->setGeometry(
        px(kDisplayPlace.left(), kDisplayPlace.top(), kDisplayPlace.width(), kDisplayPlace.height()));
    m_display->show();
    // The screen is created after the other children and would otherwise lie on top of them; this
    // puts it at the bottom of the stack.
    m_display->lower();

    // Must follow the creation of the screen, because the display overrides that the state may
    // call use m_display unchecked. m_loaded is set afterwards, which keeps resizeEvent() from
    // laying out a half-opened window.
    m_state.open();
    m_loaded = true;
    forms::registerLoaded(this);
    instance() = this;
    relayout();
    centerForm(this);
    screenPointer::setBusy(false);
    sync();
    // The interval is given here explicitly, since the sync() just before leaves a timer alone
    // that is not yet running.
    m_timer.start(m_state.interval());
    return true;
}

// Copies the state into the controls, and takes nothing back from them. It may run at any time and
// any number of times, as it derives every value afresh.
void frmSimulator::sync() {
    const PlannerState& s = m_state;
    m_lblRealTime->setText(s.timeText());
    m_lblTimer->setText(s.speedText());
    m_lblModTimer->setText(s.clockText());
    const struct {
        const char* key;
        bool enabled;
    } states[] = {{"play", s.playEnabled()},
                  {"pause", s.pauseEnabled()},
                  {"stop", s.stopEnabled()},
                  {"undo", s.undoEnabled()},
                  {"FIRST", s.markerCommandsEnabled()},
                  {"PREVIOUS", s.markerCommandsEnabled()},
                  {"NEXT", s.markerCommandsEnabled()},
                  {"LAST", s.markerCommandsEnabled()},
                  {"SAVE", s.saveEnabled()}};
    for (const auto& st : states) {
        if (QAction* a = button(QLatin1String(st.key))) a->setEnabled(st.enabled);
    }
    // Not checked for null, unlike the loop above: DIVE_COMPUTER, TISSUE and DEPTH_CHANGE must
    // stay in kLeftButtons for as long as these lines use them.
    QAction* dc = button(QStringLiteral("DIVE_COMPUTER"));
    dc->setChecked(s.diveComputerDown());
    dc->setIcon(simulatorArtwork::icon(s.diveComputerDown() ? QStringLiteral("dcON") : QStringLiteral("dcOFF"),
                                       kToolbarPicture));
    QAction* tissue = button(QStringLiteral("TISSUE"));
    tissue->setChecked(s.tissueDown());
    tissue->setIcon(simulatorArtwork::icon(s.tissueDown() ? QStringLiteral("tissueON") : QStringLiteral("tissueOFF"),
                                           kToolbarPicture));
    button(QStringLiteral("DEPTH_CHANGE"))->setChecked(s.depthChangeDown());
    m_btnStepUp->setChecked(s.stepUpDown());
    m_btnStepDown->setChecked(s.stepDownDown());
    // Setting the interval of an active QTimer starts its wait over. Without the comparison,
    // frequent calls of sync() with an unchanged speed would keep pushing the next tick back.
    if (m_timer.isActive() && m_timer.interval() != s.interval()) m_timer.setInterval(s.interval());
}

// Advances the simulation by one timer tick. The pause comes before the message, so that ticks
// delivered while the box is open meet a paused plan instead of raising the same error again.
void frmSimulator::clockTick() {
    try {
        m_state.tick();
    } catch (const AppError& e) {
        // Whatever stopped the model stops the clock too; the plan so far stays.
        m_state.pause();
        msgBox(e.description(), MsgStyle::Critical);
    }
}

void frmSimulator::recorderClicked(const QString& key) {
    if (key == QLatin1String("play"))
        m_state.play();
    else if (key == QLatin1String("pause"))
        m_state.pause();
    else if (key == QLatin1String("stop"))
        m_state.stop();
    else if (key == QLatin1String("undo"))
        m_state.undo();
    else if (key == QLatin1String("FIRST"))
        m_state.first();
    else if (key == QLatin1String("PREVIOUS"))
        m_state.previous();
    else if (key == QLatin1String("NEXT"))
        m_state.next();
    else if (key == QLatin1String("LAST"))
        m_state.last();
    // Runs even if the command changed nothing or the key was unknown, so the buttons match the
    // state after every click.
    sync();
}

// By the time this runs, Qt has already flipped a checkable button, and down carries the new
// position. If the state declines the switch, the closing sync() puts the button back to what the
// state says.
void frmSimulator::leftToolbarClicked(const QString& key, bool down) {
    if (key == QLatin1String("DIVE_COMPUTER"))
        m_state.diveComputerToggled(down);
    else if (key == QLatin1String("TISSUE"))
        m_state.tissueToggled(down);
    else if (key == QLatin1String("SAVE"))
        m_state.save();
    else if (key == QLatin1String("PRINT"))
        m_state.print();
    else if (key == QLatin1String("PREVIEW"))
        m_state.preview();
    else if (key == QLatin1String("DEPTH_CHANGE"))
        m_state.depthChangeToggled(down);
    else if (key == QLatin1String("SETTINGS"))
        m_state.settings();
    sync();
}

void frmSimulator::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Resizes can arrive before load() is through; load() calls relayout() itself once everything
    // is in place.
    if (m_loaded) relayout();
}

void frmSimulator::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Qt sends ActivationChange for gaining and for losing activation; the second test lets only
    // the gain through.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) m_state.activated();
}

// The order matters: the flag, the timer and the two callbacks are dealt with first, so that
// unloading the floating windows cannot call back into the state. Closing a settings dialog lets
// the exec() waiting in runSettingsDialog() return.
void frmSimulator::closeEvent(QCloseEvent* e) {
    m_unloading = true;
    m_timer.stop();
    m_floatingDisplay.closed = nullptr;
    m_floatingTissue.closed = nullptr;
    m_floatingDisplay.unload();
    m_floatingTissue.unload();
    if (m_settings) m_settings->close();
    // The window is deleted some time after this event, so the instance is cleared now; loaded()
    // then no longer offers a planner that is on its way out. The destructor repeats this for a
    // window destroyed without being closed.
    if (instance() == this) instance() = nullptr;
    e->accept();
}

// ---- the views ----

void frmSimulator::chartAddProfile(std::shared_ptr<Profile> profile) { m_chart->addProfile(std::move(profile)); }
void frmSimulator::chartUpdateGraph() { m_chart->updateGraph(); }
void frmSimulator::chartRefresh() { m_chart->Refresh(); }
void frmSimulator::chartMoveDiver(int16_t step) { m_chart->moveDiver(step); }
void frmSimulator::chartMoveDiverNext() { m_chart->moveDiverNext(); }
void frmSimulator::chartMoveDiverPrevious() { m_chart->moveDiverPrevious(); }
int16_t frmSimulator::chartDiverPosition() const { return m_chart->getCurrentDiverPosition(); }
void frmSimulator::chartSetDiverOn(bool on) { m_chart->setDiverOn(on); }
void frmSimulator::chartSetDepthChange(bool on) { m_chart->setDepthChange(on); }

// These display overrides need the screen that load() creates and must not be reached before it.
void frmSimulator::displayAddProfile(std::shared_ptr<Profile> profile) { m_display->addProfile(std::move(profile)); }
void frmSimulator::displayReset() { m_display->resetDisplay(); }
void frmSimulator::displayUpdate(int16_t step) { m_display->updateDisplay(step); }
void frmSimulator::displayUpdateDepth(float metres) { m_display->updateDepth(metres); }
void frmSimulator::displaySetVisible(bool visible) { m_display->setVisible(visible); }

void frmSimulator::tissueAddProfile(std::shared_ptr<Profile> profile) { m_tissue->addProfile(std::move(profile)); }
void frmSimulator::tissueUpdate(int16_t step) { m_tissue->updateDisplay(step); }
void frmSimulator::tissueRefresh() { m_tissue->Refresh(); }
void frmSimulator::tissueSetVisible(bool visible) { m_tissue->setVisible(visible); }

// Does the layout in twips: sizes are converted from pixels, passed to layoutPanes() and the
// results converted back. Also called by the state when panes are shown or hidden, hence the check
// for a screen that does not exist yet.
void frmSimulator::relayout() {
    if (!m_display) return;
    PaneLayoutInput in;
    in.scaleWidth = twips::fromPixels(width());
    in.scaleHeight = twips::fromPixels(height());
    in.windowHeight = twips::fromPixels(frameGeometry().height());
    const QRect d = m_display->geometry();
    in.display = QRect(twips::fromPixels(d.x()), twips::fromPixels(d.y()), twips::fromPixels(d.width()),
                       twips::fromPixels(d.height()));
    in.displayHidden = m_state.displayHidden();
    in.tissueHidden = m_state.tissueHidden();
    in.bottomFrameHeight = kFrameHeight;
    // With both the screen and the tissue bars out of the window, the left column holds only the
    // toolbar, which then stands upright. The orientation has to be set before sizeHint() is read,
    // because the hint's width and height depend on it.
    const bool docked = in.displayHidden && in.tissueHidden;
    m_toolbarLeft->setOrientation(docked ? Qt::Vertical : Qt::Horizontal);
    const QSize hint = m_toolbarLeft->sizeHint();
    in.dockedToolbarWidth = twips::fromPixels(hint.width());
    in.toolbarHeight = twips::fromPixels(hint.height());
    const PaneLayoutResult r = layoutPanes(in);

    auto toPx = [](const QRect& t) { return px(t.left(), t.top(), t.width(), t.height()); };
    m_toolbarLeft->setGeometry(toPx(r.toolbar));
    m_vSplitter->setGeometry(px(r.verticalSplitterLeft, -75, 30, r.verticalSplitterHeight));
    m_hSplitter->setGeometry(
        px(r.horizontalSplitter.left(), r.horizontalSplitter.top(), r.horizontalSplitter.width(), 45));
    // Only moved, not resized: the screen keeps the size that was measured above and given to the
    // layout.
    m_display->move(twips::toPixels(r.display.left()), twips::toPixels(r.display.top()));
    m_tissue->setGeometry(toPx(r.tissue));
    m_frame->setGeometry(toPx(r.bottomFrame));
    m_chart->setGeometry(toPx(r.chart));
    m_chart->Refresh();
    // The chart's size may have changed, so the diver is set again at the step it already had,
    // which gives it the right place in the new geometry.
    m_chart->moveDiver(m_chart->getCurrentDiverPosition());
}

// Loads the dialog, gives it the dive, and shows it modally. The QPointer is tested after the hook
// and after exec(), since the dialog is a child of this window and may be destroyed meanwhile; the
// caller then gets a default outcome. The answers are read before the unload, which ends the
// dialog's life.
PlannerViews::SaveOutcome frmSimulator::runSaveDialog(DivePtr dive) {
    SaveOutcome outcome;
    QPointer<frmSimulatorSave> dialog = new frmSimulatorSave(this);
    dialog->load(m_mainWindow ? m_mainWindow.data() : nullptr);
    dialog->setCurrentDive(std::move(dive));
    if (beforeSaveShown) beforeSaveShown(*dialog);
    if (dialog) dialog->exec();
    if (dialog) {
        outcome.bOk = dialog->bOk();
        outcome.diveID = dialog->diveID();
        outcome.logbookID = dialog->logbookID();
        outcome.diveLabel = dialog->diveLabel();
        forms::unload(dialog);
    }
    return outcome;
}

// Follows the pattern of runSaveDialog(), but keeps the dialog in a member so that closeEvent()
// can close it while exec() is still running. A dialog that has vanished counts as not confirmed.
bool frmSimulator::runSettingsDialog(DivePtr dive) {
    m_settings = new frmSimulatorSettings(this);
    m_settings->load();
    m_settings->addDive(std::move(dive));
    if (beforeSettingsShown) beforeSettingsShown(*m_settings);
    if (m_settings) m_settings->exec();
    bool ok = false;
    if (m_settings) {
        ok = m_settings->isOk();
        forms::unload(m_settings);
    }
    return ok;
}

// The job and the hooks are locals, so the print dialog must have finished with them when
// runUnseenPrintDialog() returns. Printing and previewing differ only in the flag passed on.
void frmSimulator::printProfile(std::shared_ptr<Profile> profile, bool preview) {
    PrinterManager job;
    job.addProfile(std::move(profile));
    job.setMode(job.PROFILE_MODE);
    PrintCommandHooks hooks;
    hooks.beforeShow = beforePrint;
    hooks.printers = printers;
    runUnseenPrintDialog(this, &job, preview, hooks);
}
