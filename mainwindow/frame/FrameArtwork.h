#pragma once
// The main window's pictures, drawn by the program itself at run time: the
// toolbar icons by button key, the title banner and the bar beneath it.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace frameArtwork {
// A 24 x 24 icon for a main toolbar key; an empty icon for an unknown key.
QIcon toolbarIcon(const QString& key);
QPixmap titleBanner(QSize size);
QPixmap titleBar(QSize size);
}  // namespace frameArtwork
