/*
 * Builds the window's controls, wraps them in adapters and lets ProfileReplay drive them. Toolbar
 * clicks and the chart's DiverMovement go into the replay, which answers through the adapters and
 * the changed callback. Form_Resize is the one place that lays out the panes; it runs after
 * loading, a new dive, a click, a resize and the closing of a floating window. m_loaded holds it
 * back until load() has made the screen, and m_unloaded marks a window that is closing. The order
 * of calls is constructor, load(), addDive(), show().
 */
#include "profile/frmProfile.h"

#include "DisplayTissue.h"
#include "browser/GeneralDate.h"
#include "chart/DiveGraph.h"
#include "display/DisplayControl.h"
#include "display/DisplayFactory.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/ScreenPointer.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "gui/windows/PrintCommand.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "planner/PaneLayout.h"
#include "platform/Twips.h"
#include "profile/ProfileToolbar.h"
#include "store/JetSql.h"
#include "texts/Texts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QToolBar>

namespace {
// Where the screen sits when the window creates it, twips.
constexpr int kDisplayLeft = 15, kDisplayTop = 630, kDisplayWidth = 3975, kDisplayHeight = 4830;

// Passes on width and height, not right() and bottom(), which in a QRect are one less than left
// plus width and top plus height.
QRect px(const QRect& twipsRect) {
    return twipsRectToPixels(twipsRect.left(), twipsRect.top(), twipsRect.width(), twipsRect.height());
}
QRect tw(const QRect& r) {
    return QRect(twips::fromPixels(r.left()), twips::fromPixels(r.top()), twips::fromPixels(r.width()),
                 twips::fromPixels(r.height()));
}
}  // namespace

// A window that is closing may still be registered; it is passed over, so that the caller opens a
// new one instead of raising one about to be deleted.
frmProfile* frmProfile::loaded() {
    for (QWidget* w : forms::loaded())
        if (auto* window = qobject_cast<frmProfile*>(w); window && !window->m_unloaded) return window;
    return nullptr;
}

frmProfile::frmProfile(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmProfile"));
    setProperty("Tag", QStringLiteral("1800"));
    setWindowTitle(QStringLiteral("1800"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));
    setWindowFrame(*this, WindowFrame::Sizable, QSize(twips::toPixels(11505), twips::toPixels(7650)));

    toolbarLeft = new QToolBar(this);
    toolbarLeft->setObjectName(QStringLiteral("toolbarLeft"));
    toolbarLeft->setGeometry(px({30, 15, 3195, 330}));
    DisplayTissue1 = new DisplayTissue(this);
    DisplayTissue1->setObjectName(QStringLiteral("DisplayTissue1"));
    DisplayTissue1->setGeometry(px({45, 5505, 3165, 1950}));
    DisplayTissue1->setFont(formControls::font(QStringLiteral("Tahoma"), 8.25));
    DisplayTissue1->setTextBase(300);
    // Layout guides only: they mark the edges of the panes.
    horizontalSplitter = new QFrame(this);
    horizontalSplitter->setObjectName(QStringLiteral("horizontalSplitter"));
    horizontalSplitter->setGeometry(px({4170, 7410, 7440, 45}));
    verticalSplitter = new QFrame(this);
    verticalSplitter->setObjectName(QStringLiteral("verticalSplitter"));
    verticalSplitter->setGeometry(px({4080, 0, 30, 7410}));
    DiveGraph1 = new DiveGraph(this);
    DiveGraph1->setObjectName(QStringLiteral("DiveGraph1"));
    DiveGraph1->setScaleMode(1);  // twips

    m_chart = std::make_unique<ChartAdapter>(DiveGraph1);
    m_tissue = std::make_unique<TissueAdapter>(DisplayTissue1);
    // The replay gets plain pointers to the adapters. m_replay is declared after them in the class
    // and is therefore destroyed before them.
    m_replay.setViews({m_chart.get(), &m_screen, m_tissue.get(), &m_floatingDisplay, &m_floatingTissue});
    m_replay.printJob = [this](PrinterManager& job, bool preview) { runUnseenPrintDialog(this, &job, preview); };
    m_replay.changed = [this] { profileToolbar::drawToggles(toolbarLeft, m_replay); };
    // A floating window closed by the user gives its view back to this window.
    m_floatingDisplay.closed = [this] {
        m_replay.floatingClosed(ProfileReplay::Floating::Display);
        // The callback can also come before load() or while closeEvent unloads the floating
        // windows; the panes are laid out just in between.
        if (m_loaded && !m_unloaded) Form_Resize();
    };
    m_floatingTissue.closed = [this] {
        m_replay.floatingClosed(ProfileReplay::Floating::Tissue);
        if (m_loaded && !m_unloaded) Form_Resize();
    };
    // false leaves out the planner button, which belongs to the main window's bar.
    profileToolbar::build(toolbarLeft, false,
                          [this](const QString& key, bool pressed) { toolbarLeft_ButtonClick(key, pressed); });
    connect(DiveGraph1, &DiveGraph::DiverMovement, this, [this](int16_t step) { DiveGraph1_DiverMovement(step); });
}

