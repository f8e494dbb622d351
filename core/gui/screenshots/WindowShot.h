#pragma once
// Pictures of windows for the screenshot programs. Under a window manager
// (X11) a window is taken from the screen with its frame and caption, as the
// user sees it; without one (offscreen), or for a widget inside a window, the
// widget draws itself into the picture.

#include <QList>
#include <QPixmap>
#include <QString>

class QWidget;

// Waits until each window is on the screen as the user sees it: mapped and
// exposed, framed and its caption drawn when a window manager runs, and drawn
// since. On a loaded machine that takes a while: the wait is on these
// conditions, for at most `ms`. False when the time ran out first (the picture
// may then lack a part); at once true off X11, where nothing is on a screen.
bool waitUntilOnScreen(const QList<QWidget*>& windows, int ms = 10000);

QPixmap windowShot(QWidget& widget);
// Saves the picture and prints its path and size; false when it cannot be written.
bool saveWindowShot(QWidget& widget, const QString& path);
// The part `area` of the screen (all of it when empty), once every shown
// window of the program is on it; off X11 an empty picture.
QPixmap screenShot(const QRect& area = {});
