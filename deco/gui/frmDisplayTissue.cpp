/*
 * Keeps the single floating window that shows tissue bars for its hosts. instance() creates and
 * loads it on demand, and loaded() finds it again through the form registry. The host that
 * attached a profile last is the owner, and steps or refreshes from others are dropped. Closing
 * stores the place that the next load restores.
 */
#include "frmDisplayTissue.h"

#include "DisplayTissue.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/ScreenAreas.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>

namespace {
const WindowPlacementKeys PlaceKeys{QStringLiteral("TissueDisplayLeft"), QStringLiteral("TissueDisplayTop"),
                                    QStringLiteral("TissueDisplayWidth"), QStringLiteral("TissueDisplayHeight")};
// Small enough for any desk, large enough to find and grab again.
const QSize MinimumTwips(1500, 900);
}  // namespace

frmDisplayTissue* frmDisplayTissue::instance() {
    if (frmDisplayTissue* window = loaded()) return window;
    auto* window = new frmDisplayTissue();
    window->load();
    return window;
}

frmDisplayTissue* frmDisplayTissue::loaded() {
    for (QWidget* w : forms::loaded()) {
        // A window closed and waiting to be deleted is no longer loaded.
        if (auto* window = qobject_cast<frmDisplayTissue*>(w); window && window->m_loaded) return window;
    }
    return nullptr;
}

frmDisplayTissue::frmDisplayTissue(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDisplayTissue"));
    setWindowTitle(QStringLiteral("Tissue Display"));
    setWindowFrame(*this, WindowFrame::SizableToolWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(twips::toPixels(MinimumTwips.width()), twips::toPixels(MinimumTwips.height()));
    // Must exist before the window gets its size, since resizeEvent uses it.
    DisplayTissue1 = new DisplayTissue(this);
    DisplayTissue1->setTextBase(300);
    setGeometry(twipsRectToPixels(1140, 1590, 3255, 2100));
}

frmDisplayTissue::~frmDisplayTissue() = default;

void frmDisplayTissue::load() {
    forms::registerLoaded(this);
    // At its stored place (placed before it is shown, so it does not jump
    // there); then topmost without taking the focus.
    m_restoredPlace = windowPlacement::restore(PlaceKeys, DefaultPlace, MinimumTwips, availableScreenAreasInTwips());
    setInnerPlaceInTwips(this, m_restoredPlace);
    makeTopMost(this);
    // Set last: until then loaded() does not return this window, although it is already
    // registered.
    m_loaded = true;
}

void frmDisplayTissue::addProfileFrom(const void* host, std::shared_ptr<const Profile> profile) {
    // The pointer is only compared, never followed. With a null host nobody is the owner.
    m_owner = host;
    DisplayTissue1->addProfile(std::move(profile));
}

void frmDisplayTissue::updateDisplayFrom(const void* host, int16_t step) {
    if (isOwner(host)) DisplayTissue1->updateDisplay(step);
}

void frmDisplayTissue::refreshFrom(const void* host) {
    if (isOwner(host)) DisplayTissue1->Refresh();
}

// The restored place goes along because pixels cannot hold every twips value; otherwise 1000 twips
// would come back as 67 pixels, or 1005.
QRect frmDisplayTissue::placeInTwips() const { return innerPlaceInTwips(this, m_restoredPlace); }

void frmDisplayTissue::resizeEvent(QResizeEvent*) { DisplayTissue1->setGeometry(0, 0, width(), height()); }

void frmDisplayTissue::closeEvent(QCloseEvent* e) {
    const bool wasLoaded = m_loaded;
    if (m_loaded) windowPlacement::save(PlaceKeys, placeInTwips());
    // Cleared before the signal, so a host that calls loaded() from its closed handler does not
    // get this dying window. A second close event neither saves nor signals again.
    m_loaded = false;
    QWidget::closeEvent(e);
    if (wasLoaded) emit closed();
}
