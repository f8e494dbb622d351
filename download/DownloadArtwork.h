#pragma once
// The pictures of the download windows, drawn rather than loaded: the banner
// and device pictures of the connection confirmation, the toolbar buttons
// (normal and hot) and the logbook tree's icons.

#include "ConnectionConfirmPresenter.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace downloadArtwork {
QPixmap banner(QSize size);
// A dive computer of the family sitting in its PC interface.
QPixmap devicePicture(ConnectionConfirmPresenter::Picture picture, QSize size);
// "NEW", "DELETE", "PREFERENCE"; the hot look is the icon's Active mode.
QIcon toolbarIcon(const QString& key);
// 2: the dive computer (tree root), 3: a logbook, 4: a selected logbook.
QIcon logBookIcon(int index);
}  // namespace downloadArtwork
