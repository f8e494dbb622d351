#include "frmDisplayTissue.h"

#include "DisplayTissue.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/ScreenAreas.h"
#include "gui/platform/WindowHelpers.h"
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
    for (QWidget* w : forms::loaded()) {
        if (auto* window = qobject_cast<frmDisplayTissue*>(w)) return window;
    }
    auto* window = new frmDisplayTissue();
    window->load();
    return window;
}

frmDisplayTissue::frmDisplayTissue(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmDisplayTissue"));
    setWindowTitle(QStringLiteral("Tissue Display"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(twips::toPixels(MinimumTwips.width()), twips::toPixels(MinimumTwips.height()));
    DisplayTissue1 = new DisplayTissue(this);
    DisplayTissue1->setTextBase(300);
    setGeometry(twipsRectToPixels(1140, 1590, 3255, 2100));
}

frmDisplayTissue::~frmDisplayTissue() = default;

void frmDisplayTissue::load() {
    forms::registerLoaded(this);
    makeTopMost(this);
    const QRect place = windowPlacement::restore(PlaceKeys, DefaultPlace, MinimumTwips, availableScreenAreasInTwips());
    move(twips::toPixels(place.left()), twips::toPixels(place.top()));
    resize(twips::toPixels(place.width()), twips::toPixels(place.height()));
    m_loaded = true;
}

QRect frmDisplayTissue::placeInTwips() const {
    return QRect(twips::fromPixels(x()), twips::fromPixels(y()), twips::fromPixels(width()), twips::fromPixels(height()));
}

void frmDisplayTissue::resizeEvent(QResizeEvent*) {
    DisplayTissue1->setGeometry(0, 0, width(), height());
}

void frmDisplayTissue::closeEvent(QCloseEvent* e) {
    if (m_loaded) windowPlacement::save(PlaceKeys, placeInTwips());
    m_loaded = false;
    QWidget::closeEvent(e);
}
