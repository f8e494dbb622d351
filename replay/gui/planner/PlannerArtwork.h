#pragma once
// The pictures of the planner's dialogs, drawn rather than loaded.

#include <QPixmap>
#include <QSize>

namespace plannerArtwork {
// The save dialog's side picture: a planned dive profile going down into the
// sea and into a logbook.
QPixmap savePicture(QSize size);
}  // namespace plannerArtwork
