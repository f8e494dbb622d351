#pragma once
// The pictures of the profile toolbar, drawn: the replay keys, print and
// preview, the planner, and the two toggles in their states ("dcOFF", "dcON",
// "tissueOFF", "tissueON").

#include <QIcon>
#include <QString>

namespace profileToolbarArtwork {
QIcon icon(const QString& key);
}
