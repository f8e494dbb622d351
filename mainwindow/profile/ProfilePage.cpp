/*
 * Joins the main window's chart, screen, tissue bars and two floating windows to one
 * ProfileReplay. Toolbar clicks and the chart's DiverMovement signal go into the replay, which
 * drives the views back through adapters and calls its changed hook to have the toggles redrawn.
 * The views are handed over in the constructor, so the replay has them before the first
 * setProfileDive.
 */
#include "profile/ProfilePage.h"

#include "DisplayTissue.h"
#include "chart/DiveGraph.h"
#include "display/DisplayControl.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/HourglassCursor.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/windows/PrintCommand.h"
#include "profile/ProfileToolbar.h"

#include <QToolBar>
#include <optional>

ProfilePage::ProfilePage(QWidget* owner, QToolBar* toolbar, QWidget* chartPage, QWidget* displayPage)
    : QObject(owner), m_owner(owner), m_toolbar(toolbar), m_replay(ProfileReplay::Host::MainWindow) {
    DiveGraph1 = new DiveGraph(chartPage);
    DiveGraph1->setObjectName(QStringLiteral("DiveGraph1"));
    DiveGraph1->setScaleMode(1);  // twips
    DiveGraph1->Size(6990, 4770);
    DisplayTissue1 = new DisplayTissue(displayPage);
    DisplayTissue1->setObjectName(QStringLiteral("DisplayTissue1"));
    DisplayTissue1->setGeometry(twipsRectToPixels(75, 5175, 3870, 1185));
    DisplayTissue1->setFont(formControls::font(QStringLiteral("Tahoma"), 6.75));
    DisplayTissue1->setTextBase(0);
    DisplayTissue1->setLineBase(200);

    m_chart = std::make_unique<ChartAdapter>(DiveGraph1);
    m_tissue = std::make_unique<TissueAdapter>(DisplayTissue1);
    // The replay keeps these as plain pointers. m_replay is declared after the adapters it points
    // to, so it is destroyed before them.
    m_replay.setViews({m_chart.get(), &m_screen, m_tissue.get(), &m_floatingDisplay, &m_floatingTissue});
    m_replay.printJob = [this](PrinterManager& job, bool preview) { runUnseenPrintDialog(m_owner, &job, preview); };
    m_replay.changed = [this] { profileToolbar::drawToggles(m_toolbar, m_replay); };
    m_floatingDisplay.closed = [this] { m_replay.floatingClosed(ProfileReplay::Floating::Display); };
    m_floatingTissue.closed = [this] { m_replay.floatingClosed(ProfileReplay::Floating::Tissue); };

    profileToolbar::build(m_toolbar, true,
                          [this](const QString& key, bool pressed) { tblProfile_ButtonClick(key, pressed); });
    connect(DiveGraph1, &DiveGraph::DiverMovement, this, [this](int16_t step) { DiveGraph1_DiverMovement(step); });
}

ProfilePage::~ProfilePage() {
    // The members are destroyed after this body, m_replay first. A close reported while the
    // floating adapters go down would otherwise call into a replay that no longer exists, and a
    // late change would redraw the toolbar from a page half destroyed.
    m_replay.changed = nullptr;
    m_floatingDisplay.closed = nullptr;
    m_floatingTissue.closed = nullptr;
}

void ProfilePage::setDisplay(DisplayControl* display) { m_screen.setControl(display); }

void ProfilePage::setProfileDive(DivePtr cDive, DiveCollectionPtr pDives) {
    m_replay.showDive(std::move(cDive), std::move(pDives));
}

void ProfilePage::tblProfile_ButtonClick(const QString& key, bool pressed) {
    // Opening the planner takes a moment: the busy pointer until it shows.
    std::optional<HourglassCursor> busy;
    if (key == QLatin1String("SIMULATOR")) busy.emplace();
    m_replay.buttonClick(key, pressed);
}
