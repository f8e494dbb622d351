#pragma once
// The picture strip on the left of the dive computer settings window, drawn
// when the window is built: water darkening with depth, a wrist dive computer
// and a few bubbles.

#include <QPixmap>
#include <QSize>

namespace dcartwork {
QPixmap settingsStrip(const QSize& size);
}
