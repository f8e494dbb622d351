#pragma once
// The frames the program's windows are drawn with, named as the windows are
// designed: what the caption bar holds, whether the edges can be dragged, and
// whether the window has an entry in the desktop's task bar. Every window gets
// its frame here, so the window system is told one thing for one kind.

#include <QSize>
#include <Qt>

class QWidget;

enum class WindowFrame {
    Borderless,          // no frame and no caption (the splash picture)
    DialogNoCaption,     // a fixed dialog edge without a caption bar
    DialogNoControlBox,  // a fixed dialog with a caption and no box in it: its own buttons close it
    Dialog,              // a fixed dialog with a caption and a close box
    SizableDialog,       // a dialog with a caption and a close box; the edges can be dragged
    FixedToolWindow,     // a small caption with a close box; the size never changes
    SizableToolWindow,   // a thin caption with a close box; the edges can be dragged
    FixedSingle,         // a caption with minimise and close boxes; the edges cannot be dragged
    Sizable,             // a caption with minimise, maximise and close boxes; the edges can be dragged
};

// The window flags of a frame: the caption's boxes are these and no others.
Qt::WindowFlags windowFlagsOf(WindowFrame frame);
bool isSizable(WindowFrame frame);
// Only the main kinds of window stand in the task bar; dialogs and tool
// windows go with the window that opened them.
bool showsInTaskBar(WindowFrame frame);

// Gives the window its frame before it is first shown. A frame whose edges
// cannot be dragged holds the window's inner area at `size` (an empty size
// leaves that to the window's layout or its load); a sizable window starts at
// `size`. The window carries "ShowInTaskbar" as a property, and on X11 the task
// bar entry, the edge and the caption's boxes are told to the window manager
// each time the window is mapped (X11WindowState).
void setWindowFrame(QWidget& window, WindowFrame frame, QSize size = {});
