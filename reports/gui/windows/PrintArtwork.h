#pragma once
// The pictures of the print windows, drawn by the program: the preview's
// toolbar buttons and the print monitor's flying sheet and printers.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace printArtwork {
// A toolbar icon of the preview, by button key ("PRINT", "FIRST", ...).
QIcon previewIcon(const QString& key);
// A still picture of a sheet of paper flying from one printer to the other.
QPixmap flyingPaper(int width, int height);
// A printer, 48 x 48.
QPixmap printer();
}  // namespace printArtwork
