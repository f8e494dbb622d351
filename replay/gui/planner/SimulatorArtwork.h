#pragma once
// The pictures of the planner window, drawn rather than loaded: the left
// toolbar (screen and tissue toggles up and down, save, print, preview, depth
// editing, settings), the recorder toolbar (play, pause, stop, undo, first,
// previous, next, last) and the two step buttons. Each has a disabled look, a
// greyed copy, so a disabled button never shows its live colours.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace simulatorArtwork {
// Keys: "dcOFF", "dcON", "tissueOFF", "tissueON", "SAVE", "PRINT", "PREVIEW",
// "DEPTH_CHANGE", "SETTINGS", "play", "pause", "stop", "undo", "FIRST",
// "PREVIOUS", "NEXT", "LAST", "stepUp", "stepDown". An unknown key draws an
// empty picture.
QPixmap picture(const QString& key, int size);
// The greyed copy of a picture.
QPixmap disabledLook(const QPixmap& picture);
// The picture with its disabled look, as one icon.
QIcon icon(const QString& key, int size);
}  // namespace simulatorArtwork
