#pragma once
// The pictures of the download windows, drawn rather than loaded: the banner
// and device pictures of the connection confirmation and the toolbar buttons
// (normal and hot). The logbook tree's pictures are the core's LogbookArtwork.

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
}  // namespace downloadArtwork
