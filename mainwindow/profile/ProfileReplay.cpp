/*
 * Computes the Profile of a dive and keeps a host's views in step with it. showDive fills the
 * views; after that the chart holds the position: FIRST, PREVIOUS, NEXT and LAST only move the
 * chart's diver, and the other views follow when the host passes the movement to diverMovement.
 * Two flags record which view is switched to its floating window: toggle sets them, floatingClosed
 * releases them, and showDive reads them to carry a new dive over. View pointers may be null and
 * are tested before use.
 */
#include "profile/ProfileReplay.h"

#include "Profile.h"
#include "engine/PrinterManager.h"
#include "model/DiveInfo.h"
#include "platform/AppError.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "store/DiveModule.h"
#include "texts/Texts.h"

#include <algorithm>

namespace {
const QString kPrint = QStringLiteral("PRINT");
const QString kPreview = QStringLiteral("PREVIEW");
const QString kSimulator = QStringLiteral("SIMULATOR");
const QString kFirst = QStringLiteral("FIRST");
const QString kPrevious = QStringLiteral("PREVIOUS");
const QString kNext = QStringLiteral("NEXT");
const QString kLast = QStringLiteral("LAST");
const QString kDiveComputer = QStringLiteral("DiveComputer");
const QString kTissue = QStringLiteral("Tissue");
}  // namespace

ProfileReplay::ProfileReplay(Host host) : ProfileReplay(host, Views{}) {}

ProfileReplay::ProfileReplay(Host host, Views views) : m_host(host), m_views(views) {
    // The leading :: is needed: inside the class the plain name means the hook being assigned
    // here.
    loadDive = [](int32_t id, bool withInfo) { return ::loadDive(id, withInfo); };
    previousDive = [](const Dive& dive) { return getPreviousDive(dive, false); };
}

ProfileReplay::~ProfileReplay() = default;

// The heading names the host's form and the routine, for example frmMain.setProfileDive or
// frmProfile.addDive, so the same failure can be told apart by window.
void ProfileReplay::errorBox(const QString& routine, const QString& what, int32_t number,
                             const QString& description) const {
    const QString form = m_host == Host::MainWindow ? QStringLiteral("frmMain") : QStringLiteral("frmProfile");
    msgBox(errorText::trapped(errorText::heading(form + QLatin1Char('.') + routine, what), number, description),
           MsgStyle::Critical, getString(1005));
}

bool ProfileReplay::showDive(DivePtr cDive, DiveCollectionPtr pDives) {
    const QString routine = m_host == Host::MainWindow ? QStringLiteral("setProfileDive") : QStringLiteral("addDive");
    // Set before the computation and kept if that fails, so openPlanner still gets the dive that
    // was asked for.
    m_currentDive = std::move(cDive);
    // Built in a local and moved to m_profile only once it is computed, so printing and the
    // floating windows are not given a profile that is still being worked on.
    auto profile = std::make_shared<Profile>();
    try {
        profile->setCurrentDive(m_currentDive);
        if (pDives) profile->setPreviousDives(pDives);
        profile->compute();
    } catch (const AppError& e) {
        // Nothing half-computed is shown.
        emptyViews();
        errorBox(routine, QStringLiteral("The profile of the dive could not be computed."), e.number(),
                 e.description());
        return false;
    }
    // A model code that names no decompression model computes nothing: the
    // page stays empty (the chart would only complain about every dive).
    if (!profile->wasElaborated()) {
        emptyViews();
        return false;
    }
    m_profile = std::move(profile);
    if (m_views.screen) {
        // Cleared first, because the icons are set again only when the dive has the stop setting
        // and an earlier dive is found; otherwise those of the last shown dive would remain.
        m_views.screen->setIcon(0, 0);
        // The carry-over icons of an earlier dive in the 24 hours before, for a
        // dive with the safety-stop setting.
        if (m_currentDive && m_currentDive->hasStop()) {
            DivePtr earlier;
            try {
                earlier = previousDive(*m_currentDive);
            } catch (const AppError& e) {
                // Not fatal: `earlier` stays null, the icons stay cleared and the dive is still
                // shown.
                errorBox(routine, QStringLiteral("The dive before this one could not be read."), e.number(),
                         e.description());
            }
            if (earlier) m_views.screen->setIcon(earlier->getAscent(), earlier->getDecoStop());
        }
        m_views.screen->addProfile(m_profile);
    }
    if (m_views.chart) {
        // The profile window's chart is fresh: it is given its one dive once.
        if (m_host == Host::MainWindow) m_views.chart->resetProfile();
        m_views.chart->addProfile(m_profile);
    }
    if (m_views.tissue) m_views.tissue->addProfile(m_profile);
    // A floating window that mirrors this host goes on with the new dive: left
    // with the earlier one it would show that dive's values at this one's steps.
    const auto keepMirroring = [this](FloatingProfileView* floating, bool pressed) {
        // The flag alone is not enough, since the floating window may meanwhile be unloaded or be
        // showing for another host.
        if (pressed && floating && floating->isLoaded() && floating->isOwnedBy(this))
            floating->showFor(this, m_profile, 0);
    };
    keepMirroring(m_views.floatingDisplay, m_displayFloating);
    keepMirroring(m_views.floatingTissue, m_tissueFloating);
    if (m_views.chart) {
        m_views.chart->updateGraph();
        // Moved last, when the views already hold the new profile, so that a step reported from
        // here is not applied to the earlier dive.
        m_views.chart->moveDiver(0);
    }
    return true;
}

