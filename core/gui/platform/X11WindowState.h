#pragma once
// What an X11 window manager is told of a window's frame beyond what Qt tells
// it: that the window has no entry in the task bar (_NET_WM_STATE_SKIP_TASKBAR),
// and the frame's decorations together with its functions (_MOTIF_WM_HINTS):
// Qt leaves the decorations out for a caption without boxes, and a window
// manager that follows the hints then draws every box. openbox reads the
// decorations only to drop the whole caption and draws the boxes a window's
// type gives it; there a caption without minimise and maximise boxes is asked
// for through the type of window that has that caption (a torn-off toolbar:
// a caption with a close box), named ahead of the window's own type.
// All of it is written on the native window just before it is mapped, each
// time it is: a window manager drops the state of a window that is hidden. On
// other window systems nothing is done.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

class QWidget;
enum class WindowFrame;

void followX11WindowState(QWidget& window, WindowFrame frame);

// The _MOTIF_WM_HINTS words of a frame: flags, functions, decorations, input
// mode, status. Both functions and decorations are named, so a window manager
// that reads either finds the frame's boxes.
std::array<quint32, 5> motifHintsOf(WindowFrame frame);

// What an X11 window carries, as the window manager reads it; empty off X11.
struct X11WindowProperties {
    QStringList states;           // _NET_WM_STATE atom names
    QStringList types;            // _NET_WM_WINDOW_TYPE atom names, in the order a window manager reads them
    QStringList allowedActions;   // _NET_WM_ALLOWED_ACTIONS atom names, set by the window manager
    QList<quint32> motifHints;    // _MOTIF_WM_HINTS: flags, functions, decorations, ...
    QList<quint32> frameExtents;  // _NET_FRAME_EXTENTS: left, right, top, bottom
    // The windows a reparenting window manager shows in the frame it put
    // around the window (caption bar, its boxes, edges), the window itself
    // left out: their places in the frame, whose corner is the frame's left
    // edge and top.
    QList<QRect> frameParts;
};
X11WindowProperties x11WindowProperties(const QWidget& window);
// True when a window manager that follows the desktop conventions runs on the
// X display (it names itself on the root window); false off X11.
bool x11WindowManagerRuns();
// The name that window manager gives itself ("Openbox"); empty when none runs
// or off X11.
QString x11WindowManagerName();