frmProfile::~frmProfile() {
    // These callbacks capture this. They are cleared before the members are destroyed, so that a
    // late call cannot reach a half-destroyed window.
    m_replay.changed = nullptr;
    m_floatingDisplay.closed = nullptr;
    m_floatingTissue.closed = nullptr;
}

void frmProfile::load() {
    forms::registerLoaded(this);
    centerForm(this);
    // A computer without a screen class leaves DiveComputerDisplay1 null; the adapter then drops
    // its calls and the layout treats the screen as hidden.
    if (const auto classId = displayClassIdentifier(Settings::instance().currentDiveComputer()))
        DiveComputerDisplay1 = createDisplayByClassIdentifier(*classId, this);
    if (DiveComputerDisplay1) {
        DiveComputerDisplay1->setObjectName(QStringLiteral("DiveComputerDisplay1"));
        DiveComputerDisplay1->setGeometry(px({kDisplayLeft, kDisplayTop, kDisplayWidth, kDisplayHeight}));
        DiveComputerDisplay1->show();
        m_screen.setControl(DiveComputerDisplay1);
    }
    // Set before the layout, which returns at once while it is false. Resize events that arrive
    // earlier are ignored for the same reason.
    m_loaded = true;
    Form_Resize();
    screenPointer::setBusy(false);
}

void frmProfile::addDive(DivePtr cDive, DiveCollectionPtr pDives) {
    m_replay.showDive(std::move(cDive), std::move(pDives));
    // The layout in load() ran without a dive; this one writes the dive's date into the title and
    // places the diver on the chart.
    Form_Resize();
}

void frmProfile::toolbarLeft_ButtonClick(const QString& key, bool pressed) {
    m_replay.buttonClick(key, pressed);
    // The window may have gone with a print dialog's events; otherwise the
    // chart takes the room a floated view left.
    if (!m_unloaded) Form_Resize();
}

void frmProfile::Form_Resize() {
    if (!m_loaded) return;
    localizeForm(this);
    // Written after localizeForm, so that the dive's caption is the one that stands.
    if (const DivePtr dive = m_replay.currentDive())
        setWindowTitle(getString(1000) + QStringLiteral(": ") +
                       generalDate::text(jetSql::isoText(dive->getDateTime())));

    PaneLayoutInput in;
    in.scaleTop = 0;
    in.scaleWidth = twips::fromPixels(width());
    in.scaleHeight = twips::fromPixels(height());
    in.windowHeight = twips::fromPixels(frameGeometry().height());
    // Without a screen the default size goes into the layout, which still wants a rectangle.
    const QRect display =
        DiveComputerDisplay1 ? tw(DiveComputerDisplay1->geometry()) : QRect(0, 0, kDisplayWidth, kDisplayHeight);
    in.display = display;
    in.toolbarHeight = 330;
    in.displayHidden = m_replay.isFloating(ProfileReplay::Floating::Display) || !DiveComputerDisplay1;
    in.tissueHidden = m_replay.isFloating(ProfileReplay::Floating::Tissue);
    if (in.displayHidden && in.tissueHidden) {
        // Turned before sizeHint() is read, because the hint depends on the orientation: a
        // vertical bar reports the narrow width needed for docking.
        toolbarLeft->setOrientation(Qt::Vertical);
        in.dockedToolbarWidth = twips::fromPixels(toolbarLeft->sizeHint().width());
    } else {
        toolbarLeft->setOrientation(Qt::Horizontal);
    }
    const PaneLayoutResult out = layoutPanes(in);
    toolbarLeft->setGeometry(px(out.toolbar));
    // The splitters keep their own thickness; position and length come from the layout.
    verticalSplitter->setGeometry(
        px({out.verticalSplitterLeft, 0, twips::fromPixels(verticalSplitter->width()), out.verticalSplitterHeight}));
    horizontalSplitter->setGeometry(
        px({out.horizontalSplitter.left(), out.horizontalSplitter.top(), out.horizontalSplitter.width(),
            twips::fromPixels(horizontalSplitter->height())}));
    // The screen is just moved and keeps its size, while the tissue bars and the chart are
    // resized.
    if (DiveComputerDisplay1)
        DiveComputerDisplay1->move(twips::toPixels(out.display.left()), twips::toPixels(out.display.top()));
    DisplayTissue1->setGeometry(px(out.tissue));
    DiveGraph1->setGeometry(px(out.chart));
    DiveGraph1->Refresh();
    // Moving the diver to the step it already has puts it in place on the resized chart, and the
    // DiverMovement this raises takes the other views to the same step.
    DiveGraph1->moveDiver(DiveGraph1->getCurrentDiverPosition());
}

void frmProfile::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmProfile::closeEvent(QCloseEvent* e) {
    if (!m_unloaded) {
        // Set before the floating windows go, because their closed callbacks test it and would
        // otherwise lay out a closing window. It also keeps a second close event from unloading
        // them twice.
        m_unloaded = true;
        m_replay.unloadFloatingWindows();
    }
    QWidget::closeEvent(e);
}