void ProfileReplay::emptyViews() {
    // Without a profile, print returns at once until a later dive has been computed.
    m_profile.reset();
    if (m_views.screen) {
        m_views.screen->setIcon(0, 0);
        m_views.screen->addProfile(nullptr);
    }
    if (m_views.chart) {
        if (m_host == Host::MainWindow) m_views.chart->resetProfile();
        m_views.chart->updateGraph();
    }
    if (m_views.tissue) m_views.tissue->addProfile(nullptr);
}

void ProfileReplay::diverMovement(int16_t step) {
    // The host's own views are updated even while toggle has them hidden, so they are at the right
    // step when they reappear. The floating windows also get `this`, which tells them which host
    // the step comes from.
    if (m_views.screen) m_views.screen->updateDisplay(step);
    if (m_views.tissue) m_views.tissue->updateDisplay(step);
    if (m_views.floatingDisplay && m_views.floatingDisplay->isLoaded())
        m_views.floatingDisplay->updateDisplay(this, step);
    if (m_views.floatingTissue && m_views.floatingTissue->isLoaded()) m_views.floatingTissue->updateDisplay(this, step);
}

void ProfileReplay::buttonClick(const QString& key, bool pressed) {
    ProfileChartView* chart = m_views.chart;
    if (key == kPrint)
        print(false);
    else if (key == kPreview)
        print(true);
    else if (key == kSimulator) {
        // In the profile window this key does nothing.
        if (m_host == Host::MainWindow) openPlanner();
    } else if (key == kFirst) {
        if (chart) chart->moveDiver(0);
    } else if (key == kPrevious) {
        if (chart) chart->moveDiverPrevious();
    } else if (key == kNext) {
        if (chart) chart->moveDiverNext();
    } else if (key == kLast) {
        // One past the sample count is the closing point: a dive with 120 samples goes to position
        // 121, while FIRST goes to 0.
        if (chart && m_currentDive) chart->moveDiver(static_cast<int16_t>(m_currentDive->getSamplesCount() + 1));
    } else if (key == kDiveComputer)
        toggle(Floating::Display, pressed);
    else if (key == kTissue)
        toggle(Floating::Tissue, pressed);
}

