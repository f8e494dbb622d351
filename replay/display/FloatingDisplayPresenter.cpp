/*
 * Links the floating window to the settings: it turns the configured model code into a screen
 * class and keeps the window's position.
 */
#include "display/FloatingDisplayPresenter.h"

#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/WindowPlacement.h"

namespace {
// A fixed-size window: only its edges are kept.
const WindowPlacementKeys kKeys{QStringLiteral("DiveComputerDisplayLeft"), QStringLiteral("DiveComputerDisplayTop"),
                                QString(), QString()};
}  // namespace

std::optional<QString> FloatingDisplayPresenter::classIdentifier() {
    return displayClassIdentifier(Settings::instance().currentDiveComputer());
}

QRect FloatingDisplayPresenter::restorePlace(const QList<QRect>& screens) {
    const QRect defaults(kDefaultPlace, kDefaultPlace, kClientWidth, kClientHeight);
    return windowPlacement::restore(kKeys, defaults, QSize(kClientWidth, kClientHeight), screens);
}

// Must use the same keys as restorePlace, or the next opening would not find the stored edges.
void FloatingDisplayPresenter::storePlace(const QRect& place) { windowPlacement::save(kKeys, place); }
