#pragma once
// What Qt does not tell an X11 window manager by itself: that a window has no
// entry in the task bar (_NET_WM_STATE_SKIP_TASKBAR), and that a dialog without
// a caption still has a dialog edge (Motif decorations: the border alone).
// Both are written on the native window just before it is mapped, each time it
// is: a window manager drops the state of a window that is hidden. On other
// window systems nothing is done.

#include <QString>
#include <QStringList>

class QWidget;

void followX11WindowState(QWidget& window, bool skipTaskBar, bool edgeOnly);

// What an X11 window carries, as the window manager reads it; empty off X11.
struct X11WindowProperties {
    QStringList states;           // _NET_WM_STATE atom names
    QStringList allowedActions;   // _NET_WM_ALLOWED_ACTIONS atom names, set by the window manager
    QList<quint32> motifHints;    // _MOTIF_WM_HINTS: flags, functions, decorations, ...
    QList<quint32> frameExtents;  // _NET_FRAME_EXTENTS: left, right, top, bottom
};
X11WindowProperties x11WindowProperties(const QWidget& window);
// True when a window manager that follows the desktop conventions runs on the
// X display (it names itself on the root window); false off X11.
bool x11WindowManagerRuns();