// Swaps a view between the host and its floating window. Pressing opens the floating window at the
// chart's present marker, or at 0 without a chart, and hides the host's own view; releasing does
// the reverse. The flag changes before notify, because the redraw reads it through isFloating and
// toggleImage.
void ProfileReplay::toggle(Floating which, bool pressed) {
    const bool display = which == Floating::Display;
    FloatingProfileView* floating = display ? m_views.floatingDisplay : m_views.floatingTissue;
    bool& state = display ? m_displayFloating : m_tissueFloating;
    const auto setOwnView = [&](bool visible) {
        if (display && m_views.screen) m_views.screen->setVisible(visible);
        if (!display && m_views.tissue) m_views.tissue->setVisible(visible);
    };
    if (pressed) {
        if (floating) floating->showFor(this, m_profile, m_views.chart ? m_views.chart->getCurrentDiverPosition() : 0);
        setOwnView(false);
    } else {
        // Only hidden here; unloading is left to unloadFloatingWindows.
        if (floating && floating->isLoaded()) floating->hide();
        setOwnView(true);
    }
    state = pressed;
    notify();
}

void ProfileReplay::floatingClosed(Floating which) {
    bool& state = which == Floating::Display ? m_displayFloating : m_tissueFloating;
    // A toggle that is already released needs nothing, so a repeated close neither shows the view
    // again nor redraws the buttons.
    if (!state) return;
    state = false;
    if (which == Floating::Display && m_views.screen) m_views.screen->setVisible(true);
    if (which == Floating::Tissue && m_views.tissue) m_views.tissue->setVisible(true);
    notify();
}

void ProfileReplay::unloadFloatingWindows() {
    if (m_views.floatingDisplay) m_views.floatingDisplay->unload();
    if (m_views.floatingTissue) m_views.floatingTissue->unload();
}

QString ProfileReplay::toggleImage(Floating which) const {
    if (which == Floating::Display) return m_displayFloating ? QStringLiteral("dcON") : QStringLiteral("dcOFF");
    return m_tissueFloating ? QStringLiteral("tissueON") : QStringLiteral("tissueOFF");
}

void ProfileReplay::print(bool preview) {
    if (!m_profile || !printJob) return;
    const QString routine = preview ? QStringLiteral("Preview") : QStringLiteral("Print");
    DivePtr dive = m_profile->getCurrentDive();
    if (!dive->diveInfo()) {
        // The page prints the diver and the place from the notes, which the
        // shown dive was loaded without. A dive deleted meanwhile has had the
        // loader's message: nothing is printed.
        DivePtr withNotes;
        try {
            withNotes = loadDive(dive->diveID(), true);
        } catch (const AppError& e) {
            errorBox(routine, QStringLiteral("The notes of the dive could not be read."), e.number(), e.description());
            return;
        }
        if (!withNotes) return;
        // A dive without notes gets an empty diveInfo, so the notes pointer is not null when the
        // page is printed.
        dive->setDiveInfo(withNotes->diveInfo() ? withNotes->diveInfo() : std::make_shared<::diveInfo>());
    }
    PrinterManager job;
    job.addProfile(m_profile);
    job.setMode(job.PROFILE_MODE);
    // The closing point after the last sample has no values of its own: the
    // page marks the last sample there.
    const int16_t marker = m_views.chart ? m_views.chart->getCurrentDiverPosition() : int16_t{0};
    // With 120 samples, a marker at 121 after LAST becomes 120, while a marker at 40 stays 40.
    job.iDivePosition = std::min<int16_t>(marker, dive->getSamplesCount());
    // The job is a local passed by reference, so the hook must be finished with it when it
    // returns.
    printJob(job, preview);
}

void ProfileReplay::openPlanner() {
    if (!planner.openWith) return;
    // Pending edits are stored before the planner is opened or raised; a false result leaves it
    // untouched.
    if (storePendingEdits && !storePendingEdits(QStringLiteral("tblProfile_ButtonClick"))) return;
    // A planner that is already loaded is only raised; it is not given the current dive.
    if (planner.isLoaded && planner.isLoaded()) {
        if (planner.bringToFront) planner.bringToFront();
        return;
    }
    planner.openWith(m_currentDive);
}
