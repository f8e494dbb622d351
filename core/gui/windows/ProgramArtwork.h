#pragma once
// The program's own pictures, drawn when they are needed: the splash picture
// (also the about box's background), the import dialog's side picture and the
// folder symbol of its search button.

#include <QPixmap>

namespace artwork {
// 500 x 310 pixels (7500 x 4650 twips): a light sky above a dark sea with a dive
// profile, the product name at the top left. The about box shows its right part.
QPixmap splashPicture();
// 121 x 228 pixels: an old logbook passing its dives into the current one.
QPixmap importPicture();
// 16 x 16 pixels: an open folder.
QPixmap folderIcon();
}  // namespace artwork
