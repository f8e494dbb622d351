#pragma once
// Pictures of windows for the screenshot programs. Under a window manager
// (X11) a window is taken from the screen with its frame and caption, as the
// user sees it; without one (offscreen), or for a widget inside a window, the
// widget draws itself into the picture.

#include <QPixmap>
#include <QString>

class QWidget;

QPixmap windowShot(QWidget& widget);
// Saves the picture and prints its path and size; false when it cannot be written.
bool saveWindowShot(QWidget& widget, const QString& path);
