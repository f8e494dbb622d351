#pragma once
// The pictures of the logbook trees and of their NEW and DELETE buttons, drawn
// rather than loaded; the download dialog and the planner's save dialog show
// the same ones.

#include <QIcon>
#include <QRectF>

class QPainter;

namespace logbookArtwork {
// 2: the dive computer (tree root), 3: a logbook, 4: a selected logbook.
QIcon logBookIcon(int index);
// "NEW" or "DELETE": a logbook with a plus or a cross; the hot look is the
// icon's Active mode.
QIcon toolbarIcon(const QString& key);

// A closed logbook in `cover`, or an open one.
void drawBook(QPainter& p, const QRectF& r, const QColor& cover, bool open);
// A dive computer with "PC" on its screen, round or square.
void drawDiveComputer(QPainter& p, const QRectF& r, bool round);
}  // namespace logbookArtwork
