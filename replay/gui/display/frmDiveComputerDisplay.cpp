/*
 * Holds one floating window and the screen control built in it for the class identifier the
 * presenter reports. load() creates the window once, registers it and puts it at its stored place;
 * later calls hand back the same one. A host first goes through addProfileFrom, which attaches it
 * in the presenter, and its later steps, depths, resets and refreshes reach the screen only while
 * isOwner() still accepts that host. Closing stores the place and announces it once.
 */
#include "display/frmDiveComputerDisplay.h"

#include "display/DisplayControl.h"
#include "display/DisplayFactory.h"
#include "display/FloatingDisplayPresenter.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/ScreenAreas.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "platform/Twips.h"

#include <QCloseEvent>

namespace {
// A QPointer turns null by itself when the window is destroyed, so after a close loaded() gives
// nullptr and load() builds a new window.
QPointer<frmDiveComputerDisplay>& theWindow() {
    static QPointer<frmDiveComputerDisplay> window;
    return window;
}
}  // namespace

frmDiveComputerDisplay* frmDiveComputerDisplay::loaded() { return theWindow(); }

frmDiveComputerDisplay* frmDiveComputerDisplay::load() {
    if (theWindow()) return theWindow();
    auto* w = new frmDiveComputerDisplay;
    theWindow() = w;
    forms::registerLoaded(w);
    // At its stored place (placed before it is shown, so it does not jump
    // there); then topmost without taking the focus.
    w->m_restoredPlace = FloatingDisplayPresenter::restorePlace(availableScreenAreasInTwips());
    // The place is also kept in the member because closeEvent passes it to innerPlaceInTwips when
    // it works out what to store.
    setInnerPlaceInTwips(w, w->m_restoredPlace);
    makeTopMost(w);
    return w;
}

frmDiveComputerDisplay::frmDiveComputerDisplay()
    : QWidget(nullptr, Qt::Window), m_presenter(std::make_unique<FloatingDisplayPresenter>()) {
    setObjectName(QStringLiteral("frmDiveComputerDisplay"));
    setProperty("Tag", QStringLiteral("3008"));
    setWindowTitle(QStringLiteral("Dive Computer"));
    // An accepted close deletes the window, and that is what empties theWindow().
    setAttribute(Qt::WA_DeleteOnClose, true);
    setWindowFrame(*this, WindowFrame::FixedToolWindow,
                   QSize(twips::toPixels(FloatingDisplayPresenter::kClientWidth),
                         twips::toPixels(FloatingDisplayPresenter::kClientHeight)));
    // Without a class identifier, or when the factory returns nullptr, the window stays empty and
    // DiveComputerDisplay null; the forwarding methods test for that.
    if (const auto classId = FloatingDisplayPresenter::classIdentifier()) {
        DiveComputerDisplay = createDisplayByClassIdentifier(*classId, this);
        if (DiveComputerDisplay) {
            DiveComputerDisplay->setObjectName(QStringLiteral("DiveComputerDisplay1"));
            DiveComputerDisplay->setGeometry(
                twipsRectToPixels(FloatingDisplayPresenter::kDisplayLeft, FloatingDisplayPresenter::kDisplayTop,
                                  FloatingDisplayPresenter::kDisplayWidth, FloatingDisplayPresenter::kDisplayHeight));
            DiveComputerDisplay->show();
        }
    }
}

// Defined here because the unique_ptr needs the complete presenter type, which the header only
// declares.
frmDiveComputerDisplay::~frmDiveComputerDisplay() = default;

void frmDiveComputerDisplay::addProfileFrom(const void* host, std::shared_ptr<Profile> profile) {
    m_presenter->attach(host);
    if (DiveComputerDisplay) DiveComputerDisplay->addProfile(std::move(profile));
}

void frmDiveComputerDisplay::updateDisplayFrom(const void* host, int16_t step) {
    if (DiveComputerDisplay && m_presenter->isOwner(host)) DiveComputerDisplay->updateDisplay(step);
}

void frmDiveComputerDisplay::updateDepthFrom(const void* host, float depth) {
    if (DiveComputerDisplay && m_presenter->isOwner(host)) DiveComputerDisplay->updateDepth(depth);
}

void frmDiveComputerDisplay::resetDisplayFrom(const void* host) {
    if (DiveComputerDisplay && m_presenter->isOwner(host)) DiveComputerDisplay->resetDisplay();
}

void frmDiveComputerDisplay::refreshFrom(const void* host) {
    if (DiveComputerDisplay && m_presenter->isOwner(host)) DiveComputerDisplay->Refresh();
}

void frmDiveComputerDisplay::detach(const void* host) { m_presenter->detach(host); }
bool frmDiveComputerDisplay::isOwner(const void* host) const { return m_presenter->isOwner(host); }

void frmDiveComputerDisplay::closeEvent(QCloseEvent* e) {
    // Set before closed() is emitted, so a slot that closes the window again neither stores the
    // place nor emits twice.
    if (!m_unloading) {
        m_unloading = true;
        // The same place as the load restores: the inner area's corner.
        FloatingDisplayPresenter::storePlace(innerPlaceInTwips(this, m_restoredPlace));
        emit closed();
    }
    e->accept();
}
