/*
 * Tests nitrox and air first, from the dive's own mode; the later tests depend on the configured
 * computer.
 */
#include "model/DiveModeName.h"

#include "model/Dive.h"

QString diveModeName(const Dive& dive) {
    if (dive.isNitrox()) return QStringLiteral("Nitrox");
    if (dive.isAir()) return QStringLiteral("Air");
    if (dive.isBottomTime()) return QStringLiteral("Bottom Time");
    if (dive.isFreeDive()) return QStringLiteral("Free Dive");
    return QString();
}
