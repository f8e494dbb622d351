#pragma once
// The screens' available areas (without panels and docks) in twips, 15 a pixel,
// as the window-placement rules take them.

#include <QList>
#include <QRect>

QList<QRect> availableScreenAreasInTwips();
